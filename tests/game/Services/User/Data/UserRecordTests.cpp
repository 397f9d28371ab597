/*
 * Checks the saved user record from construction to JSON and back, and then how gaps and damage in
 * it are handled. Loading has two steps: reading takes what it can and leaves other members null
 * or at a reading default, and CompleteMissingParts then fills the gaps and builds the reactive
 * balances. Tests that stop after reading therefore compare ValueJson and LimitJson, while tests
 * of a constructed or completed record use GetAmount and GetLimit. Log captures are opened before
 * the read or the call whose messages they check. The last tests use the parts of the record
 * alone, without a record around them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/User/Data/UserData.h"
#include "tests/engine/StorageTempDir.h"

using namespace QuorvexGames::Ramfold::Services::User::Data;
using QuorvexGames::Ramfold::Services::Configs::INewPlayerConfig;
using QuorvexGames::Ramfold::Services::Configs::NotificationType;

namespace {
// The numbers all differ from one another, so a value found in a built record shows which setting
// it came from.
class FakeNewPlayerConfig final : public INewPlayerConfig {
public:
    const std::string& PlayerId() const override { return _playerId; }
    void SetPlayerId(std::string playerId) override { _playerId = std::move(playerId); }
    int Level() const override { return 7; }
    int MaxFlockSize() const override { return 12; }
    int SheepCount() const override { return 10; }
    int FirstBoosterAmount() const override { return 2; }
    int Stars() const override { return 4; }
    // Larger than 2147483647, so a coin path that narrows to 32 bits fails the equality checks.
    std::int64_t Coins() const override { return 5000000000; }
    int AdsLimit() const override { return 3; }

private:
    std::string _playerId = "player-1";
};

// Returns the keys in iteration order. The order checks need a Json that keeps insertion order; a
// sorted one would put "_isNewUser" first.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}

// Does the reading step alone, so reactive balances are not ready until the caller runs
// CompleteMissingParts. Text that is not valid JSON throws from the parse.
std::shared_ptr<UserData> Read(const std::string& text) {
    auto data = std::make_shared<UserData>();
    Json::parse(text).get_to(*data);
    return data;
}

// The smallest record a device holds: the members without a reading default.
Json MinimalRecord() {
    // The amounts 40, 2 and 9 differ from the configured 5000000000, 3 and 10, which lets a test
    // tell a kept value from a filled one.
    return Json::parse(R"({"_profile":{
        "Coins":{"_limitJson":-1,"_valueJson":40},
        "AdsLobby":{"_limitJson":3,"_valueJson":2},
        "Energy":{"_timerLeft":0.0,"_limitJson":12,"_valueJson":9}}})");
}

// Keeps the list order, so one comparison covers the number of slots, their ids and their
// sequence. The profile must have slot data, since the pointer is not checked.
std::vector<std::int32_t> SlotIds(const UserProfile& p) {
    std::vector<std::int32_t> ids;
    for (const auto& slot : p.BoosterSlotData()->GetBoosterSlots()) ids.push_back(slot->ID());
    return ids;
}
}  // namespace

// The constructor must leave a record that is usable at once: no reading and no
// CompleteMissingParts come before these checks.
TEST(UserRecord, NewPlayerStartsFromTheConfiguration) {
    FakeNewPlayerConfig config;
    const UserData data(config);
    const auto p = data.GetUserProfile();
    // Stops the test here on null, because the lines below dereference the profile.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->UserId(), "player-1");
    EXPECT_EQ(p->Level(), 1);  // not the configured 7
    EXPECT_EQ(p->BotLevel(), 1);
    EXPECT_EQ(p->Name()->Value(), "PlayerDefaultGeneratedName");
    EXPECT_EQ(p->IconGUID()->Value(), "28b1483b-a4f1-4563-bb6f-f05c03cc150f");
    EXPECT_EQ(p->Coins()->GetAmount(), 5000000000);
    // A limit of -1 does not cap the balance: 5000000000 coins are held beside it.
    EXPECT_EQ(p->Coins()->GetLimit(), -1);
    // The configured stars go to the total; the stars of the current level start at 0.
    EXPECT_EQ(p->TotalStars()->GetAmount(), 4);
    EXPECT_EQ(p->LevelStars()->GetAmount(), 0);
    // Amount and limit come from two settings: SheepCount gives 10 and MaxFlockSize gives 12.
    EXPECT_EQ(p->Energy()->GetAmount(), 10);
    EXPECT_EQ(p->Energy()->GetLimit(), 12);
    // AdsLimit serves as both the limit and the starting amount, so a new player begins with the
    // full 3.
    EXPECT_EQ(p->AdsLobby()->GetAmount(), 3);
    EXPECT_EQ(p->AdsLobby()->GetLimit(), 3);
    EXPECT_EQ(p->TotalPlayedGames()->Value(), 0);
    EXPECT_EQ(p->WinGames()->Value(), 0);
    EXPECT_EQ(p->SegmentNumber()->Value(), 0);
    EXPECT_FALSE(p->IsUserGotFreeSheeps()->Value());
    EXPECT_EQ(SlotIds(*p), (std::vector<std::int32_t>{0, 1, 2}));
    for (const auto& slot : p->BoosterSlotData()->GetBoosterSlots()) EXPECT_FALSE(slot->IsOpen());
    // The configured FirstBoosterAmount of 2 does not create a stack in the new record.
    EXPECT_TRUE(p->BoosterItemData()->BoosterItems().empty());
    EXPECT_TRUE(p->Rewards()->empty());
    EXPECT_EQ(p->Tutorial()->StepId(), 0);
    EXPECT_EQ(data.Settings()->VolumeSfx(), 0.0f);
    EXPECT_EQ(data.Settings()->VolumeMusic(), 0.0f);
    EXPECT_EQ(data.LastExitTimeTicks(), 0);
    // Building a record for a new player does not set this flag; whoever needs it calls
    // SetIsNewUser.
    EXPECT_FALSE(data.IsNewUser());
    // Compares the whole text, so the order of the lines and the missing line break at the end
    // count too.
    EXPECT_EQ(p->ToString(),
              "UserProfile info =>>\nUserId = player-1\nName = PlayerDefaultGeneratedName\n"
              "IconGUID = 28b1483b-a4f1-4563-bb6f-f05c03cc150f\nEnergy = 10\nAds = 3\nSegment = 0\nLevel = 1\n"
              "Stars = 4\nLevelBarStars = 0");
}

// Many members are moved off their initial values first, because a member lost in writing or
// reading falls back to a default, and an untouched one might hide that.
TEST(UserRecord, FullRecordRoundTripsMemberByMemberAndInOrder) {
    FakeNewPlayerConfig config;
    UserData data(config);
    // Beyond the range where a double holds every integer, so a detour through floating point
    // would lose the final 1.
    data.SetLastExitTimeTicks(638400000000000001);
    data.SetIsNewUser(true);
    // This volume, -12.5 and the 42.25 below are exact in binary, so the written text is short and
    // the values read back compare equal.
    data.Settings()->SetVolumeSfx(-80.0f);
    data.Settings()->SetVolumeMusic(-12.5f);
    const auto p = data.GetUserProfile();
    p->SetLevel(6);
    p->SetBotLevel(3);
    p->SegmentNumber()->SetValue(2);
    // The quotes make the writer escape the text and the reader undo it.
    p->NameProperty()->SetValue("Bo \"Peep\"");
    p->Energy()->SetTimeLeft(42.25f);
    // Above the 32-bit limit of 2147483647, so the counter needs 64 bits in memory and on the way
    // through JSON.
    p->WinGames()->SetValue(3000000000);
    p->IsUserGotFreeSheeps()->SetValue(true);
    p->Rewards()->push_back({"QuorvexGames.Ramfold.Services.Rewards.RewardTypes.BoosterReward", 1, 2});
    p->ShopItems()->Set("17", LimitData{1, 2, 9000000000});
    // Opens the middle slot only, so a shifted or reversed list shows up in the written array.
    p->BoosterSlotData()->UnlockSlot(1);
    p->BoosterItemData()->AddItem(2, 5);
    p->Tutorial()->SetStepId(9);
    p->Tutorial()->SetTutorialVersion("v2");
    p->Tutorial()->SetIsFeatureActive(true);
    p->Tutorial()->SetIsFreeStarsGranted(true);
    // Get creates the entry and returns a reference into the stored map, so the assignments below
    // change the record itself. The enum value is the key, which is why the entry is written under
    // "2".
    auto& notification = p->LocalPushNotificationData()->Get(static_cast<int>(NotificationType::DailyReward));
    notification.NotificationType = NotificationType::DailyReward;
    notification.AmountSeen = 1;
    // The dereference needs a successful parse. The fraction has two digits and must come back as
    // .25, without padding zeros.
    notification.LastSent = *DateTime::ParseIsoText("2024-03-05T07:08:09.25");
    p->LocalPushNotificationData()->SetIsPermissionAsked(true);

    // A snapshot of the record at this moment; changes made to data afterwards would not appear in
    // it.
    const Json written = data;
    EXPECT_EQ(Keys(written), (std::vector<std::string>{"_lastExitTimeTicks", "_profile", "_settings", "_isNewUser"}));
    EXPECT_EQ(Keys(written["_profile"]),
              (std::vector<std::string>{"UserId", "Level", "BotLevel", "LevelStarsMinimum", "SegmentNumber", "Name",
                                        "IconGUID", "TotalStars", "LevelStars", "Coins", "AdsLobby", "Energy",
                                        "Rewards", "ShopItems", "BoosterSlotData", "BoosterItemData",
                                        "TotalPlayedGames", "WinGames", "Tutorial", "LocalPushNotificationData",
                                        "IsUserGotFreeSheeps"}));
    const Json& wp = written["_profile"];
    EXPECT_EQ(wp["Name"].dump(), R"({"Value":"Bo \"Peep\"","HasValue":true})");
    // Setting the time left changes the timer alone: the amount is still 10 of 12.
    EXPECT_EQ(wp["Energy"].dump(), R"({"_timerLeft":42.25,"_limitJson":12,"_valueJson":10})");
    EXPECT_EQ(wp["Rewards"].dump(),
              R"([{"RewardType":"QuorvexGames.Ramfold.Services.Rewards.RewardTypes.BoosterReward","Id":1,"Amount":2}])");
    // DailyRestoreDay was not given when the limit was set, and it is still written, as 0.
    EXPECT_EQ(wp["ShopItems"].dump(),
              R"({"_limits":{"17":{"Amount":1,"AmountPerDay":2,"CooldownTimestamp":9000000000,"DailyRestoreDay":0}}})");
    EXPECT_EQ(wp["BoosterSlotData"].dump(),
              R"({"BoosterSlots":[{"_id":0,"_isOpen":false},{"_id":1,"_isOpen":true},{"_id":2,"_isOpen":false}]})");
    EXPECT_EQ(wp["BoosterItemData"].dump(), R"({"BoosterItems":[{"_id":2,"_amount":5}]})");
    EXPECT_EQ(wp["Tutorial"].dump(), R"({"_tutorialStepId":9,"_tutorialVersion":"v2","_isFeatureActive":true,"_isFreeStarsGranted":true})");
    // The notification type is written as a number, and the ScheduledTo that was never set appears
    // as the earliest date.
    EXPECT_EQ(wp["LocalPushNotificationData"].dump(),
              R"({"_isPermissionAsked":true,"_notifications":{"2":{"NotificationType":2,"AmountSeen":1,)"
              R"("LastSent":"2024-03-05T07:08:09.25","ScheduledTo":"0001-01-01T00:00:00"}}})");
    EXPECT_EQ(written["_settings"].dump(), R"({"_volumeSfx":-80.0,"_volumeMusic":-12.5})");

    const auto back = Read(written.dump());
    const auto b = back->GetUserProfile();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(back->LastExitTimeTicks(), 638400000000000001);
    EXPECT_TRUE(back->IsNewUser());
    EXPECT_EQ(back->Settings()->VolumeSfx(), -80.0f);
    EXPECT_EQ(back->Settings()->VolumeMusic(), -12.5f);
    EXPECT_EQ(b->UserId(), "player-1");
    EXPECT_EQ(b->Level(), 6);
    EXPECT_EQ(b->BotLevel(), 3);
    EXPECT_EQ(b->SegmentNumber()->Value(), 2);
    EXPECT_EQ(b->Name()->Value(), "Bo \"Peep\"");
    EXPECT_EQ(b->IconGUID()->Value(), p->IconGUID()->Value());
    // CompleteMissingParts has not run on this copy, so the balances are compared through the
    // fields they were saved in.
    EXPECT_EQ(b->Coins()->ValueJson(), 5000000000);
    EXPECT_EQ(b->Energy()->ValueJson(), 10);
    EXPECT_EQ(b->Energy()->LimitJson(), 12);
    EXPECT_FLOAT_EQ(b->Energy()->GetTimeLeft(), 42.25f);
    EXPECT_EQ(b->TotalStars()->ValueJson(), 4);
    EXPECT_EQ(b->AdsLobby()->LimitJson(), 3);
    EXPECT_EQ(b->WinGames()->Value(), 3000000000);
    EXPECT_TRUE(b->IsUserGotFreeSheeps()->Value());
    // Dereferenced on both sides to compare the rewards themselves; the two pointers belong to
    // different records.
    EXPECT_EQ(*b->Rewards(), *p->Rewards());
    EXPECT_EQ(b->ShopItems()->Get("17"), (LimitData{1, 2, 9000000000}));
    EXPECT_TRUE(b->BoosterSlotData()->GetBoosterSlots()[1]->IsOpen());
    ASSERT_NE(b->BoosterItemData()->Find(2), nullptr);
    EXPECT_EQ(b->BoosterItemData()->Find(2)->Amount(), 5);
    EXPECT_EQ(b->Tutorial()->StepId(), 9);
    EXPECT_EQ(b->Tutorial()->TutorialVersion(), "v2");
    EXPECT_TRUE(b->Tutorial()->IsFeatureActive());
    EXPECT_TRUE(b->Tutorial()->IsFreeStarsGranted());
    EXPECT_TRUE(b->LocalPushNotificationData()->IsPermissionAsked());
    // The reference still points into the first record, so this compares the stored entry with its
    // copy from the text.
    EXPECT_EQ(b->LocalPushNotificationData()->Get(2), notification);
    // Nothing is lost or reordered on the way back.
    EXPECT_EQ(Json(*back).dump(), written.dump());
}

// Takes one member at a time out of a full record. Some members then read as null and others as an
// empty or default part, and neither case is logged as an error. Coins, AdsLobby and Energy are
// not in this table; the test of damaged records covers their absence.
TEST(UserRecord, AbsentMembersTakeTheirReadingDefaults) {
    struct Case {
        const char* member;
        std::function<void(const UserProfile&)> check;
    };
    // Which group a member belongs to matters to callers: before completion, Name or Rewards must
    // be checked for null, while Tutorial or ShopItems can be used directly.
    const Case cases[] = {
        {"UserId", [](const UserProfile& p) { EXPECT_FALSE(p.UserId().has_value()); }},
        {"Level", [](const UserProfile& p) { EXPECT_EQ(p.Level(), 0); }},
        {"BotLevel", [](const UserProfile& p) { EXPECT_EQ(p.BotLevel(), 0); }},
        {"SegmentNumber", [](const UserProfile& p) { EXPECT_EQ(p.SegmentNumber(), nullptr); }},
        {"Name", [](const UserProfile& p) { EXPECT_EQ(p.Name(), nullptr); }},
        {"IconGUID", [](const UserProfile& p) { EXPECT_EQ(p.IconGUID(), nullptr); }},
        {"TotalStars", [](const UserProfile& p) { EXPECT_EQ(p.TotalStars(), nullptr); }},
        {"Rewards", [](const UserProfile& p) { EXPECT_EQ(p.Rewards(), nullptr); }},
        {"ShopItems", [](const UserProfile& p) { EXPECT_FALSE(p.ShopItems()->HasItem("17")); }},
        {"BoosterSlotData", [](const UserProfile& p) { EXPECT_EQ(SlotIds(p), (std::vector<std::int32_t>{0, 1, 2})); }},
        {"BoosterItemData", [](const UserProfile& p) { EXPECT_TRUE(p.BoosterItemData()->BoosterItems().empty()); }},
        {"WinGames", [](const UserProfile& p) { EXPECT_EQ(p.WinGames(), nullptr); }},
        {"Tutorial", [](const UserProfile& p) { EXPECT_EQ(p.Tutorial()->StepId(), 0); }},
        {"LocalPushNotificationData",
         [](const UserProfile& p) { EXPECT_FALSE(p.LocalPushNotificationData()->IsPermissionAsked()); }},
        {"IsUserGotFreeSheeps", [](const UserProfile& p) { EXPECT_EQ(p.IsUserGotFreeSheeps(), nullptr); }},
    };
    FakeNewPlayerConfig config;
    UserData full(config);
    // These four parts get content that differs from their defaults, so a misspelt key in the
    // table, which erases nothing, would leave the content in place and fail the check.
    full.GetUserProfile()->ShopItems()->Set("17", LimitData{1, 1, 1});
    full.GetUserProfile()->LocalPushNotificationData()->SetIsPermissionAsked(true);
    full.GetUserProfile()->Tutorial()->SetStepId(5);
    full.GetUserProfile()->BoosterItemData()->AddItem(1);
    for (const auto& c : cases) {
        // Converted afresh for each case, so exactly one member is absent at a time.
        Json doc = full;
        doc["_profile"].erase(c.member);
        // Lives for one pass of the loop, so an error is reported against the member that caused
        // it.
        Engine::Log::Capture capture;
        const auto back = Read(doc.dump());
        SCOPED_TRACE(c.member);
        c.check(*back->GetUserProfile());
        EXPECT_TRUE(capture.Errors().empty());
    }

    // Reading an empty object creates no parts, whereas the constructor that takes a configuration
    // creates both profile and settings.
    const auto bare = Read("{}");
    EXPECT_EQ(bare->Profile(), nullptr);
    EXPECT_EQ(bare->Settings(), nullptr);
    EXPECT_EQ(bare->LastExitTimeTicks(), 0);
    EXPECT_FALSE(bare->IsNewUser());
}

// Coins, AdsLobby and Energy are present here, so completion is silent. The gaps are filled with
// blank values and not with those of a new player.
TEST(UserRecord, CompletionFillsWhatTheRecordLacks) {
    FakeNewPlayerConfig config;
    Json doc = MinimalRecord();
    // The record has this field but no LevelStars, which is the case where completion carries the
    // number over.
    doc["_profile"]["LevelStarsMinimum"] = 7;
    Engine::Log::Capture capture;
    const auto data = Read(doc.dump());
    data->CompleteMissingParts(config);
    const auto p = data->GetUserProfile();
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(p->Coins()->GetAmount(), 40);  // reactive values built from the saved fields
    EXPECT_EQ(p->Energy()->GetAmount(), 9);
    // Zero, although the configuration offers 4 stars: a gap in an existing record does not earn
    // the starting amount.
    EXPECT_EQ(p->TotalStars()->GetAmount(), 0);
    EXPECT_EQ(p->TotalStars()->GetLimit(), -1);
    // The 7 moves from LevelStarsMinimum into the new LevelStars, and the old field drops to 0.
    EXPECT_EQ(p->LevelStars()->GetAmount(), 7);
    EXPECT_EQ(p->LevelStarsMinimum(), 0);
    // Empty, and not the default name that a newly built record carries.
    EXPECT_EQ(p->Name()->Value(), "");
    EXPECT_EQ(p->IconGUID(), nullptr);  // stays absent
    EXPECT_EQ(p->SegmentNumber()->Value(), 0);
    EXPECT_EQ(p->TotalPlayedGames()->Value(), 0);
    EXPECT_EQ(p->WinGames()->Value(), 0);
    EXPECT_FALSE(p->IsUserGotFreeSheeps()->Value());
    EXPECT_TRUE(p->Rewards()->empty());
    // The record had no "_settings", so completion creates them with both volumes at 0.
    ASSERT_NE(data->Settings(), nullptr);
    EXPECT_EQ(data->Settings()->VolumeMusic(), 0.0f);
}

// The three balances are the members whose absence counts as damage: each is logged by name and
// refilled from the configuration, unlike the silent blanks of the previous test.
TEST(UserRecord, DamagedRecordsAreCompletedFromTheNewPlayerValues) {
    FakeNewPlayerConfig config;
    struct Case {
        const char* member;
        std::function<void(const UserProfile&)> check;
    };
    const Case cases[] = {
        {"Coins",
         [](const UserProfile& p) {
             EXPECT_EQ(p.Coins()->GetAmount(), 5000000000);
             EXPECT_EQ(p.Coins()->GetLimit(), -1);
         }},
        {"AdsLobby",
         [](const UserProfile& p) {
             EXPECT_EQ(p.AdsLobby()->GetAmount(), 3);
             EXPECT_EQ(p.AdsLobby()->GetLimit(), 3);
         }},
        {"Energy",
         [](const UserProfile& p) {
             EXPECT_EQ(p.Energy()->GetAmount(), 10);
             EXPECT_EQ(p.Energy()->GetLimit(), 12);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // Built anew in each pass, so the other two balances are still there when one is erased.
        Json doc = MinimalRecord();
        doc["_profile"].erase(c.member);
        Engine::Log::Capture capture;
        const auto data = Read(doc.dump());
        data->CompleteMissingParts(config);
        c.check(*data->GetUserProfile());
        // For Coins the text looked for is: no "Coins".
        EXPECT_TRUE(capture.Contains(std::string("no \"") + c.member + "\""));
        // Both sides must agree: when Coins is the missing member the saved 40 is gone, and in the
        // other two cases it must survive the repair.
        EXPECT_EQ(data->GetUserProfile()->Coins()->GetAmount() == 40, std::string(c.member) != "Coins");
    }

    // No profile at all: a new player's, logged.
    Engine::Log::Capture capture;
    const auto data = Read(R"({"_lastExitTimeTicks":5})");
    data->CompleteMissingParts(config);
    ASSERT_NE(data->GetUserProfile(), nullptr);
    EXPECT_EQ(data->GetUserProfile()->Level(), 1);
    // The time read from the record is kept; replacing the profile does not reset the rest.
    EXPECT_EQ(data->LastExitTimeTicks(), 5);
    EXPECT_TRUE(capture.Contains("no \"_profile\""));
}

// An empty list, null, an absent member and a list whose sole element is unusable all give no
// readable slot, and then the default slots 0, 1 and 2 stand in.
TEST(UserRecord, EmptyBoosterSlotListReadsAsTheThreeDefaultSlots) {
    const char* const docs[] = {R"({"BoosterSlots":[]})", R"({"BoosterSlots":null})", R"({})",
                                R"({"BoosterSlots":[7]})"};
    for (const char* text : docs) {
        Engine::Log::Capture capture;
        BoosterSlotData slots;
        Json::parse(text).get_to(slots);
        std::vector<std::int32_t> ids;
        for (const auto& slot : slots.GetBoosterSlots()) ids.push_back(slot->ID());
        EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2})) << text;
    }
    BoosterSlotData two;
    // With readable slots the list is taken as it is: two slots stay two and are not topped up to
    // three. The second has no "_isOpen" and reads as closed.
    Json::parse(R"({"BoosterSlots":[{"_id":4,"_isOpen":true},{"_id":5}]})").get_to(two);
    ASSERT_EQ(two.GetBoosterSlots().size(), 2u);
    EXPECT_TRUE(two.GetBoosterSlots()[0]->IsOpen());
    EXPECT_FALSE(two.GetBoosterSlots()[1]->IsOpen());
}

// A bad value costs its own member and nothing around it: the read does not throw, the member
// keeps its reading default and one error is logged for it.
TEST(UserRecord, WrongTypesAreLoggedAndKeepTheReadingDefault) {
    Json doc = MinimalRecord();
    auto& p = doc["_profile"];
    p["Level"] = "six";
    // A number, but not a whole one: the level becomes the default 0 and is not cut down to 3.
    p["BotLevel"] = 3.5;
    // The number is not turned into the text "17"; the id stays without a value.
    p["UserId"] = 17;
    p["Name"] = "Bo";                              // not the {"Value": ...} form
    p["WinGames"] = Json{{"Value", "many"}};       // wrong value type
    p["TotalPlayedGames"] = Json{{"Value", 12}};   // no "HasValue": read the same
    p["TotalStars"] = 5;
    // The first element is no object and is dropped. The second is kept with Amount 0, because the
    // text "2" is not converted.
    p["Rewards"] = Json::array({1, Json{{"RewardType", "X"}, {"Id", 0}, {"Amount", "2"}}});
    p["Tutorial"] = Json{{"_tutorialStepId", 3}, {"_tutorialVersion", false}};
    // The key "x" is not a number, so its entry is dropped. Entry 1 stays, with its unreadable
    // date at the default and its AmountSeen of 2 intact.
    p["LocalPushNotificationData"] =
        Json::parse(R"({"_notifications":{"x":{},"1":{"LastSent":"yesterday","AmountSeen":2}}})");
    // A member the reader does not know is ignored and adds nothing to the error count below.
    p["Unknown"] = Json{{"anything", 1}};
    doc["_settings"] = Json::array();
    doc["_isNewUser"] = 1;

    Engine::Log::Capture capture;
    // Declared outside the macro because the assignment inside it is needed by the checks that
    // follow.
    std::shared_ptr<UserData> data;
    ASSERT_NO_THROW(data = Read(doc.dump()));
    const auto profile = data->GetUserProfile();
    EXPECT_EQ(profile->Level(), 0);
    EXPECT_EQ(profile->BotLevel(), 0);
    EXPECT_FALSE(profile->UserId().has_value());
    EXPECT_EQ(profile->Name(), nullptr);
    EXPECT_EQ(profile->WinGames(), nullptr);
    EXPECT_EQ(profile->TotalPlayedGames()->Value(), 12);
    EXPECT_EQ(profile->TotalStars(), nullptr);
    ASSERT_EQ(profile->Rewards()->size(), 1u);
    EXPECT_EQ((*profile->Rewards())[0], (RewardSaveData{"X", 0, 0}));
    EXPECT_EQ(profile->Tutorial()->StepId(), 3);
    EXPECT_FALSE(profile->Tutorial()->TutorialVersion().has_value());
    // Guards against the key "x" being read as 0 and stored under that number.
    EXPECT_FALSE(profile->LocalPushNotificationData()->HasItem(0));
    EXPECT_EQ(profile->LocalPushNotificationData()->Get(1).AmountSeen, 2);
    EXPECT_TRUE(profile->LocalPushNotificationData()->Get(1).LastSent.IsDefault());
    EXPECT_EQ(profile->Coins()->ValueJson(), 40);  // the good members around them survive
    // An array in place of the object has the same result as no settings at all.
    EXPECT_EQ(data->Settings(), nullptr);
    // The number 1 is not accepted as true.
    EXPECT_FALSE(data->IsNewUser());
    // Six come from Level, BotLevel, UserId, Name, WinGames and TotalStars, two from the rewards,
    // one from the tutorial version, two from the notifications, and one each from the settings
    // and the new-user flag.
    EXPECT_EQ(capture.Errors().size(), 13u);
}

TEST(UserRecord, DeviceStoreKeepsARecordWithABadMember) {
    // Declared before the store, so the directory is in place first and is destroyed after it.
    StorageTesting::TempDir dir;
    QuorvexGames::Ramfold::Services::DeviceData::DeviceDataService store;
    ASSERT_TRUE(store.Initialize());
    Json doc = MinimalRecord();
    // An explicit null counts as a wrong type and is logged, whereas an absent Level is not.
    doc["_profile"]["Level"] = nullptr;
    ASSERT_TRUE(store.WriteData("UserData", doc));
    Engine::Log::Capture capture;
    const auto data = store.ReadData<std::shared_ptr<UserData>>("UserData", nullptr);
    // The fallback passed to ReadData is null, so a record here means that one bad member did not
    // make the store give up the whole document.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetUserProfile()->Coins()->ValueJson(), 40);
    EXPECT_TRUE(capture.Contains("\"Level\" has the wrong type"));
}

TEST(UserRecordParts, DateTimeText) {
    struct Case {
        std::int64_t ticks;
        const char* text;
    };
    // A tick is 100 nanoseconds, so seven fraction digits are the finest step. In the fourth case
    // the last seven digits, 1234500, are the fraction, written as .12345 once the trailing zeros
    // are dropped. The first and last rows are the ends of the range.
    const Case cases[] = {
        {0, "0001-01-01T00:00:00"},
        {630822816000000000, "2000-01-01T00:00:00"},
        {630822816000000000 + 1, "2000-01-01T00:00:00.0000001"},
        {638448096091234500, "2024-02-29T13:20:09.12345"},
        {DateTime::MAX_TICKS, "9999-12-31T23:59:59.9999999"},
    };
    // Writing and parsing must be exact inverses, so each row is checked in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime{c.ticks}.ToIsoText(), c.text);
        EXPECT_EQ(DateTime::ParseIsoText(c.text), DateTime{c.ticks}) << c.text;
    }
    // The parser takes one form only. Refused are a day that does not exist, a space for the T, a
    // zone suffix, hour 24, a dot without digits, an eighth fraction digit and year 0.
    for (const char* bad : {"", "2024-02-30T00:00:00", "2024-01-01 00:00:00", "2024-01-01T00:00:00Z",
                            "2024-01-01T24:00:00", "2024-01-01T00:00:00.", "2024-01-01T00:00:00.12345678",
                            "0000-01-01T00:00:00"})
        EXPECT_FALSE(DateTime::ParseIsoText(bad).has_value()) << bad;
}

TEST(UserRecordParts, BoosterStacksAndSlots) {
    BoosterItemData items;
    int changed = 0;
    items.BoosterItemChanged().Add([&] { ++changed; });
    items.AddItem(4, 3);
    // Without an amount one item is added, which takes the stack from 3 to 4.
    items.AddItem(4);
    // Adding zero still creates a stack and raises the event.
    items.AddItem(1, 0);
    ASSERT_EQ(items.BoosterItems().size(), 2u);
    EXPECT_EQ(items.Find(4)->Amount(), 4);
    items.RemoveItem(1);  // at 0 stays 0, still announced
    EXPECT_EQ(items.Find(1)->Amount(), 0);
    // Three adds and one remove, counting the two calls that left the amount at 0.
    EXPECT_EQ(changed, 4);
    {
        Engine::Log::Capture capture;
        // With no stack for the id, the call logs and raises nothing.
        items.RemoveItem(9);
        EXPECT_TRUE(capture.Contains("There is no item with ID = 9. You can't remove it"));
    }
    EXPECT_EQ(changed, 4);
    // Replaces the stacks as a whole and silently: 4 and 1 are gone, 2 remains, and the count
    // stays at 4.
    items.InitBoosterItemFromKinoa({{2, 7}});
    EXPECT_EQ(changed, 4);
    ASSERT_EQ(items.BoosterItems().size(), 1u);
    EXPECT_EQ(items.Find(2)->Amount(), 7);

    BoosterSlotData slots;
    int slotsChanged = 0;
    slots.BoosterSlotsChanged().Add([&] { ++slotsChanged; });
    // There is no slot 5, so nothing opens and no event is raised.
    slots.UnlockSlot(5);
    EXPECT_EQ(slotsChanged, 0);
    slots.UnlockSlot(2);
    EXPECT_TRUE(slots.GetBoosterSlots()[2]->IsOpen());
    // Unlike its counterpart for items, this call does raise the event: one for the unlock and one
    // for this make 2. The three default slots give way to the two passed in.
    slots.InitBoosterSlotsFromKinoa({{0, true}, {1, false}});
    EXPECT_EQ(slotsChanged, 2);
    EXPECT_EQ(slots.GetBoosterSlots().size(), 2u);
}

TEST(UserRecordParts, TutorialStepAndActivity) {
    TutorialData tutorial;
    int raised = 0;
    tutorial.TutorialStepIdChanged().Add([&] { ++raised; });
    // The step is 0 already, and the event is raised all the same, so subscribers must accept a
    // repeated value.
    tutorial.SetStepId(0);
    EXPECT_EQ(raised, 1);
    tutorial.SetTutorialMaxStepId(14);
    tutorial.SetTutorialGameplayFirstPartMaxStepId(9);
    // Set once for the whole table, so the rows differ only in the feature flag and the step.
    tutorial.SetIsInProgress(true);
    struct Case {
        bool feature;
        int step;
        bool active, firstPart;
    };
    // Both limits are inclusive: step 14 is still active and 15 is not, and step 9 still belongs
    // to the first part. The third row shows that the first part depends on the step even with the
    // feature off.
    for (const auto& c : {Case{true, 14, true, false}, Case{true, 15, false, false}, Case{false, 3, false, true},
                          Case{true, 9, true, true}}) {
        tutorial.SetIsFeatureActive(c.feature);
        tutorial.SetStepId(c.step);
        EXPECT_EQ(tutorial.IsActive(), c.active) << c.step;
        EXPECT_EQ(tutorial.GameplayFirstPartActive(), c.firstPart) << c.step;
    }
}

// Asking with HasItem leaves the map alone, but Get inserts a default entry, which is then written
// to the record. A mere lookup should therefore use HasItem.
TEST(UserRecordParts, IndexersCreateEntriesThatAreSaved) {
    ShopItemLimitData limits;
    EXPECT_FALSE(limits.HasItem("3"));
    EXPECT_EQ(limits.Get("3"), LimitData{});
    EXPECT_TRUE(limits.HasItem("3"));
    EXPECT_EQ(Json(limits).dump(), R"({"_limits":{"3":{"Amount":0,"AmountPerDay":0,"CooldownTimestamp":0,"DailyRestoreDay":0}}})");

    LocalPushNotificationData notifications;
    // The result is not needed; the call itself creates the entry.
    notifications.Get(3);
    EXPECT_TRUE(notifications.HasItem(3));
    // The new entry's own NotificationType is 0 although its key is 3: Get does not copy the key
    // into it, so callers set the type themselves.
    EXPECT_EQ(Json(notifications).dump(),
              R"({"_isPermissionAsked":false,"_notifications":{"3":{"NotificationType":0,"AmountSeen":0,)"
              R"("LastSent":"0001-01-01T00:00:00","ScheduledTo":"0001-01-01T00:00:00"}}})");
}
