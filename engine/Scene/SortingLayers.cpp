/*
 * Looks up sorting layers in both directions by searching one fixed table, whose order is the
 * layer order; unknown input falls back to entry 0.
 */
#include "engine/Scene/SortingLayers.h"

#include <array>
#include <string>

#include "engine/Log/Log.h"

namespace Engine::Scene {
namespace {
constexpr std::array<std::string_view, SortingLayers::COUNT> NAMES{"Default", "Game", "Overlay", "UI"};
}

int SortingLayers::IndexOf(std::string_view name) {
    for (int i = 0; i < COUNT; ++i) {
        if (NAMES[static_cast<std::size_t>(i)] == name) return i;
    }
    Log::Error("[Scene] Unknown sorting layer \"" + std::string(name) + "\"; the Default layer is used");
    return 0;
}

// An index outside 0 to 3, such as -1 or 4, gives "Default" and logs nothing.
std::string_view SortingLayers::NameOf(int index) {
    return index >= 0 && index < COUNT ? NAMES[static_cast<std::size_t>(index)] : NAMES[0];
}

bool SortingLayers::Exists(std::string_view name) {
    for (const auto n : NAMES) {
        if (n == name) return true;
    }
    return false;
}

}  // namespace Engine::Scene
