/*
 * Checks the lookups and random picks of three assets parsed from inline JSON: boosters, bot names
 * and sounds. Where several entries match an id or name, the first is expected to win, so the
 * texts contain duplicates on purpose. Tests that count random picks seed Engine::Random first,
 * which makes their draws repeatable. Logged messages are read from a capture opened before the
 * calls under test, and the sound tests also switch DebugManager::EnableLogs on through their
 * fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SoundsLocalDatabase.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {
namespace {

TEST(BoostersDataTest, LookupsTakeTheFirstEntryAndAnswerNoneForUnknownIds) {
    Engine::Log::Capture capture;
    // Id 4 and the name MowMentum each occur twice, in different pairs of entries, so the Title
    // shows which entry each lookup stopped at.
    const auto boosters = LocalAssetJson::FromText<BoostersData>(R"({"Booster":[
        {"ID":4,"Name":"MowMentum","Title":"first"},
        {"ID":4,"Name":"BladeRunner","Title":"second"},
        {"ID":5,"Name":"MowMentum","Title":"third"}]})");
    ASSERT_NE(boosters->GetBoosterByID(4), nullptr);
    EXPECT_EQ(boosters->GetBoosterByID(4)->Title, "first");
    EXPECT_EQ(boosters->GetBoosterByName(BoosterName::MowMentum)->Title, "first");
    EXPECT_EQ(boosters->GetBoosterNameByID(4), "MowMentum");
    // Id 5 is the third entry, so the search has to go past both entries with id 4.
    EXPECT_EQ(boosters->GetBoosterEnumNameByID(5), BoosterName::MowMentum);
    EXPECT_TRUE(capture.Errors().empty());

    // These three lookups treat an unknown id or name as a normal answer: none, and nothing
    // logged.
    EXPECT_EQ(boosters->GetBoosterByID(0), nullptr);
    EXPECT_EQ(boosters->GetBoosterByName(BoosterName::TrimmerStrike), nullptr);
    EXPECT_EQ(boosters->GetBoosterNameByID(0), std::nullopt);
    EXPECT_TRUE(capture.Errors().empty());
    // Not a catalogue id: a logged error and the first booster rather than a crash.
    EXPECT_EQ(boosters->GetBoosterEnumNameByID(9), BoosterName::TrimmerStrike);
    // Exactly one error in total, so it can only come from the enum lookup of id 9.
    EXPECT_EQ(capture.Errors().size(), 1U);
}

// Uses find because the map is const and operator[] would insert. A name that was never drawn
// counts as 0.
int DrawCount(const std::map<std::string, int>& counts, const std::string& name) {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

TEST(BotNameDataTest, RandomNameIsUniformOverTheWholeList) {
    // With a fixed seed the counts are the same on every run, so the tolerance below cannot fail
    // now and then.
    Engine::Random::InitState(20240611);
    const auto three = LocalAssetJson::FromText<BotNameData>(R"({"Names":["Ann","Bob","Cid"]})");
    std::map<std::string, int> counts;
    constexpr int DRAWS = 3000;
    for (int i = 0; i < DRAWS; ++i) ++counts[three->GetRandomName()];
    // Exactly three keys: every name was drawn and nothing else, such as an empty name, came back.
    ASSERT_EQ(counts.size(), 3U);
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        // The expected share is 3000 / 3 = 1000, so counts from 851 to 1149 pass. The standard
        // deviation is about 26, which leaves a wide margin for chance, while a pick that never
        // reached the last name would give Cid 0.
        EXPECT_GT(DrawCount(counts, name), DRAWS / 3 - 150) << name;
        EXPECT_LT(DrawCount(counts, name), DRAWS / 3 + 150) << name;
    }

    const auto one = LocalAssetJson::FromText<BotNameData>(R"({"Names":["Solo"]})");
    // With one name the only valid index is 0, so a range that is one too wide would show up here.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one->GetRandomName(), "Solo");
}

TEST(BotNameDataTest, EmptyListGivesEmptyNameAndAnError) {
    Engine::Log::Capture capture;
    EXPECT_EQ(BotNameData{}.GetRandomName(), "");
    EXPECT_EQ(capture.Errors().size(), 1U);
}

// Turns logging on for each sound test. The flag is static and outlives the fixture, so TearDown
// sets it to false, whatever it was before.
class SoundsLocalDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { DebugManager::EnableLogs = true; }
    void TearDown() override { DebugManager::EnableLogs = false; }

    // Covers a duplicate id, an empty clip list (silent) and an entry without a clip list (unset).
    // Background entries hold one AudioClip instead of a list.
    std::shared_ptr<const SoundsLocalDatabase> _sounds = LocalAssetJson::FromText<SoundsLocalDatabase>(R"({
        "UxSoundsList":[
            {"SoundID":"tap","AudioClips":["audio/tap_first.wav"]},
            {"SoundID":"tap","AudioClips":["audio/tap_second.wav"]},
            {"SoundID":"silent","AudioClips":[]},
            {"SoundID":"unset"}],
        "UxGameplaySoundList":[
            {"SoundID":"baa","AudioClips":["audio/baa_1.wav","audio/baa_2.wav","audio/baa_3.wav"]}],
        "UxBackgroundSoundList":[
            {"SoundID":"theme","AudioClip":"audio/theme_first.wav"},
            {"SoundID":"theme","AudioClip":"audio/theme_second.wav"}]})");
    // Declared after _sounds and therefore built after it, so messages logged while parsing are
    // not captured.
    Engine::Log::Capture _capture;
};

TEST_F(SoundsLocalDatabaseTest, FoundIdsPlayAClipOfTheFirstEntry) {
    EXPECT_EQ(_sounds->GetUISoundsByID("tap"), "audio/tap_first.wav");
    EXPECT_EQ(_sounds->GetBackgroundSoundByID("theme")->AudioClip, "audio/theme_first.wav");

    Engine::Random::InitState(7);
    std::map<std::string, int> clips;
    // A lookup without a result would be counted under the empty string and push the number of
    // keys above 3.
    for (int i = 0; i < 300; ++i) ++clips[_sounds->GetSFXSoundByID("baa").value_or("")];
    EXPECT_EQ(clips.size(), 3U);
    // The last clip must be reachable, which rules out a range that stops one short.
    EXPECT_GT(DrawCount(clips, "audio/baa_3.wav"), 0);
    // Logging is enabled by the fixture, so the silence shows that successful lookups write no
    // message.
    EXPECT_TRUE(_capture.Infos().empty());
}

TEST_F(SoundsLocalDatabaseTest, MissingSoundsAnswerNoneAndOnlyUnknownOrUnlistedOnesLog) {
    // The entry exists and its clip list is present but empty: the answer is none, without a
    // message.
    EXPECT_EQ(_sounds->GetUISoundsByID("silent"), std::nullopt);
    EXPECT_TRUE(_capture.Infos().empty());

    // Here the clip list is absent altogether, which is logged just like an unknown id.
    EXPECT_EQ(_sounds->GetUISoundsByID("unset"), std::nullopt);
    EXPECT_EQ(_sounds->GetUISoundsByID("Tap"), std::nullopt);  // ids are case-sensitive
    EXPECT_EQ(_sounds->GetSFXSoundByID("tap"), std::nullopt);   // the lists are separate
    // The whole list is compared, so each of the three misses must log exactly once and in call
    // order.
    EXPECT_EQ(_capture.Infos(), (std::vector<std::string>{
                                    "SoundsLocalDatabase  UxSoundsList has no the sound - unset  ",
                                    "SoundsLocalDatabase  UxSoundsList has no the sound - Tap  ",
                                    "SoundsLocalDatabase  UxSoundsList has no the sound - tap  ",
                                }));
    // Background lookups return a pointer, so a miss is null instead of an empty optional. It
    // comes after the message comparison, so its logging is not checked.
    EXPECT_EQ(_sounds->GetBackgroundSoundByID("missing"), nullptr);
}

TEST_F(SoundsLocalDatabaseTest, RandomEntriesComeFromTheirListAndEmptyListsGiveNone) {
    Engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(_sounds->GetRandomUISound(), nullptr);
        // Gameplay has one entry and both background entries are called theme, so these hold
        // whichever entry is drawn. An entry from another list would fail.
        EXPECT_EQ(_sounds->GetRandomGamePlaySound()->SoundID, "baa");
        EXPECT_EQ(_sounds->GetRandomBackgroundSound()->SoundID, "theme");
    }
    // Built without JSON, so all three lists are empty and each pick must answer null instead of
    // indexing into nothing.
    const SoundsLocalDatabase empty;
    EXPECT_EQ(empty.GetRandomUISound(), nullptr);
    EXPECT_EQ(empty.GetRandomGamePlaySound(), nullptr);
    EXPECT_EQ(empty.GetRandomBackgroundSound(), nullptr);
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
