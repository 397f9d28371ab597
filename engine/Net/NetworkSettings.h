#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Net {

// The network setting of content/settings/network.json:
//   {"pingTargets": ["1.1.1.1", "8.8.8.8", "9.9.9.9"]}
// A missing or bad file is logged and answered with the built-in defaults.
struct NetworkSettings {
    static constexpr std::size_t PING_TARGET_COUNT = 3;

    // Three public DNS resolvers.
    std::vector<std::string> pingTargets{"1.1.1.1", "8.8.8.8", "9.9.9.9"};

    static NetworkSettings Load();
    static NetworkSettings LoadFrom(const std::filesystem::path& file);
};

std::filesystem::path NetworkSettingsPath();

}  // namespace Engine::Net
