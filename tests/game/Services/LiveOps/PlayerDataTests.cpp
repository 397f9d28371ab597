/*
 * Checks how PlayerData turns a back-end JSON state into an object and back. FromJson takes what
 * is usable and logs the rest, Init then fills the gaps, the nested interfaces read and write the
 * parts, and ToJson produces what is sent. Three tests feed literal JSON through that path; the
 * last one writes a state through the SDK made by the fixture and reads it back. Init has to run
 * before the parts of an incomplete state are used, since FromJson alone can leave a part null.
 */
#include <gtest/gtest.h>

#include "engine/Log/Log.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/LiveOps/PlayerData.h"
#include "tests/engine/Sdk/LiveOps/LiveOpsTestSupport.h"

using QuorvexGames::Ramfold::Services::LiveOps::IPlayerData;
using QuorvexGames::Ramfold::Services::LiveOps::PlayerData;
using nlohmann::json;

namespace {
// The values of level_stars (31) and bar_stars (2) differ, so a getter wired to the wrong one
// shows. The lifetime count of 5000000000 is above the 32-bit limit of 2147483647 and would not
// survive a narrower field.
const json FULL = json::parse(R"({
  "player_id": "p-1", "is_tester": true,
  "name": "Ann",
  "flock": {"sheep_bought": 4, "is_flock_full": true, "sheep_gained_energy": 9, "max_size": 20, "amount": 17,
            "lifetime_sheep": 5000000000},
  "inventory": {"coins": 1200, "coins_limit": 99999, "booster_inventory": [{"BoosterID": 1, "Amount": 3}]},
  "progression": {"level": 4, "level_stars": 31, "bar_stars": 2},
  "lifetime_games_played": 12,
  "unlocked_booster_slots": 2,
  "segment_number": 7,
  "statistic": {"total_played_games": 12, "win_games": 8},
  "boosters": {"booster_slots": [{"Id": 0, "IsOpen": true}, {"Id": 1, "IsOpen": false}]},
  "tutorial": {"step_id": 14}
})");
}  // namespace

TEST(PlayerData, JsonRoundTripKeepsEveryMemberUnderItsName) {
    const auto data = PlayerData::FromJson(FULL);
    EXPECT_EQ(data->PlayerId, "p-1");
    EXPECT_TRUE(data->IsTester);
    EXPECT_EQ(data->GetName(), "Ann");
    EXPECT_EQ(data->GetFlock()->GetLifetimeSheep(), 5000000000LL);
    EXPECT_EQ(data->GetInventory()->GetBoostersInventories(), (std::vector<IPlayerData::BoosterItem>{{1, 3}}));
    // "level_stars" is the total, "bar_stars" the current bar.
    EXPECT_EQ(data->GetProgression()->GetTotalStars(), 31);
    EXPECT_EQ(data->GetProgression()->GetLevelStars(), 2);
    EXPECT_EQ(data->GetStatisticData()->GetWinGames(), 8);
    EXPECT_EQ(data->GetBoosterData()->GetBoosterSlots().size(), 2U);
    EXPECT_EQ(data->GetTutorialData()->GetStepId(), 14);
    EXPECT_EQ(data->GetSegmentNumber(), 7);
    // Comparing whole documents also catches a member that gets dropped or renamed without a
    // getter check above, such as coins_limit. Init has not run, so nothing here comes from its
    // defaults.
    EXPECT_EQ(data->ToJson(), FULL);

    // Writes through the interfaces land in the same object that is sent.
    data->GetFlock()->SetAmount(3);
    data->GetProgression()->SetLevel(5);
    const json sent = data->ToJson();
    EXPECT_EQ(sent["flock"]["amount"], 3);
    EXPECT_EQ(sent["progression"]["level"], 5);
}

TEST(PlayerData, InitFillsOnlyMissingPartsWithTheirDefaults) {
    struct Case {
        const char* name;
        const char* received;
        std::int64_t level;
        std::int32_t step;
        std::size_t items;
        std::size_t slots;
    };
    // A missing or null progression must end at level 1 and missing lists must end empty. The last
    // row guards the other direction: level 7 and step 3 have to come through Init unchanged.
    const std::vector<Case> cases = {
        {"empty state", "{}", 1, 0, 0, 0},
        {"nulls", R"({"progression": null, "tutorial": null, "inventory": null, "boosters": null})", 1, 0, 0, 0},
        {"inventory without its list", R"({"inventory": {"coins": 5}})", 1, 0, 0, 0},
        {"boosters without slot list", R"({"boosters": {}})", 1, 0, 0, 0},
        {"parts kept as received", R"({"progression": {"level": 7}, "tutorial": {"step_id": 3},
            "inventory": {"booster_inventory": [{"BoosterID": 2, "Amount": 1}]},
            "boosters": {"booster_slots": [{"Id": 4, "IsOpen": true}]}})", 7, 3, 1, 1},
    };
    for (const auto& c : cases) {
        auto data = PlayerData::FromJson(json::parse(c.received));
        data->Init(false);
        ASSERT_TRUE(data->GetFlock() && data->GetInventory() && data->GetProgression() && data->GetStatisticData() &&
                    data->GetBoosterData() && data->GetTutorialData())
            << c.name;
        EXPECT_EQ(data->GetProgression()->GetLevel(), c.level) << c.name;
        EXPECT_EQ(data->GetProgression()->GetTotalStars(), 0) << c.name;
        EXPECT_EQ(data->GetProgression()->GetLevelStars(), 0) << c.name;
        EXPECT_EQ(data->GetTutorialData()->GetStepId(), c.step) << c.name;
        EXPECT_EQ(data->GetInventory()->GetBoostersInventories().size(), c.items) << c.name;
        EXPECT_EQ(data->GetBoosterData()->GetBoosterSlots().size(), c.slots) << c.name;
        const json sent = data->ToJson();
        // An empty list has to go out as [] and not as null, a difference the size of 0 checked
        // above cannot show.
        EXPECT_TRUE(sent["inventory"]["booster_inventory"].is_array()) << c.name;
        EXPECT_TRUE(sent["boosters"]["booster_slots"].is_array()) << c.name;
    }
    auto tester = PlayerData::FromJson(json::parse(R"({"is_tester": false})"));
    tester->Init(true);
    EXPECT_TRUE(tester->IsTester);
}

TEST(PlayerData, MembersOfTheWrongTypeAreLoggedByPathAndNotReceived) {
    Engine::Log::Capture capture;
    // Seven members are refused: name, flock, segment_number (3000000000 exceeds the 32-bit
    // maximum of 2147483647), coins, list entry 0, level (2.5 is not whole) and level_stars
    // (2^64-1 does not fit a signed 64-bit value). A step_id of -2 is a valid integer, so it
    // passes.
    const auto data = PlayerData::FromJson(json::parse(R"({
        "name": 5, "flock": 3, "segment_number": 3000000000,
        "inventory": {"coins": "lots", "coins_limit": 10, "booster_inventory": [7, {"BoosterID": 1, "Amount": 2}]},
        "progression": {"level": 2.5, "level_stars": 18446744073709551615},
        "tutorial": {"step_id": -2}
    })"));
    EXPECT_EQ(data->GetName(), "");
    EXPECT_EQ(data->GetFlock(), nullptr);
    EXPECT_EQ(data->GetSegmentNumber(), 0);
    EXPECT_EQ(data->GetInventory()->GetCoins(), 0);
    EXPECT_EQ(data->GetInventory()->GetCoinsLimit(), 10);
    EXPECT_EQ(data->GetInventory()->GetBoostersInventories(), (std::vector<IPlayerData::BoosterItem>{{1, 2}}));
    EXPECT_EQ(data->GetProgression()->GetLevel(), 1);
    EXPECT_EQ(data->GetProgression()->GetTotalStars(), 0);
    EXPECT_EQ(data->GetTutorialData()->GetStepId(), -2);
    EXPECT_EQ(capture.Errors().size(), 7U);
    // Each line names the member by its path; only usable members count as received.
    EXPECT_TRUE(capture.Contains("\"inventory.coins\""));
    EXPECT_TRUE(capture.Contains("\"inventory.booster_inventory[0]\""));
    // The booster list counts as not received although one of its entries survived. The last two
    // paths had no value to read: flock was a number, and bar_stars was absent from progression.
    for (const char* refused : {"name", "inventory.coins", "inventory.booster_inventory", "progression.level",
                                "progression.level_stars", "segment_number", "flock.amount", "progression.bar_stars"})
        EXPECT_FALSE(data->IsReceived(refused)) << refused;
    for (const char* usable : {"inventory.coins_limit", "tutorial.step_id"}) EXPECT_TRUE(data->IsReceived(usable)) << usable;

    // A root that is not an object still yields a PlayerData, with a null flock, instead of an
    // exception or a null pointer.
    const auto notAnObject = PlayerData::FromJson(json::array());
    EXPECT_EQ(notAnObject->GetFlock(), nullptr);
}

using PlayerDataBackendTest = LiveOpsTest::LiveOpsFixture;

TEST_F(PlayerDataBackendTest, ANewAccountsStateInitialisesAndSurvivesAWrite) {
    using namespace Engine::Sdk::LiveOps;
    auto sdk = MakeSdk();
    InitOk(*sdk);
    CreateActive(*sdk);
    auto received = Await<json>([&](auto cb) { sdk->GetPlayerState(cb); });
    ASSERT_TRUE(received && received->Ok);
    auto data = PlayerData::FromJson(received->Value);
    data->Init(false);
    data->GetInventory()->SetCoins(250);
    ASSERT_TRUE(Await<Done>([&](auto cb) { sdk->SendCustomEvent(CustomEvent("player_update"), data->ToJson(), cb); })->Ok);

    auto again = Await<json>([&](auto cb) { sdk->GetPlayerState(cb); });
    ASSERT_TRUE(again && again->Ok);
    // Equality needs the back end to have kept what ToJson sent, including the defaults from Init
    // and the 250 coins.
    EXPECT_EQ(again->Value, data->ToJson());
}
