/*
 * The non-template half of the settings asset reader: typed member reads, the lookup and failure
 * helpers they share, and file access. Each Read asks Find for the member, returns early when
 * there is none, checks the JSON type and writes the target only after the check has passed. A
 * mismatch goes to Fail, whose exception TryFromDocument catches and turns into a reason text.
 */
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Settings/ContentDirectory.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {

namespace {

// Whole numbers only: 5.0 reads as 5, 5.5 is malformed.
bool ToInteger(const nlohmann::json& member, std::int64_t min, std::int64_t max, std::int64_t& result) {
    // Tested first because is_number_integer is also true for unsigned values, and reading one
    // above the signed 64-bit maximum as signed would turn it negative. `min` is not checked,
    // which holds as long as callers pass a minimum of 0 or less.
    if (member.is_number_unsigned()) {
        const auto number = member.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) return false;
        result = static_cast<std::int64_t>(number);
        return true;
    }
    // Negative numbers arrive here. `result` is written even when the range check fails, so
    // callers pass a local and copy it only on success.
    if (member.is_number_integer()) {
        result = member.get<std::int64_t>();
        return result >= min && result <= max;
    }
    if (member.is_number_float()) {
        const auto number = member.get<double>();
        // max + 1 as a double is exact for both widths (2^31, 2^63).
        if (std::trunc(number) != number || number < static_cast<double>(min) || number >= static_cast<double>(max) + 1.0) {
            return false;
        }
        // The range check must come before this cast, because converting an out-of-range double to
        // an integer is undefined. For int, 2147483647.0 gets here and 2147483648.0 does not.
        result = static_cast<std::int64_t>(number);
        return true;
    }
    return false;
}

}  // namespace

// The pointer refers into `object` and is valid only while that document lives unchanged. A parent
// that is not an object looks the same as one without the member, so callers that need an object
// call RequireObject first.
const nlohmann::json* LocalAssetJson::Find(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(std::string(name));
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

void LocalAssetJson::Fail(std::string_view name, std::string_view expected, const nlohmann::json& value) {
    throw AssetFormatError("member \"" + std::string(name) + "\" is not " + std::string(expected) + " (" +
                           std::string(value.type_name()) + " " + value.dump() + ")");
}

void LocalAssetJson::RequireObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object()) Fail(what, "an object", value);
}

void LocalAssetJson::Read(const nlohmann::json& object, std::string_view name, int& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    std::int64_t number = 0;
    if (!ToInteger(*member, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number)) {
        Fail(name, "a 32-bit integer", *member);
    }
    value = static_cast<int>(number);
}

void LocalAssetJson::Read(const nlohmann::json& object, std::string_view name, std::int64_t& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    std::int64_t number = 0;
    if (!ToInteger(*member, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), number)) {
        Fail(name, "a 64-bit integer", *member);
    }
    value = number;
}

// Numbers are not converted: 1 is malformed, not true.
void LocalAssetJson::Read(const nlohmann::json& object, std::string_view name, bool& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    if (!member->is_boolean()) Fail(name, "a boolean", *member);
    value = member->get<bool>();
}

void LocalAssetJson::Read(const nlohmann::json& object, std::string_view name, std::string& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    if (!member->is_string()) Fail(name, "a text", *member);
    value = member->get<std::string>();
}

void LocalAssetJson::Read(const nlohmann::json& object, std::string_view name, Engine::Render::Sprite& value) {
    std::string path;
    Read(object, name, path);
    // `path` is empty both for a missing member and for an empty text, so the member is looked up
    // again. Missing keeps the current sprite, while an empty text goes on and clears it.
    if (Find(object, name) == nullptr) return;
    // Starts from a fresh sprite so nothing of the previous picture survives.
    value = Engine::Render::Sprite{};
    if (path.empty()) return;
    auto texture = std::make_shared<Engine::Render::Texture>();
    texture->Id = std::move(path);
    value.SourceTexture = std::move(texture);
}

// The key doubles as the file name: "TileSpritesSettings" gives
// config/local/TileSpritesSettings.json.
std::filesystem::path LocalAssetJson::AssetPath(std::string_view assetKey) {
    return Engine::Settings::ContentDirectory() / "config" / "local" / (std::string(assetKey) + ".json");
}

void LocalAssetJson::LogMalformed(std::string_view assetKey, std::string_view reason) {
    DebugManager::WriteError("[LocalAssetJson] : Settings asset " + std::string(assetKey) +
                             " is malformed, using its defaults: " + std::string(reason));
}

// False means only that the file could not be opened. An empty file returns true with an empty
// text, which then fails to parse and ends as an asset with its created values.
bool LocalAssetJson::ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        DebugManager::WriteError("[LocalAssetJson] : Cannot read settings asset file " + file.string());
        return false;
    }
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
