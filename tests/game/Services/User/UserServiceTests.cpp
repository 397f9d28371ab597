/*
 * Checks how UserService builds a profile at start-up from the device record, the back-end player
 * state and the configuration, and what it sends or writes afterwards. Most tests set up a record
 * and a player state, call Start and compare the profile with the source expected to win. They
 * also read the recorded sends, since values chosen at start-up are mirrored to the account. The
 * tests of delayed or failing completion use Create and drive the loop themselves, because Start
 * reports an unfinished or faulted step as a test failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/Services/User/UserServiceTestSupport.h"

using namespace UserServiceTesting;
using nlohmann::json;
using QuorvexGames::Ramfold::Services::User::Data::UserData;
using QuorvexGames::Ramfold::Services::User::Data::UserProfile;

namespace {
// A state with a usable flock, so its values are expected to win over the device's. The two star
// members cross over by name: level_stars feeds TotalStars and bar_stars feeds LevelStars. The
// coins exceed the 32-bit range, so a narrowing conversion on the way would change the result.
json ProgressedBackEnd() {
    return json::parse(R"({"name":"server-name",
        "flock":{"max_size":15,"amount":7},
        "inventory":{"coins":5000000000,"coins_limit":-1,"booster_inventory":[{"BoosterID":2,"Amount":4}]},
        "progression":{"level":8,"level_stars":60,"bar_stars":50},
        "statistic":{"total_played_games":5,"win_games":3},
        "boosters":{"booster_slots":[{"Id":0,"IsOpen":true},{"Id":1,"IsOpen":true}]},
        "tutorial":{"step_id":12}})");
}

std::vector<std::int32_t> SlotIds(const UserProfile& p) {
    std::vector<std::int32_t> ids;
    // The ids keep the profile's order, so comparisons check the order as well as the content.
    for (const auto& slot : p.BoosterSlotData()->GetBoosterSlots()) ids.push_back(slot->ID());
    return ids;
}

const std::type_index NEW_PLAYER(typeid(Configs::INewPlayerConfig));
const std::type_index APP_FEATURES(typeid(Configs::IAppFeatureConfig));
}  // namespace

using UserServiceStart = UserServiceFixture;

// No device record, an empty account and the new-user flag together give the path where the
// profile is built from configuration.
TEST_F(UserServiceStart, NewPlayerOnAFreshAccount) {
    _liveOps->Player = BackEnd(json::object());
    _liveOps->NewUser = true;
    auto service = Start();
    const auto p = Profile(*service);
    ASSERT_NE(p, nullptr);

    // The id is the one reported by the live-ops service, not the "from-config" id held by the
    // configuration object.
    EXPECT_EQ(p->UserId(), "liveops-42");
    // The configuration fake answers 4 for its level, yet a new profile starts at 1.
    EXPECT_EQ(p->Level(), 1);
    EXPECT_EQ(p->Coins()->GetAmount(), 300);
    // The flock is kept in the energy wallet: the amount is the sheep count of 10 and the limit is
    // the maximum flock size of 12.
    EXPECT_EQ(p->Energy()->GetAmount(), 10);
    EXPECT_EQ(p->Energy()->GetLimit(), 12);
    EXPECT_TRUE(p->Tutorial()->IsFeatureActive());
    EXPECT_TRUE(std::dynamic_pointer_cast<UserData>(service->GetData())->IsNewUser());
    EXPECT_TRUE(_log.Contains("THIS IS A NEW USER!!!!!!!!"));
    // An account made just now has no flock yet: that is no fault to report.
    EXPECT_EQ(_log.Errors(), std::vector<std::string>{});
    // The vector comparison fixes both the number of requests and their order: new-player values
    // first, then the tutorial flag.
    EXPECT_EQ(_configs->Requests, (std::vector<std::type_index>{NEW_PLAYER, APP_FEATURES}));

    // The fresh account is handed the new player's values, then the values mirrored at subscription.
    ASSERT_EQ(_liveOps->Sent.size(), 5U);
    // Entries are read by position, so an extra or reordered send during start-up breaks these
    // checks even if the final state is right.
    EXPECT_EQ(_liveOps->Sent[0]["inventory"]["coins"], 300);
    EXPECT_EQ(_liveOps->Sent[0]["flock"]["max_size"], 12);
    EXPECT_EQ(_liveOps->Sent[0]["progression"]["level"], 1);
    EXPECT_EQ(_liveOps->Sent[1]["name"], "PlayerDefaultGeneratedName");
    // Nothing is written before anything changes.
    EXPECT_EQ(_store->UserDataWrites, 0);
}

// An older account whose state has no flock has lost it: reported, and the device keeps its values.
TEST_F(UserServiceStart, AReturningAccountWithoutAFlockIsReportedAndTheDeviceKept) {
    StoreRecord(DeviceRecord());
    auto state = ProgressedBackEnd();
    // Zero is the value that marks the flock as lost, though the rest of the state is filled in.
    // The whole back-end state is then passed over, which is why the coins stay at 777 instead of
    // becoming 5000000000.
    state["flock"]["max_size"] = 0;
    _liveOps->Player = BackEnd(state);
    auto service = Start();
    const auto p = Profile(*service);
    ASSERT_NE(p, nullptr);
    // One error is expected and no more. The message is checked in two pieces because the text
    // between them is left open.
    ASSERT_EQ(_log.Errors().size(), 1U);
    EXPECT_NE(_log.Errors()[0].find("kinoaPlayerData is NUll kinoaPlayerData = "), std::string::npos);
    EXPECT_NE(_log.Errors()[0].find(" :: or kinoaPlayerData.Flock.MaxSize is 0 = 0"), std::string::npos);
    // The device record's coins and flock.
    EXPECT_EQ(p->Coins()->GetAmount(), 777);
    EXPECT_EQ(p->Energy()->GetAmount(), 9);
    EXPECT_EQ(p->Energy()->GetLimit(), 14);
}

TEST_F(UserServiceStart, BackEndWithProgressOverridesTheDevice) {
    StoreRecord(DeviceRecord());
    _liveOps->Player = BackEnd(ProgressedBackEnd());
    auto service = Start();
    const auto p = Profile(*service);
    ASSERT_NE(p, nullptr);

    // The stored id is kept even though the live-ops service reports "liveops-42"; that id is used
    // when a profile is created new.
    EXPECT_EQ(p->UserId(), "device-user");
    EXPECT_EQ(p->Tutorial()->StepId(), 12);
    // The bar takes bar_stars, 50, and the total takes level_stars, 60. Swapping the two would
    // still give plausible numbers, so both are checked.
    EXPECT_EQ(p->LevelStars()->GetAmount(), 50);
    EXPECT_EQ(p->TotalStars()->GetAmount(), 60);
    EXPECT_EQ(p->Level(), 8);
    EXPECT_EQ(p->Coins()->GetAmount(), 5000000000);  // whole, beyond 32 bits
    EXPECT_EQ(p->Energy()->GetAmount(), 7);
    EXPECT_EQ(p->Energy()->GetLimit(), 15);
    EXPECT_EQ(p->WinGames()->Value(), 3);
    EXPECT_EQ(p->TotalPlayedGames()->Value(), 5);
    // The list is replaced, not merged: the device had slots 0, 1 and 2, and the back end's two
    // are what remain.
    EXPECT_EQ(SlotIds(*p), (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(p->BoosterItemData()->BoosterItems().size(), 1U);
    EXPECT_EQ(p->BoosterItemData()->BoosterItems()[0]->ID(), 2);
    EXPECT_EQ(p->BoosterItemData()->BoosterItems()[0]->Amount(), 4);
    EXPECT_EQ(p->Name()->Value(), "Shepherd");  // the name is not restored
    EXPECT_FALSE(_log.Contains("kinoaPlayerData"));
    EXPECT_TRUE(_log.Contains("UserProfile info =>>"));
    // A complete stored record needs no new-player values.
    EXPECT_EQ(_configs->Requests, (std::vector<std::type_index>{APP_FEATURES}));

    // The restore sends once, from the level mirror; then name, segment, played and won.
    ASSERT_EQ(_liveOps->Sent.size(), 5U);
    // The positions follow the order of the sends: 0 is the level, 1 the name, 2 the segment, 3
    // the played games and 4 the won games. Each entry is a snapshot of the whole state, not just
    // of the changed member.
    EXPECT_EQ(_liveOps->Sent[0]["progression"]["level"], 8);
    EXPECT_EQ(_liveOps->Sent[1]["name"], "Shepherd");
    EXPECT_EQ(_liveOps->Sent[4]["statistic"]["win_games"], 3);
}

// Covers how the stars in the level bar are chosen from three inputs: the stored minimum, the back
// end's bar stars and its total.
TEST_F(UserServiceStart, RestoredStarsFollowTheBackEndRules) {
    struct Case {
        int levelStarsMinimum;
        int backBarStars;
        int backTotalStars;
        int expectedLevelStars;
    };
    // With a minimum of 7, 0 bar stars and a total of 20, the bar ends at 7. With 5 bar stars but
    // a total of 0, it ends at 0. With 5 bar stars, a total of 20 and no minimum, the 5 is taken
    // as it is.
    const Case cases[] = {
        {7, 0, 20, 7},  // carried stars survive a back end without bar stars
        {0, 5, 0, 0},   // no stars at all clears the bar
        {0, 5, 20, 5},
    };
    // All cases share one fixture, so each round overwrites the record and supplies a new player
    // state before starting another service.
    for (const auto& c : cases) {
        auto record = DeviceRecord();
        record["_profile"]["LevelStarsMinimum"] = c.levelStarsMinimum;
        // The stored bar is emptied so that an expected 7 can come from LevelStarsMinimum alone
        // and not from the device's usual 30.
        record["_profile"]["LevelStars"]["_valueJson"] = 0;
        StoreRecord(record);
        auto state = ProgressedBackEnd();
        state["progression"]["bar_stars"] = c.backBarStars;
        state["progression"]["level_stars"] = c.backTotalStars;
        _liveOps->Player = BackEnd(state);
        auto service = Start();
        const auto p = Profile(*service);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->LevelStars()->GetAmount(), c.expectedLevelStars) << c.levelStarsMinimum << "/" << c.backBarStars;
        // The minimum is used up by the start: even the case that stored 7 ends with 0, so the
        // same stars are not carried a second time.
        EXPECT_EQ(p->LevelStarsMinimum(), 0);
    }
}

// An empty list counts as no information, not as an order to remove everything. The device's three
// slots and its single booster stack therefore survive, while the back end has a usable flock.
TEST_F(UserServiceStart, EmptyBackEndBoosterListsKeepTheDevicesOnes) {
    StoreRecord(DeviceRecord());
    auto state = ProgressedBackEnd();
    state["boosters"]["booster_slots"] = json::array();
    state["inventory"]["booster_inventory"] = json::array();
    _liveOps->Player = BackEnd(state);
    auto service = Start();
    const auto p = Profile(*service);
    EXPECT_EQ(SlotIds(*p), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(p->BoosterSlotData()->GetBoosterSlots()[0]->IsOpen());
    ASSERT_EQ(p->BoosterItemData()->BoosterItems().size(), 1U);
    EXPECT_EQ(p->BoosterItemData()->BoosterItems()[0]->ID(), 1);
}

// Puts one bad value at a time into an otherwise good state. For each it expects the device's
// value in the profile, an error that names the member, and the device's value in the last send.
TEST_F(UserServiceStart, HostileBackEndValuesAreRefusedFieldByFieldAndTheDeviceValueStays) {
    using Read = std::function<json(const UserProfile&)>;
    // The readers return JSON in the back end's own shape, with its member names. The same
    // expected value can then be compared with both the profile and the sent state.
    const Read slots = [](const UserProfile& p) {
        json list = json::array();
        for (const auto& s : p.BoosterSlotData()->GetBoosterSlots()) list.push_back({{"Id", s->ID()}, {"IsOpen", s->IsOpen()}});
        return list;
    };
    const Read items = [](const UserProfile& p) {
        json list = json::array();
        for (const auto& i : p.BoosterItemData()->BoosterItems()) list.push_back({{"BoosterID", i->ID()}, {"Amount", i->Amount()}});
        return list;
    };
    struct Field {
        const char* member;  // its path in the player state
        Read read;
        // Serves twice: as the value expected in the profile and as the value expected in the last
        // send.
        json device;
        std::vector<json> hostile;
    };
    // 3000000000 is above the signed 32-bit maximum of 2147483647, and 18446744073709551615 is
    // above the signed 64-bit maximum. The coins and the two game counters are tested with the
    // second, larger value.
    const json tooBig32 = 3000000000LL;
    const json tooBig64 = json::parse("18446744073709551615");
    // The rows combine wrong types, negative numbers and values too wide for their field. Some
    // limits belong to one member: a tutorial step of 16 and a level of 0 are refused. For lists,
    // a single bad entry, such as a repeated slot id or a missing amount, rejects the whole list.
    const std::vector<Field> fields = {
        {"tutorial.step_id", [](const UserProfile& p) { return json(p.Tutorial()->StepId()); }, 9, {"lots", -1, 16, tooBig32}},
        {"progression.bar_stars", [](const UserProfile& p) { return json(p.LevelStars()->GetAmount()); }, 30, {"lots", -1, tooBig32}},
        {"progression.level_stars", [](const UserProfile& p) { return json(p.TotalStars()->GetAmount()); }, 40, {"lots", -1, tooBig32}},
        {"progression.level", [](const UserProfile& p) { return json(p.Level()); }, 5, {"lots", 0, -1, tooBig32}},
        {"inventory.coins", [](const UserProfile& p) { return json(p.Coins()->GetAmount()); }, 1234, {"lots", -100, 1.5, tooBig64}},
        {"flock.amount", [](const UserProfile& p) { return json(p.Energy()->GetAmount()); }, 9, {"lots", -1, tooBig32}},
        {"flock.max_size", [](const UserProfile& p) { return json(p.Energy()->GetLimit()); }, 14, {"lots", -1, tooBig32}},
        {"statistic.win_games", [](const UserProfile& p) { return json(p.WinGames()->Value()); }, 6, {"lots", -1, tooBig64}},
        {"statistic.total_played_games", [](const UserProfile& p) { return json(p.TotalPlayedGames()->Value()); }, 11,
         {"lots", -1, tooBig64}},
        {"boosters.booster_slots", slots, json::parse(R"([{"Id":0,"IsOpen":true},{"Id":1,"IsOpen":false},{"Id":2,"IsOpen":false}])"),
         {"lots", json::parse(R"([{"Id":-1,"IsOpen":true}])"), json::parse(R"([{"Id":0,"IsOpen":"yes"}])"),
          json::parse(R"([{"Id":0,"IsOpen":true},{"Id":0,"IsOpen":false}])"), json::parse(R"([{"Id":3000000000,"IsOpen":true}])"),
          json::parse(R"([7])")}},
        {"inventory.booster_inventory", items, json::parse(R"([{"BoosterID":1,"Amount":2}])"),
         {"lots", json::parse(R"([{"BoosterID":2,"Amount":-3}])"), json::parse(R"([{"BoosterID":-1,"Amount":3}])"),
          json::parse(R"([{"BoosterID":2,"Amount":"many"}])"), json::parse(R"([{"BoosterID":2,"Amount":3000000000}])"),
          json::parse(R"([{"BoosterID":2}])")}},
    };
    auto record = DeviceRecord();
    record["_profile"]["Coins"]["_valueJson"] = 1234;
    // The base record has no game counters, so they are added here with 6 and 11. The back end
    // holds 3 and 5, which keeps the two sources apart.
    record["_profile"]["WinGames"] = {{"Value", 6}, {"HasValue", true}};
    record["_profile"]["TotalPlayedGames"] = {{"Value", 11}, {"HasValue", true}};

    for (const auto& field : fields) {
        const std::string member = field.member;
        // Turns the dotted path into a JSON pointer: "tutorial.step_id" becomes
        // "/tutorial/step_id". The split is at the first dot, so a path has exactly one group and
        // one member.
        const json::json_pointer at("/" + member.substr(0, member.find('.')) + "/" + member.substr(member.find('.') + 1));
        for (const auto& value : field.hostile) {
            const std::string label = member + " = " + value.dump();
            // The record, state, log and sends are all reset for every value, so a result cannot
            // come from the round before.
            StoreRecord(record);
            auto state = ProgressedBackEnd();
            state[at] = value;
            _log.Clear();
            _liveOps->Player = BackEnd(state);
            _liveOps->Sent.clear();
            auto service = Start();
            const auto p = Profile(*service);
            ASSERT_NE(p, nullptr) << label;

            EXPECT_EQ(field.read(*p), field.device) << label;
            // The searched text starts with a quotation mark, so the error line has to contain the
            // quoted path from its beginning.
            EXPECT_TRUE(_log.Contains("\"" + member)) << label << ": no error line names the field";
            // The back end is handed the device's value, so the next start cannot bring the bad one back.
            ASSERT_FALSE(_liveOps->Sent.empty()) << label;
            EXPECT_EQ(_liveOps->Sent.back().at(at), field.device) << label;
            // The other fields are still restored (a bad flock size alone counts as no flock from the back end).
            if (member != "progression.level" && member != "flock.max_size") EXPECT_EQ(p->Level(), 8) << label;
        }
    }
}

// A member that is absent must be told apart from one that is present with a zero. Here the flock
// is given and gets restored, while everything left out keeps the device's value.
TEST_F(UserServiceStart, MissingBackEndMembersNeverLowerTheDevicesRecord) {
    auto record = DeviceRecord();
    record["_profile"]["Coins"]["_valueJson"] = 1234;
    StoreRecord(record);
    // A state with a flock but nothing else: every other member would read as its default.
    _liveOps->Player = BackEnd(json::parse(R"({"flock":{"max_size":15,"amount":7},"progression":{},"inventory":{}})"));
    auto service = Start();
    const auto p = Profile(*service);
    EXPECT_EQ(p->Energy()->GetAmount(), 7);
    EXPECT_EQ(p->Energy()->GetLimit(), 15);
    EXPECT_EQ(p->Coins()->GetAmount(), 1234);
    EXPECT_EQ(p->Level(), 5);
    EXPECT_EQ(p->TotalStars()->GetAmount(), 40);
    EXPECT_EQ(p->LevelStars()->GetAmount(), 30);
    EXPECT_EQ(p->Tutorial()->StepId(), 9);
    ASSERT_FALSE(_liveOps->Sent.empty());
    // The account is also brought up to the device's values: the last send holds 1234 coins and
    // level 5, though the state came without either.
    EXPECT_EQ(_liveOps->Sent.back()["inventory"]["coins"], 1234);
    EXPECT_EQ(_liveOps->Sent.back()["progression"]["level"], 5);
}

// The account is empty but not flagged as new, and a device record exists. The first start fills
// the account from the device, and the second must not undo that.
TEST_F(UserServiceStart, FreshAccountKeepsTheDevicesProgressAcrossRestarts) {
    StoreRecord(DeviceRecord());
    // Both starts use this same object, so what the first service writes into it is what the
    // second one reads.
    _liveOps->Player = BackEnd(json::object());
    {
        auto service = Start();
        const auto p = Profile(*service);
        EXPECT_EQ(p->Level(), 5);
        EXPECT_EQ(p->TotalStars()->GetAmount(), 40);
        EXPECT_EQ(p->LevelStars()->GetAmount(), 30);
        EXPECT_EQ(p->Tutorial()->StepId(), 9);
        EXPECT_EQ(p->Coins()->GetAmount(), 777);
        EXPECT_EQ(p->Energy()->GetAmount(), 9);

        ASSERT_FALSE(_liveOps->Sent.empty());
        // A reference into the vector, valid only while nothing more is sent, since a growing
        // vector may move its elements.
        const auto& seed = _liveOps->Sent[0];
        // Compares the whole object, so an additional or missing member of the progression would
        // fail too.
        EXPECT_EQ(seed["progression"], json::parse(R"({"level":5,"level_stars":40,"bar_stars":30})"));
        EXPECT_EQ(seed["tutorial"]["step_id"], 9);
        EXPECT_EQ(seed["inventory"]["coins"], 777);
        EXPECT_EQ(seed["flock"]["max_size"], 14);
        EXPECT_EQ(seed.at("boosters").at("booster_slots").at(0), json::parse(R"({"Id":0,"IsOpen":true})"));
        EXPECT_EQ(seed["inventory"]["booster_inventory"], json::parse(R"([{"BoosterID":1,"Amount":2}])"));
    }
    // The next start restores from the account, which now holds the device's progress.
    auto service = Start();
    const auto p = Profile(*service);
    EXPECT_EQ(p->Level(), 5);
    EXPECT_EQ(p->Tutorial()->StepId(), 9);
    EXPECT_EQ(p->TotalStars()->GetAmount(), 40);
}

// Player is left null, which stands for a session without an account state. The service has to
// work from the record alone.
TEST_F(UserServiceStart, WithoutAPlayerStateTheDeviceRecordIsUsedAndNothingIsSent) {
    StoreRecord(DeviceRecord());
    auto service = Start();
    const auto p = Profile(*service);
    EXPECT_EQ(p->Level(), 5);
    EXPECT_EQ(p->Coins()->GetAmount(), 777);
    // Changes after start-up must not send either. RecordingLiveOps would dereference the null
    // Player if it were asked to.
    p->Coins()->TryAdd(1);
    p->SetLevel(6);
    EXPECT_TRUE(_liveOps->Sent.empty());
    EXPECT_FALSE(_log.Contains("kinoaPlayerData"));
}

// The cases run in order on one running service, so each builds on the values left by those before
// it.
TEST_F(UserServiceStart, EachChangeSendsThePlayerStateOnceWithItsValues) {
    StoreRecord(DeviceRecord());
    _liveOps->Player = BackEnd(ProgressedBackEnd());
    auto service = Start();
    const auto p = Profile(*service);
    ASSERT_NE(p, nullptr);

    struct Case {
        const char* name;
        std::function<void()> change;
        // An exact count, which catches both a missing and a doubled send. Setting the same coins
        // or unlocking slot 7, which does not exist, expects zero, while setting the same tutorial
        // step again still expects one.
        std::size_t sends;
        std::vector<std::pair<std::string, json>> expected;  // JSON pointer, value in the last send
    };
    // Expected values follow from the running state: 5000000000 coins plus 5, a flock of 7 minus 2
    // giving 5 under the new limit of 20, and 60 total stars plus 3 giving 63. Moving a case can
    // change what later ones should expect.
    const std::vector<Case> cases = {
        {"coins", [&] { p->Coins()->TryAdd(5); }, 1,
         {{"/inventory/coins", 5000000005LL}, {"/inventory/coins_limit", -1}}},
        {"coins unchanged", [&] { p->Coins()->SetAmount(p->Coins()->GetAmount()); }, 0, {}},
        {"flock limit", [&] { p->Energy()->SetNewLimit(20); }, 1, {{"/flock/max_size", 20}, {"/flock/amount", 7}}},
        {"flock amount", [&] { p->Energy()->TrySubtract(2); }, 1, {{"/flock/amount", 5}, {"/flock/max_size", 20}}},
        {"total stars", [&] { p->TotalStars()->TryAdd(3); }, 1, {{"/progression/level_stars", 63}}},
        {"level stars", [&] { p->LevelStars()->SetAmount(61); }, 1, {{"/progression/bar_stars", 61}}},
        {"level", [&] { p->SetLevel(9); }, 1, {{"/progression/level", 9}}},
        {"played", [&] { p->TotalPlayedGames()->SetValue(6); }, 1, {{"/statistic/total_played_games", 6}}},
        {"won", [&] { p->WinGames()->SetValue(4); }, 1, {{"/statistic/win_games", 4}}},
        {"segment", [&] { p->SegmentNumber()->SetValue(3); }, 1, {{"/segment_number", 3}}},
        {"name", [&] { p->NameProperty()->SetValue("Bo"); }, 1, {{"/name", "Bo"}}},
        {"tutorial step", [&] { p->Tutorial()->SetStepId(13); }, 1, {{"/tutorial/step_id", 13}}},
        {"tutorial step again", [&] { p->Tutorial()->SetStepId(13); }, 1, {{"/tutorial/step_id", 13}}},
        {"unlock slot", [&] { p->BoosterSlotData()->UnlockSlot(1); }, 1,
         {{"/unlocked_booster_slots", 1},
          {"/boosters/booster_slots", json::parse(R"([{"Id":0,"IsOpen":true},{"Id":1,"IsOpen":true}])")}}},
        // Counts changes, not open slots.
        {"unlock open slot", [&] { p->BoosterSlotData()->UnlockSlot(0); }, 1, {{"/unlocked_booster_slots", 2}}},
        {"unknown slot", [&] { p->BoosterSlotData()->UnlockSlot(7); }, 0, {}},
        {"booster stack", [&] { p->BoosterItemData()->AddItem(3, 2); }, 1,
         {{"/inventory/booster_inventory", json::parse(R"([{"BoosterID":2,"Amount":4},{"BoosterID":3,"Amount":2}])")}}},
    };
    for (const auto& c : cases) {
        // Drops the sends made by the start-up or the previous case, so the count belongs to this
        // change.
        _liveOps->Sent.clear();
        c.change();
        // Stops the test on a wrong count, because later cases depend on this one. It also guards
        // the back() call below, as cases that expect no send list no values either.
        ASSERT_EQ(_liveOps->Sent.size(), c.sends) << c.name;
        for (const auto& [pointer, value] : c.expected)
            EXPECT_EQ(_liveOps->Sent.back().at(json::json_pointer(pointer)), value) << c.name << " " << pointer;
    }
}

// Start-up is held open by a slow answer, to check what callers may do meanwhile: the data can be
// read, but a flush must not store a half-finished profile.
TEST_F(UserServiceStart, TheStepWaitsForTheCompletionAndFlushWritesNothingBefore) {
    StoreRecord(DeviceRecord());
    _configs->FeatureDelayMs = 500;
    auto service = Create();
    auto step = service->InitializeAsync();
    // 400 of the 500 milliseconds have passed, so the step is still waiting.
    _loop.AdvanceTime(400);
    EXPECT_FALSE(step.IsCompleted());
    EXPECT_FALSE(service->IsInitialized());
    ASSERT_NE(service->GetData(), nullptr);  // answered from the moment it was read
    service->FlushUserData();
    EXPECT_EQ(_store->UserDataWrites, 0);

    // The total is now 550 milliseconds, past the delay, and the step can finish.
    _loop.AdvanceTime(150);
    ASSERT_TRUE(step.IsCompletedSuccessfully());
    EXPECT_TRUE(Profile(*service)->Tutorial()->IsFeatureActive());
    // The same call that wrote nothing before now writes once, so it is the completed start-up
    // that allows storing.
    service->FlushUserData();
    EXPECT_EQ(_store->UserDataWrites, 1);
}

// Whatever makes the completion fail, the stored record must remain as it was, so that a later
// start can try again from the same data.
TEST_F(UserServiceStart, ACompletionFailureFailsTheStepAndWritesNothing) {
    struct Case {
        const char* name;
        bool storedRecord;
        bool recordHasCoins;
        bool hasNewPlayerConfig;
        bool failFeature;
    };
    // The first case fails on the feature request alone. The second lacks its coins and the values
    // that would replace them. The third has no record and nothing to build one from; its
    // recordHasCoins value has no effect because the record is never stored.
    const Case cases[] = {
        {"app features fail", true, true, true, true},
        {"damaged record, no new-player values", true, false, false, false},
        {"new player, no new-player values", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored; without this the new-player case would find the
        // damaged record.
        std::filesystem::remove_all(Folder());
        auto record = DeviceRecord();
        if (!c.recordHasCoins) record["_profile"].erase("Coins");
        if (c.storedRecord) StoreRecord(record);
        const std::string before = c.storedRecord ? StorageTesting::ReadRaw(RecordFile()) : "";
        _configs->HasNewPlayerConfig = c.hasNewPlayerConfig;
        _configs->FailFeature = c.failFeature;
        _log.Clear();

        // Start is not used here, since it would report the expected fault as a failure.
        auto service = Create();
        auto step = service->InitializeAsync();
        _loop.AdvanceFrames(2);
        ASSERT_TRUE(step.IsFaulted());
        EXPECT_FALSE(service->IsInitialized());
        EXPECT_FALSE(_log.Errors().empty());
        // A failed start may leave no profile, or one without coins. Where there is a wallet, it
        // is changed on purpose, so that there is something a wrong write could store.
        if (const auto p = Profile(*service); p && p->Coins()) p->Coins()->TryAdd(10);
        service->FlushUserData();
        // Two seconds on the loop's clock give a delayed write the chance to happen before the
        // count is checked.
        _loop.AdvanceTime(2000);
        EXPECT_EQ(_store->UserDataWrites, 0);
        if (c.storedRecord) {
            // Compares the raw file text, so even a rewrite with equal values but different
            // formatting would be noticed.
            EXPECT_EQ(StorageTesting::ReadRaw(RecordFile()), before);
        }
    }
}

// A record without its coins is repaired and not discarded: the wallet starts at the configured
// 300, while the stored level 5 is kept.
TEST_F(UserServiceStart, ADamagedRecordStartsItsMissingWalletsFromTheNewPlayerValues) {
    auto record = DeviceRecord();
    record["_profile"].erase("Coins");
    StoreRecord(record);
    auto service = Start();
    const auto p = Profile(*service);
    EXPECT_EQ(p->Coins()->GetAmount(), 300);
    EXPECT_EQ(p->Level(), 5);
    // The new-player values are requested because a wallet is missing; with a complete record the
    // feature request is the only one.
    EXPECT_EQ(_configs->Requests, (std::vector<std::type_index>{NEW_PLAYER, APP_FEATURES}));
}
