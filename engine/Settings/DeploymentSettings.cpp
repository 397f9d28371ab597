/*
 * Looks up each deployment setting in the environment first and, when that gives nothing, in a
 * JSON file under the content folder. No value is kept: without an override each call opens and
 * parses the file again, so an edit to it shows at the next call.
 */
#include "engine/Settings/DeploymentSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"

namespace Engine::Settings {
namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}
}  // namespace

std::string ReadString(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("[Settings] : cannot read " + file.string());
        return {};
    }
    // The false turns exceptions off: bad syntax gives a discarded value, caught below along with
    // valid JSON whose top level is, say, an array.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[Settings] : " + file.string() + " is not a JSON object");
        return {};
    }
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
        Log::Error("[Settings] : " + file.string() + " has no string \"" + std::string(key) + "\"");
        return {};
    }
    return it->get<std::string>();
}

std::string DeploymentSettings::SupportEmail() {
    // An override returns before the file is touched, so a missing file logs nothing then.
    if (const char* value = NonEmptyEnv(SUPPORT_EMAIL_ENV)) return value;
    return ReadString(ContentDirectory() / FILE_NAME, SUPPORT_EMAIL_KEY);
}

std::string DeploymentSettings::PrivacyPolicyUrl() {
    if (const char* value = NonEmptyEnv(PRIVACY_POLICY_URL_ENV)) return value;
    return ReadString(ContentDirectory() / FILE_NAME, PRIVACY_POLICY_URL_KEY);
}

std::string DeploymentSettings::TermsOfUseUrl() {
    if (const char* value = NonEmptyEnv(TERMS_OF_USE_URL_ENV)) return value;
    return ReadString(ContentDirectory() / FILE_NAME, TERMS_OF_USE_URL_KEY);
}

}  // namespace Engine::Settings
