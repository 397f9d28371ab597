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

    static constexpr const char* PRIVACY_POLICY_URL_KEY = "privacyPolicyUrl";
    static constexpr const char* PRIVACY_POLICY_URL_ENV = "RAMFOLD_PRIVACY_POLICY_URL";
    static constexpr const char* TERMS_OF_USE_URL_KEY = "termsOfUseUrl";
    static constexpr const char* TERMS_OF_USE_URL_ENV = "RAMFOLD_TERMS_OF_USE_URL";

    // Address of the support mailbox the settings popup writes to.
    static std::string SupportEmail();
    // The documents the settings popup links to.
    static std::string PrivacyPolicyUrl();
    static std::string TermsOfUseUrl();
};

}  // namespace Engine::Settings
