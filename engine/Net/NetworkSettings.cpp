/*
 * Reads the ping addresses from a JSON file under the content directory, checking the file's shape
 * before using its values. A failed check goes through Defaults, so the caller gets either the
 * file's whole list or the whole built-in one, never a mix.
 */
#include "engine/Net/NetworkSettings.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Settings/ContentDirectory.h"

namespace Engine::Net {
namespace {

bool IsIpv4(const std::string& text) {
    in_addr addr{};
    return ::inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

NetworkSettings Defaults(const std::filesystem::path& file, const std::string& why) {
    Log::Error("[NetworkSettings] " + file.string() + ": " + why + "; using the built-in ping targets.");
    return {};
}

}  // namespace

std::filesystem::path NetworkSettingsPath() { return Engine::Settings::ContentDirectory() / "settings" / "network.json"; }

NetworkSettings NetworkSettings::Load() { return LoadFrom(NetworkSettingsPath()); }

NetworkSettings NetworkSettings::LoadFrom(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Defaults(file, "cannot be read");
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return Defaults(file, "is not valid JSON");
    // The order matters: indexing a const object by a key it lacks is undefined in this library.
    if (!doc.is_object() || !doc.contains("pingTargets") || !doc["pingTargets"].is_array()) {
        return Defaults(file, "has no \"pingTargets\" list");
    }
    const auto& list = doc["pingTargets"];
    if (list.size() != PING_TARGET_COUNT) {
        return Defaults(file, "\"pingTargets\" must hold " + std::to_string(PING_TARGET_COUNT) + " addresses");
    }
    NetworkSettings settings;
    // The struct starts with its three defaults; without this the list would end up with six.
    settings.pingTargets.clear();
    for (const auto& entry : list) {
        if (!entry.is_string() || !IsIpv4(entry.get<std::string>())) {
            return Defaults(file, "\"pingTargets\" entry " + entry.dump() + " is not an IPv4 address text");
        }
        settings.pingTargets.push_back(entry.get<std::string>());
    }
    return settings;
}

}  // namespace Engine::Net
