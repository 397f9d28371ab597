#include "game/Services/AssetLoader/ContentCheck.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Scene/ViewTemplate.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AnalyticsSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/EndGameButtonsColorSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LevelData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LocalPushNotificationSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SheepConfigSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SoundsLocalDatabase.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/Animations/RewardLevelUpIconDatabase.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/Services/Rewards/Data/ShopSpritesDatabase.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

namespace fs = std::filesystem;

namespace {

using nlohmann::json;
using Configs::Providers::LocalConfig::LocalAssetJson;
namespace Scriptable = Configs::Providers::LocalConfig::ScriptableData;

constexpr std::string_view TAG = "[ContentCheck] : ";

// The reason a document does not fit, or none when it does.
using ShapeCheck = std::function<std::optional<std::string>(const json&)>;

// One content file: where it is, how it must look, and what stands in for it
// when the game does without it (empty: the game cannot).
struct ContentFile {
    // Must stay relative: joining an absolute path to contentDir with the / operator would discard
    // contentDir.
    fs::path Relative;
    // Called only with a document that parsed, so a check need not handle a discarded value, but
    // it may be given any JSON type, including null or an array.
    ShapeCheck Shape;
    std::string StandIn;
};

// The text of a file, or the reason it cannot be had.
std::optional<std::string> ReadText(const fs::path& file, std::string& problem) {
    // With an error_code the file-system queries return false instead of throwing, so a path that
    // cannot be queried is also reported as missing.
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        problem = "is missing";
        return std::nullopt;
    }
    // A folder bearing the file's name passes the exists test and is turned away here, before a
    // stream is opened on it.
    if (!fs::is_regular_file(file, ec)) {
        problem = "is not a file";
        return std::nullopt;
    }
    // Binary mode hands the bytes to the parser as stored, with no newline translation.
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A stream that failed to open has its fail bit set without the end-of-file bit, so it lands
    // here. An empty file opens normally and returns an empty string, which still counts as a
    // value in the optional; CheckContent gives it its own wording.
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text;
}

// A settings asset as its class reads it: a member of the wrong type, an enum name
// that names nothing or a part that is not an object makes it the wrong shape.
template <class TAsset>
ShapeCheck AssetShape() {
    // The lambda captures nothing, and the asset class is fixed by the template argument. Wrapping
    // it in ShapeCheck hides that class, so checks for unrelated assets fit in one vector.
    return [](const json& document) -> std::optional<std::string> {
        std::string error;
        // The conversion serves only as a test here: its result is dropped, and on failure the
        // text left in error becomes the reason.
        if (LocalAssetJson::TryFromDocument<TAsset>(document, error)) return std::nullopt;
        return error;
    };
}

std::optional<std::string> ObjectShape(const json& document) {
    if (document.is_object()) return std::nullopt;
    return std::string("is not a JSON object");
}

// The built-in canvases every screen is placed in: a canvas at the root with its safe-area panel.
std::optional<std::string> CanvasShape(const json& document) {
    if (!Engine::Scene::ViewTemplate::IsTemplateDocument(document)) return std::string("is not a view template");
    bool canvas = false;
    if (const auto components = document.find("components"); components != document.end() && components->is_array()) {
        for (const auto& component : *components) {
            // The is_object test must come first, since value() throws on anything but an object.
            // The default is a json null rather than a string, so a missing or numeric "type"
            // simply compares unequal instead of raising a type error.
            canvas = canvas || (component.is_object() && component.value("type", json()) == "Canvas");
        }
    }
    if (!canvas) return std::string("has no Canvas at its root");
    // Only direct children of the root are searched; a "SafeArea" nested one level deeper does not
    // count.
    if (const auto children = document.find("children"); children != document.end() && children->is_array()) {
        for (const auto& child : *children) {
            if (child.is_object() && child.value("name", json()) == "SafeArea") return std::nullopt;
        }
    }
    return std::string("has no \"SafeArea\" panel");
}

// Looks no further than the outer structure: {"assets": {}} passes, while {"assets": []} is
// refused because the member is not an object.
std::optional<std::string> CatalogueShape(const json& document) {
    if (!document.is_object()) return std::string("is not a JSON object");
    const auto assets = document.find("assets");
    if (assets == document.end() || !assets->is_object()) return std::string("has no \"assets\" object");
    return std::nullopt;
}

// The embedded back end's own settings: it needs the game's id and token.
std::optional<std::string> BackendShape(const json& document) {
    if (!document.is_object()) return std::string("is not a JSON object");
    // Stops at the first member that fails, so a file lacking both is reported for game_id alone.
    // A number does not count as text: {"game_id": 7} gives has no text "game_id".
    for (const char* name : {"game_id", "game_token"}) {
        const auto member = document.find(name);
        if (member == document.end() || !member->is_string()) return "has no text \"" + std::string(name) + "\"";
    }
    return std::nullopt;
}

// A key of "Example" becomes config/local/Example.json. The key is copied into a std::string
// because a string_view cannot be joined to the suffix with +.
fs::path Local(std::string_view key) { return fs::path("config") / "local" / (std::string(key) + ".json"); }

// Leaves StandIn empty, which CheckContent takes as the sign that any problem with this file is a
// fault. Path and check both come from TAsset, so they cannot drift apart.
template <class TAsset>
ContentFile Required() {
    return {Local(TAsset::ASSET_KEY), AssetShape<TAsset>(), {}};
}

// The text must not be empty, or the file would count as required.
template <class TAsset>
ContentFile DoneWithout(std::string standIn) {
    return {Local(TAsset::ASSET_KEY), AssetShape<TAsset>(), std::move(standIn)};
}

// The order of entries is the order in which problems are reported. When adding a file, the choice
// between Required and DoneWithout decides whether damage to it is a fault or only a note, so it
// has to match what the game does when the file is absent.
std::vector<ContentFile> ContentFiles() {
    const std::string live = "the live configuration answers in its place";
    return {
        // Read at start-up or in a match; nothing stands in for them.
        Required<Scriptable::AdvertisementSettings>(),
        Required<Scriptable::AnalyticsSettings>(),
        Required<Scriptable::HeaderViewSettings>(),
        Required<Scriptable::SettingsViewSettings>(),
        Required<Scriptable::TileSpritesSettings>(),
        Required<Scriptable::SoundsLocalDatabase>(),
        Required<Scriptable::BoostersData>(),
        Required<Scriptable::BotNameData>(),
        Required<Player::ProfileAvatarsDatabase>(),
        Required<MVC::Components::ButtonColorDatabase>(),
        Required<Rewards::Animations::RewardSpriteDatabase>(),
        Required<Rewards::Data::ShopSpritesDatabase>(),
        // Their interfaces are answered by the live records first, so these are never handed out.
        DoneWithout<Scriptable::SheepConfigSettings>(live),
        DoneWithout<Scriptable::NewPlayerDataSettings>(live),
        DoneWithout<Scriptable::EndGameButtonsColorSettings>(live),
        DoneWithout<Scriptable::LocalPushNotificationSettings>(live),
        DoneWithout<Scriptable::LevelSettings>("nothing asks for the local level table; the live records serve it"),
        DoneWithout<Rewards::Animations::RewardLevelUpIconDatabase>("level-up rewards show no icon"),
        {fs::path("resources") / "UI" / "UICanvasCamera.json", CanvasShape, {}},
        {fs::path("resources") / "UI" / "UICanvasOverlay.json", CanvasShape, {}},
        {fs::path("resources") / "Components" / "Audio" / "AudioMixer.json", ObjectShape, {}},
        {fs::path("resources") / "Components" / "Audio" / "ChannelMusic.json", ObjectShape, {}},
        {fs::path("resources") / "Components" / "Audio" / "ChannelSfx.json", ObjectShape, {}},
        {fs::path("assets") / "catalogue.json", CatalogueShape, {}},
        {fs::path("liveops") / "settings.json", ObjectShape, {}},
        {fs::path("liveops") / "server.json", BackendShape, {}},
    };
}

}  // namespace

// Bad content is returned as text in the result rather than thrown, and one pass gathers the
// problems of all listed files instead of stopping at the first.
ContentCheckResult CheckContent(const fs::path& contentDir) {
    ContentCheckResult result;
    // Without them the back end has nothing to serve and the providers nothing to read;
    // the start-up would wait on the download for good.
    for (const auto& folder : {fs::path("config") / "live", fs::path("config") / "local"}) {
        std::error_code ec;
        if (!fs::is_directory(contentDir / folder, ec)) {
            result.Faults.push_back("the configuration folder " + (contentDir / folder).string() + " is missing");
        }
    }
    // Both folders are tested before this return, so two missing folders give two faults. Going on
    // would bury them under a "is missing" line for each file in config/local.
    if (!result.Faults.empty()) return result;

    for (const auto& file : ContentFiles()) {
        const fs::path path = contentDir / file.Relative;
        std::string problem;
        // When reading fails, ReadText has already filled in problem, and control drops straight
        // to the reporting below.
        if (const auto text = ReadText(path, problem)) {
            // The false argument turns parse exceptions off; malformed text yields a discarded
            // value instead. A file holding just null parses properly and is left to the shape
            // check.
            const auto document = json::parse(*text, nullptr, false);
            if (document.is_discarded()) {
                // Empty text fails to parse as well, so it is told apart here: zero bytes give "is
                // empty", while {"a": 1 without its closing brace gives the other wording.
                problem = text->empty() ? "is empty" : "is not whole JSON (cut short?)";
            } else if (const auto shape = file.Shape(document)) {
                // A shape check answers with a reason only when the document does not fit, so a
                // filled optional means failure.
                problem = "is of the wrong shape: " + *shape;
            } else {
                // The one way past the reporting code; each other branch arrives there with
                // problem set.
                continue;
            }
        }
        if (file.StandIn.empty()) {
            result.Faults.push_back("the content file " + path.string() + " " + problem);
        } else {
            result.StandIns.push_back("the content file " + path.string() + " " + problem + "; " + file.StandIn);
        }
    }
    return result;
}

bool CheckContentAndReport(const fs::path& contentDir) {
    const auto result = CheckContent(contentDir);
    for (const auto& line : result.StandIns) DebugManager::WriteError(std::string(TAG) + line + ".");
    for (const auto& line : result.Faults) DebugManager::WriteError(std::string(TAG) + line + ".");
    if (!result.CanStart()) {
        DebugManager::WriteError(std::string(TAG) + "the game cannot start on damaged content; reinstall it.");
    }
    return result.CanStart();
}

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
