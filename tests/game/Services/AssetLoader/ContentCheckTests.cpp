/*
 * Checks that CheckContent reports damaged game content and decides whether the game can start.
 * Each test works on a ContentCopy of the shipped content, damages it, runs the check on its root
 * and reads two lists: Faults, which stop the start, and StandIns, which do not. The main test
 * crosses the files with the kinds of damage and restores the file after each round; the others
 * cover wrong shapes and missing folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Services/AssetLoader/ContentCheck.h"
#include "tests/game/Fixtures/ContentCopy.h"

using QuorvexGames::Ramfold::Services::AssetLoader::CheckContent;
using QuorvexGames::Ramfold::Services::AssetLoader::ContentCheckResult;

namespace {

// One way to spoil a file, given the copy and the path relative to its root. A plain function
// pointer is enough, as the lambdas below capture nothing.
struct Damage {
    const char* name;
    void (*apply)(const ContentTesting::ContentCopy&, const std::filesystem::path&);
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages{
        {"missing", [](const auto& c, const auto& f) { c.Remove(f); }},
        {"cut short", [](const auto& c, const auto& f) { c.Truncate(f); }},
        {"empty", [](const auto& c, const auto& f) { c.Write(f, ""); }},
        {"a list, not an object", [](const auto& c, const auto& f) { c.Write(f, "[1, 2]"); }},
    };
    return damages;
}

// Counts lines, not occurrences, so a line that repeats the path adds one.
std::size_t LinesNaming(const std::vector<std::string>& lines, const std::filesystem::path& file) {
    std::size_t n = 0;
    for (const auto& line : lines) n += line.find(file.string()) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

TEST(ContentCheck, TheShippedContentPassesWithoutALine) {
    ContentTesting::ContentCopy content;
    const ContentCheckResult result = CheckContent(content.Root());
    EXPECT_TRUE(result.CanStart());
    // front() is evaluated only when the expectation fails, which means the list has an entry to
    // show.
    EXPECT_TRUE(result.Faults.empty()) << result.Faults.front();
    EXPECT_TRUE(result.StandIns.empty()) << result.StandIns.front();
}

// Every file the start depends on, damaged each way: a fault naming it, so the game
// stops; the few the game does without are named with what stands in, and it goes on.
TEST(ContentCheck, EveryDamagedFileIsNamedAndOnlyThoseWithAStandInLetTheGameStart) {
    const std::vector<std::string> required{
        "AdvertisementSettings", "AnalyticsSettings", "HeaderViewSettings", "SettingsViewSettings",
        "TileSpritesSettings", "SoundsLocalDatabase", "BoostersData", "BotNameData", "ProfileAvatarsDatabase",
        "ButtonColorDatabase", "RewardSpriteDatabase"};
    const std::vector<std::string> standIns{"SheepConfigSettings", "NewPlayerDataSettings",
                                            "EndGameButtonsColorSettings", "LocalPushNotificationSettings",
                                            "LevelSettings", "RewardLevelUpIconDatabase"};
    std::vector<std::pair<std::filesystem::path, bool>> files;
    for (const auto& key : required) files.emplace_back(std::filesystem::path("config/local") / (key + ".json"), true);
    for (const auto& key : standIns) files.emplace_back(std::filesystem::path("config/local") / (key + ".json"), false);
    for (const char* other : {"resources/UI/UICanvasCamera.json", "resources/UI/UICanvasOverlay.json",
                              "resources/Components/Audio/AudioMixer.json",
                              "resources/Components/Audio/ChannelMusic.json",
                              "resources/Components/Audio/ChannelSfx.json", "assets/catalogue.json",
                              "liveops/settings.json", "liveops/server.json"}) {
        files.emplace_back(other, true);
    }
    // One copy serves all rounds, so each round must put its file back, or the next would report
    // two lines.
    ContentTesting::ContentCopy content;
    for (const auto& [file, isRequired] : files) {
        for (const auto& damage : Damages()) {
            SCOPED_TRACE(file.string() + " " + damage.name);
            // assets/ and liveops/ are links to the shipped folders: damage a copy of them.
            const auto top = content.Root() / *file.begin();
            // Runs once for a linked folder: afterwards it is a real directory and the test is
            // false. The target has to be read before the link is removed, and removing the link
            // leaves the shipped folder untouched.
            if (std::filesystem::is_symlink(top)) {
                const auto target = std::filesystem::read_symlink(top);
                std::filesystem::remove(top);
                std::filesystem::copy(target, top, std::filesystem::copy_options::recursive);
            }
            damage.apply(content, file);
            const auto result = CheckContent(content.Root());
            const auto path = content.Root() / file;
            EXPECT_EQ(result.CanStart(), !isRequired);
            // The full path must appear in exactly one line of the right list. The total of 1
            // below then rules out a second line in either list, such as a follow-on complaint
            // about the same damage.
            EXPECT_EQ(LinesNaming(isRequired ? result.Faults : result.StandIns, path), 1U);
            EXPECT_EQ(result.Faults.size() + result.StandIns.size(), 1U);
            // copy_file refuses to overwrite an existing file, so the damaged one goes first.
            // After the "missing" damage there is nothing to remove, and remove simply returns
            // false.
            std::filesystem::remove(content.Root() / file);
            std::filesystem::copy_file(content.Shipped(file), content.Root() / file);
        }
    }
}

// The wrong shapes of a canvas, which otherwise abort the start where the canvas is made.
TEST(ContentCheck, ACanvasTemplateWithoutItsCanvasOrSafeAreaIsAFault) {
    ContentTesting::ContentCopy content;
    const std::filesystem::path camera = "resources/UI/UICanvasCamera.json";
    // Three templates that parse but are incomplete: the first has neither part, the second a
    // SafeArea without a Canvas component, the third a Canvas without a SafeArea child. Each
    // overwrites the last, so nothing needs restoring.
    for (const char* text : {R"({"name": "UICanvasCamera"})",
                             R"({"name": "UICanvasCamera", "children": [{"name": "SafeArea"}]})",
                             R"({"name": "UICanvasCamera", "components": [{"type": "Canvas"}]})"}) {
        SCOPED_TRACE(text);
        content.Write(camera, text);
        const auto result = CheckContent(content.Root());
        // Fatal, because the next check calls front(), which needs at least one entry.
        ASSERT_EQ(result.Faults.size(), 1U);
        EXPECT_NE(result.Faults.front().find("UICanvasCamera.json is of the wrong shape"), std::string::npos)
            << result.Faults.front();
    }
}

TEST(ContentCheck, AMissingConfigurationFolderIsNamed) {
    for (const char* folder : {"config/live", "config/local"}) {
        SCOPED_TRACE(folder);
        // A fresh copy for each folder, as a whole tree is removed. One fault is expected for the
        // folder itself, not one for each file that was in it.
        ContentTesting::ContentCopy content;
        content.Remove(folder);
        const auto result = CheckContent(content.Root());
        ASSERT_EQ(result.Faults.size(), 1U);
        EXPECT_NE(result.Faults.front().find((content.Root() / folder).string() + " is missing"), std::string::npos)
            << result.Faults.front();
    }
}

// A member of the wrong type makes a settings asset the wrong shape, as its reader sees it.
TEST(ContentCheck, AnAssetMemberOfTheWrongTypeIsAFault) {
    ContentTesting::ContentCopy content;
    // Valid JSON and an object, so it gets past the faults tried in Damages(); only the member's
    // type is wrong, with text where a list of names belongs.
    content.Write("config/local/BotNameData.json", R"({"Names": "Shaun"})");
    const auto result = CheckContent(content.Root());
    ASSERT_EQ(result.Faults.size(), 1U);
    EXPECT_NE(result.Faults.front().find("BotNameData.json is of the wrong shape"), std::string::npos)
        << result.Faults.front();
}
