#pragma once

#include <string_view>

namespace Engine::Scene {

// Sorting layers, bottom to top: "Default", "Game" (ordinary sprites),
// "Overlay" (lifted above the tutorial's darkening), "UI".
class SortingLayers {
public:
    static constexpr int COUNT = 4;
    // Unknown names are a logged error and the bottom layer.
    static int IndexOf(std::string_view name);
    static std::string_view NameOf(int index);
    static bool Exists(std::string_view name);
};

}  // namespace Engine::Scene
