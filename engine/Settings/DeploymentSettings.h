#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Settings/ContentDirectory.h"

namespace Engine::Settings {

// A string value of a flat JSON settings file. A missing or unreadable file, a
// missing key or a value that is not a string is a logged error and "".
std::string ReadString(const std::filesystem::path& file, std::string_view key);

// Settings that differ per deployment, from content/settings/deployment.json.
// Each one can be overridden by an environment variable (a non-empty value wins).
class DeploymentSettings {
public:
    static constexpr const char* FILE_NAME = "settings/deployment.json";
    static constexpr const char* SUPPORT_EMAIL_KEY = "supportEmail";
    static constexpr const char* SUPPORT_EMAIL_ENV = "RAMFOLD_SUPPORT_EMAIL";

    // Address of the support mailbox the settings popup writes to.
    static std::string SupportEmail();
};

}  // namespace Engine::Settings
