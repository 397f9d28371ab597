/*
 * Checks how the player state and custom events travel from the service to the back end, and what
 * survives when they cannot. A test changes the state held by the service, asks for a write, and
 * steps the loop until the back end shows the result. During an outage the unsent state is kept in
 * the device store, which is how it also outlives a restart. The back end is read directly, so a
 * value counts as sent only once it is stored there.
 */
#include <gtest/gtest.h>

#include "engine/Log/Log.h"
#include "tests/game/Services/LiveOps/LiveOpsServiceFixture.h"

using namespace LiveOpsServiceTesting;
using Engine::Sdk::LiveOps::OfflineBehaviour;
using Engine::Sdk::LiveOps::Operation::SEND_CUSTOM_EVENT;
using QuorvexGames::Ramfold::Services::LiveOps::EventParameters;
using QuorvexGames::Ramfold::Services::LiveOps::KinoaManager;

namespace {
class LiveOpsPlayerStateTest : public LiveOpsServiceFixture {
protected:
    // -1 covers a missing state, an inventory that is absent or no object, and an inventory
    // without coins. The object check comes first because value() throws on anything else.
    std::int64_t BackendCoins() {
        const auto state = sdk->Backend().PlayerState(service->GetPlayerId());
        if (!state || !state->contains("inventory") || !(*state)["inventory"].is_object()) return -1;
        return (*state)["inventory"].value("coins", std::int64_t{-1});
    }
    // The SDK gives up on calls made while offline after its request time-out.
    void GoOffline() {
        // Must be set along with the flag: without it the calls might wait for the network instead
        // of failing, and there would be no failed send to test.
        sdk->SetOfflineBehaviour(OfflineBehaviour::FailAfterTimeout);
        internet->Available = false;
    }
};
}  // namespace

TEST_F(LiveOpsPlayerStateTest, WritesSendTheWholeCurrentState) {
    Launch();
    StartUp();
    const auto player = service->GetPlayer();
    player->GetInventory()->SetCoins(10);
    service->WritePlayerDataToBackend();
    player->GetInventory()->SetCoins(20);
    service->WritePlayerDataToBackend();
    // Waits for both sends; stopping after the first could read 10 instead of 20.
    ASSERT_TRUE(RunUntil([&] { return CustomEvents("player_update").size() == 2; }));
    EXPECT_EQ(BackendCoins(), 20);
    EXPECT_TRUE(CustomEvents("player_update")[0]["with_state"].get<bool>());
}

TEST_F(LiveOpsPlayerStateTest, WriteWithoutPlayerStateLogsAndSendsNothing) {
    Launch();
    Engine::Log::Capture capture;
    // No start has run, so there is no player state to send.
    service->WritePlayerDataToBackend();
    loop.AdvanceTime(1000);
    EXPECT_FALSE(capture.Errors().empty());
    EXPECT_TRUE(sdk->Backend().Events().empty());
}

TEST_F(LiveOpsPlayerStateTest, StateSentDuringAnOutageArrivesAfterIt) {
    Launch();
    StartUp();
    Engine::Log::Capture capture;
    GoOffline();
    service->GetPlayer()->GetInventory()->SetCoins(40);
    service->WritePlayerDataToBackend();
    service->GetPlayer()->GetInventory()->SetCoins(50);
    service->WritePlayerDataToBackend();
    // A minute goes well past the request time-out, so the sends have failed by now.
    loop.AdvanceTime(60000);
    EXPECT_TRUE(capture.Contains("The player state was not sent"));
    EXPECT_FALSE(capture.Contains("\"coins\""));  // the error names the failure, not the state
    EXPECT_EQ(BackendCoins(), -1);  // still the state of the new account

    // Only the newest state goes out once the network is back.
    service->GetPlayer()->GetInventory()->SetCoins(60);
    internet->Available = true;
    ASSERT_TRUE(RunUntil([&] { return BackendCoins() == 60; }));
    // Five more seconds give a stale send of 40 or 50 the chance to arrive; the single event below
    // shows that none does.
    loop.AdvanceTime(5000);
    EXPECT_EQ(CustomEvents("player_update").size(), 1U);
    // Null is the default passed in, so nothing is left on the device that a later start would
    // prefer to the back end's state.
    EXPECT_TRUE(device->ReadData<QuorvexGames::Ramfold::Services::DeviceData::JsonDocument>(
                          KinoaManager::_unsentPlayerStateKey, nullptr).is_null());
}

TEST_F(LiveOpsPlayerStateTest, NextStartKeepsProgressWhoseSendsFailed) {
    Launch();
    StartUp();
    service->GetPlayer()->GetProgression()->SetLevel(2);
    service->WritePlayerDataToBackend();
    // Level 2 has to reach the back end first, so the restart meets an older stored state there
    // and not an empty one.
    ASSERT_TRUE(RunUntil([&] { return CustomEvents("player_update").size() == 1; }));

    Engine::Log::Capture quiet;
    GoOffline();
    service->GetPlayer()->GetProgression()->SetLevel(5);
    service->WritePlayerDataToBackend();
    loop.AdvanceTime(30000);

    // Quit during the outage; the next start has the network again.
    internet->Available = true;
    // No frame is stepped between the network's return and the restart, so level 5 can come only
    // from what the device kept.
    Relaunch();
    StartUp();
    EXPECT_EQ(service->GetPlayer()->GetProgression()->GetLevel(), 5);
    EXPECT_EQ((*sdk->Backend().PlayerState(service->GetPlayerId()))["progression"]["level"], 5);

    // Once delivered, a later start takes the back end's state again.
    Relaunch();
    StartUp();
    EXPECT_EQ(service->GetPlayer()->GetProgression()->GetLevel(), 5);
}

TEST_F(LiveOpsPlayerStateTest, PublishedEventsCarryACopyOfTheirParameters) {
    Launch();
    StartUp();
    EventParameters data{{"stars_gained", 2}, {"level", 4}, {"won", true}, {"source", "End_Game"}};
    service->PublishEvent("progress", data);
    // Changed before the loop has run again, so an event that merely referred to the map would
    // arrive with level 99.
    data["level"] = 99;
    service->PublishEvent("tutorial_finished");
    // The later event is awaited, by which time the earlier one must have arrived too.
    ASSERT_TRUE(RunUntil([&] { return CustomEvents("tutorial_finished").size() == 1; }));
    const auto progress = CustomEvents("progress");
    ASSERT_EQ(progress.size(), 1U);
    EXPECT_EQ(progress[0]["parameters"],
              (nlohmann::json{{"stars_gained", 2}, {"level", 4}, {"won", true}, {"source", "End_Game"}}));
    EXPECT_FALSE(progress[0]["with_state"].get<bool>());
    EXPECT_TRUE(CustomEvents("tutorial_finished")[0]["parameters"].empty());
}

TEST_F(LiveOpsPlayerStateTest, DeleteUserRemovesTheBackEndPlayer) {
    Launch();
    StartUp();
    const auto id = service->GetPlayerId();
    service->DeleteUser();
    // The id was read before the deletion, since the service may no longer know it afterwards.
    ASSERT_TRUE(RunUntil([&] { return !sdk->Backend().HasPlayer(id); }));
}

TEST_F(LiveOpsPlayerStateTest, ARefusedMemberIsNotWrittenBackAsItsDefaultBySessionStarts) {
    Launch();
    StartUp();
    const std::string id = service->GetPlayerId();
    std::string error;
    // The coins are a string where a number belongs. The flock is valid, so the test can tell one
    // refused member from a wholly refused state.
    ASSERT_TRUE(sdk->Backend().StorePlayerState(
        id, nlohmann::json::parse(R"({"inventory":{"coins":"lots"},"flock":{"max_size":15,"amount":4}})"), error))
        << error;

    // Two starts, nothing restored in between: the value must still be the back end's own.
    Engine::Log::Capture capture;
    // The second start matters: had the first one sent its default coins back, the text would
    // already be overwritten.
    for (int start = 0; start < 2; ++start) {
        Relaunch();
        StartUp();
        EXPECT_FALSE(service->GetPlayer()->IsReceived("inventory.coins"));
        EXPECT_TRUE(service->GetPlayer()->IsReceived("flock.amount"));
        EXPECT_EQ((*sdk->Backend().PlayerState(id))["inventory"]["coins"], "lots");
    }
    std::size_t lines = 0;
    // Counts the error lines that name the refused member; other errors do not affect the sum.
    for (const auto& line : capture.Errors()) lines += line.find("\"inventory.coins\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2U);  // once per start, not again for the session's echo
}
