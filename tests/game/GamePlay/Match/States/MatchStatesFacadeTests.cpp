/*
 * Raises game-flow events by hand on a recording provider and checks how a match reacts: which
 * states it enters, how long it waits between them, and what it draws, clears and shows. Events go
 * in through the provider's bus, the manual clock moves the waits on, and the results are read
 * from the match service, the state journal and the popup journal. A match is opened by search,
 * joins, start, preparation and a first move, in that order, before moves or an end are tested.
 * Delays have to be set after that first move, because a player switch uses them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CoreUtilities/TimeUtils.h"
#include "tests/game/GamePlay/Match/MatchWorld.h"

namespace {

using namespace MatchFakes;
using Data::MatchState;

class MatchStatesFacadeTest : public ::testing::Test, public MatchWorld {};

Data::GameOverData Result(bool isWinner, bool isLeave) {
    Data::GameOverData data;
    data.IsWinner = isWinner;
    data.IsLeave = isLeave;
    return data;
}

// Uses the game's own conversion from seconds, so the clock is advanced by the same rounded number
// of milliseconds that this routine gives.
int WholeMs(float seconds) { return QuorvexGames::Ramfold::CoreUtilities::TimeUtils::ToMilliseconds(seconds); }

// Three sheep, a pair and a single one, against one in the bot's picture, so a count taken from
// the wrong field shows up.
constexpr const char* USER_FIELD =
    "SS.\n"
    "...\n"
    "..S\n";
constexpr const char* BOT_FIELD =
    "S..\n"
    "...\n"
    "...\n";

TEST_F(MatchStatesFacadeTest, FlowEventsDriveTheServiceAndTheStatesOfAMatch) {
    // The counters and subscriptions have to exist before the first event, since the search itself
    // already resets and creates fields.
    int resets = 0, creates = 0, draws = 0;
    auto r = service->ResetFields().Subscribe([&] { ++resets; });
    auto c = service->CreateFields().Subscribe([&] { ++creates; });
    auto d = service->DrawField().Subscribe([&] { ++draws; });
    std::vector<std::string> firstPlayers;
    auto f = service->StartPrepareGame().Subscribe([&](const std::string& id) { firstPlayers.push_back(id); });

    Provider()->Raise<GameFlow::StartSearch>();
    // The whole journal is compared, so the order counts too: the game data is applied before the
    // user joins.
    EXPECT_EQ(Provider()->calls, (std::vector<std::string>{"ApplyGameData", "Join " + USER}));
    EXPECT_EQ(service->GameState().Value(), MatchState::PreGame);
    EXPECT_TRUE(service->Paused().Value());
    EXPECT_EQ(resets + creates, 2);

    Provider()->Raise<GameFlow::PlayerJoined>(RamfoldTests::MakeField(USER_FIELD, USER));
    // The second picture has another shape on purpose. The board size follows the field that
    // joined last and is width first: four columns and two rows give {4, 2}.
    Provider()->Raise<GameFlow::PlayerJoined>(RamfoldTests::MakeField("S...\n....\n", BOT));
    EXPECT_EQ(service->FieldDatas().size(), 2u);
    EXPECT_EQ(service->BoardSize(), (Data::Vector2{4, 2}));

    Provider()->Raise<GameFlow::MatchStart>();
    EXPECT_TRUE(service->IsGameStarted());
    EXPECT_EQ(draws, 2) << "both field views are drawn";
    EXPECT_EQ(service->MaxSheeps().Value(), 3);
    // The active field is the one being shot at, not the one of the player to move, so the bot's
    // field is active here.
    EXPECT_EQ(service->GetActiveField()->UserId, BOT);

    Provider()->Raise<GameFlow::SetPlayer>(BOT);
    Provider()->Raise<GameFlow::PrepareStart>(15);
    // The id comes from SetPlayer and is published when preparation starts; the 15 of PrepareStart
    // becomes the time left.
    EXPECT_EQ(firstPlayers, (std::vector<std::string>{BOT}));
    EXPECT_EQ(service->MoveTimeLeft().Value(), 15);
    Provider()->Raise<GameFlow::PrepareGame>();
    EXPECT_EQ(Provider()->calls.back(), "StartGame");
    EXPECT_TRUE(service->Paused().Value()) << "the callout blocks input";

    // The bot was chosen, so its first move is an extra move of the same player.
    Provider()->Raise<GameFlow::PlayerMove>(BOT, 15);
    EXPECT_FALSE(service->Paused().Value());
    EXPECT_EQ(service->GetActiveField()->UserId, USER);
    Provider()->Raise<GameFlow::PlayerMove>(USER, 15);
    // With the delays at zero a change of player still waits 400 ms, and the field changes after
    // that wait.
    loop.AdvanceTime(400);
    EXPECT_EQ(service->GetActiveField()->UserId, BOT);
    EXPECT_EQ(service->MoveIndex().Value(), 2);
    EXPECT_TRUE(service->IsGameStarted());

    // Both moves pass through Switch. The first ends in ExtraMove because SetPlayer had already
    // made the bot the active player; the second ends in Move because the player changed from bot
    // to user.
    EXPECT_EQ(states, (std::vector<MatchState>{MatchState::PreGame, MatchState::Match, MatchState::ShowCallout,
                                               MatchState::Switch, MatchState::ExtraMove, MatchState::Switch,
                                               MatchState::Move}));
}

TEST_F(MatchStatesFacadeTest, SwitchWaitIsTheAnimationSumExceptForAPlainExtraMove) {
    struct Case {
        const char* name;
        std::string mover;  // the user is active before the move
        float hit, transition, emotion, booster;
        int expectedMs;
        MatchState state;
    };
    // The wait is hit + transition + emotion + booster plus a fixed 400 ms. The last row gives 250
    // + 500 + 125 + 400 = 1275, the booster row 300 + 200 + 100 + 500 + 400 = 1500. An extra move
    // without a booster drops the whole sum, fixed part included, and waits 0.
    const std::vector<Case> cases = {
        {"every delay 0, other player", BOT, 0, 0, 0, 0, 400, MatchState::Move},
        {"plain hit, same player", USER, 0.3F, 0.2F, 0.1F, 0, 0, MatchState::ExtraMove},
        {"booster hit, same player", USER, 0.3F, 0.2F, 0.1F, 0.5F, 1500, MatchState::ExtraMove},
        {"other player, every term", BOT, 0.25F, 0.5F, 0.125F, 0, 1275, MatchState::Move},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayUntilFirstMove(USER_FIELD, BOT_FIELD, USER);
        Provider()->Raise<GameFlow::PlayerMove>(USER, 10);  // the first move: the user, at once
        ASSERT_EQ(service->GameState().Value(), MatchState::ExtraMove);
        // Set after the first move, which would otherwise use these values up itself.
        times->HitAnimationsDelay = c.hit;
        times->TransitionDelay = c.transition;
        times->EmotionAnimationsDelay = c.emotion;
        boosters->ActiveBoosterDuration = c.booster;
        // The index is compared with its value before the move, so the check does not depend on
        // how many moves came earlier.
        const int movesBefore = service->MoveIndex().Value();

        Provider()->Raise<GameFlow::PlayerMove>(c.mover, 7);
        EXPECT_EQ(times->SwitchPlayerTimeInMilliSeconds, c.expectedMs);
        if (c.expectedMs > 0) {
            EXPECT_EQ(service->GameState().Value(), MatchState::Switch);
            EXPECT_EQ(service->GetActiveField()->UserId, BOT) << "the field changes only after the wait";
            // Stops one millisecond short and then adds it: at 399 of 400 ms the state is still
            // Switch, at 400 it has changed.
            loop.AdvanceTime(c.expectedMs - 1);
            EXPECT_EQ(service->GameState().Value(), MatchState::Switch);
            loop.AdvanceTime(1);
        }
        EXPECT_EQ(service->GameState().Value(), c.state);
        EXPECT_EQ(service->ActivePlayerId(), c.mover);
        EXPECT_EQ(service->GetActiveField()->UserId, c.mover == USER ? BOT : USER);
        EXPECT_EQ(service->MoveTimeLeft().Value(), 7);
        EXPECT_EQ(service->MoveIndex().Value(), movesBefore + 1);
        // The switch clears the hit, emotion and booster delays, so one move's animations do not
        // lengthen the next wait. The transition delay is not among them and is reset by hand
        // below.
        EXPECT_EQ(times->HitAnimationsDelay + times->EmotionAnimationsDelay + boosters->ActiveBoosterDuration, 0.0F);
        times->TransitionDelay = 0;
        // A leave ends the match without a wait, so the next case can open a new match on the same
        // service.
        Provider()->Raise<GameFlow::MatchEnded>(Result(false, true));
        loop.AdvanceTime(100);
    }
}

TEST_F(MatchStatesFacadeTest, MatchEndsAtOnceOnLeaveAfterTheSumWhenLostAndAfterTheCalloutWhenWon) {
    GameOverPopup popup;
    ui->gameOver = &popup;
    struct Case {
        const char* name;
        bool isLeave, isWinner;
        int msToEnded;
        int slack;  // frames of the callout's zero-length first wait
    };
    // Sum: 0.1 + 0.2 + 0.4 = 700 ms; the won callout adds 50 + 60 and the 2000 ms coins.
    const std::vector<Case> cases = {
        {"left", true, false, 0, 0},
        {"lost", false, false, 700, 0},
        {"won", false, true, 700 + 50 + 60 + 2000, 100},
    };
    // These two lengths are in milliseconds, while the delays set below are in seconds.
    times->PlayerCallOutAnimationLength = 50;
    times->CalloutFieldChangeAnimationLength = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayUntilFirstMove(USER_FIELD, BOT_FIELD);
        Provider()->Raise<GameFlow::PlayerMove>(USER, 10);
        // Set after the move, whose switch would clear the hit delay. The 0.4 s left in the sum is
        // the fixed part of the wait.
        times->HitAnimationsDelay = 0.1F;
        times->TransitionDelay = 0.2F;
        // No match here has 99 fields, so the 0 expected below also proves that the popup callback
        // ran.
        std::size_t fieldsWhenShown = 99;
        ui->onShowPopup = [&] { fieldsWhenShown = service->FieldDatas().size(); };
        ui->popups.clear();
        int calloutStarts = 0;
        auto sub = service->StartEndGameCallout().Subscribe([&] { ++calloutStarts; });

        Provider()->Raise<GameFlow::MatchEnded>(Result(c.isWinner, c.isLeave));
        EXPECT_TRUE(service->GameOverData().WasStartCalloutShown);
        EXPECT_TRUE(service->Paused().Value());
        if (c.msToEnded > 0) {
            loop.AdvanceTime(c.msToEnded - 1);
            EXPECT_NE(service->GameState().Value(), MatchState::Ended);
            // The won case gets 100 ms more than its sum of 2810, because its first wait costs
            // some frames even with a length of zero.
            loop.AdvanceTime(1 + c.slack);
        }
        EXPECT_EQ(service->GameState().Value(), MatchState::Ended);
        EXPECT_EQ(calloutStarts, c.isWinner ? 1 : 0);
        EXPECT_FALSE(service->IsGameStarted());
        EXPECT_TRUE(service->FieldDatas().empty());
        EXPECT_EQ(Provider()->calls.back(), "ClearGameData");

        // The popup waits for the transition and the last field animation.
        if (c.slack == 0) {
            // With slack the clock is already past the moment the match ended, so the popup's
            // absence is checked just for the cases timed to the millisecond.
            EXPECT_TRUE(ui->popups.empty());
        }
        // 17 ms is a little more than one frame of 1000 / 60 ms, enough for the frame in which the
        // wait ends.
        loop.AdvanceTime(WholeMs(times->TransitionDelay + times->HitAnimationsDelay) + 17);
        EXPECT_EQ(ui->popups, (std::vector<std::string>{"Not_Set"}));
        EXPECT_EQ(fieldsWhenShown, 0u);
        // The callback refers to a local of this loop pass and has to be removed before that local
        // goes away.
        ui->onShowPopup = nullptr;
    }
}

TEST_F(MatchStatesFacadeTest, StartCalloutFlagBelongsToEachMatch) {
    PlayUntilFirstMove(USER_FIELD, BOT_FIELD);
    Provider()->Raise<GameFlow::MatchEnded>(Result(false, true));
    EXPECT_TRUE(service->GameOverData().WasStartCalloutShown);

    // The next match ends before its callout.
    Provider()->Raise<GameFlow::StartSearch>();
    // No MatchStart or PrepareGame came in between, so the flag can be true here only if it was
    // carried over from the match before.
    Provider()->Raise<GameFlow::MatchEnded>(Result(false, true));
    EXPECT_FALSE(service->GameOverData().WasStartCalloutShown);
}

TEST_F(MatchStatesFacadeTest, CancelledSearchTutorialEventsAndPauseEvents) {
    Provider()->Raise<GameFlow::StartSearch>();
    // Subscribed after the search began, so the one reset expected below belongs to the
    // cancellation.
    int resets = 0;
    auto r = service->ResetFields().Subscribe([&] { ++resets; });
    Provider()->Raise<GameFlow::SearchCancelled>();
    EXPECT_EQ(service->GameState().Value(), MatchState::None);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Provider()->calls.back(), "ClearGameData");

    PlayUntilFirstMove(USER_FIELD, BOT_FIELD);
    int draws = 0;
    auto d = service->DrawField().Subscribe([&] { ++draws; });
    Provider()->Raise<GameFlow::StartMoveTutorial>(USER, 10);
    EXPECT_EQ(draws, 0) << "no redraw before the first move";
    // The first tutorial move opened the match on a field already drawn. This second one redraws,
    // and both count in the move index.
    Provider()->Raise<GameFlow::StartMoveTutorial>(USER, 10);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(service->MoveIndex().Value(), 2);
    EXPECT_EQ(service->GameState().Value(), MatchState::ExtraMove);

    service->StartTimer(10);
    Provider()->Raise<GameFlow::MatchPaused>();
    EXPECT_EQ(service->GameState().Value(), MatchState::Pause);
    // Three seconds would take the countdown from 10 to 7; it stays at 10 because the Pause state
    // holds it.
    loop.AdvanceTime(3000);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 10);
    Provider()->Raise<GameFlow::PrepareStartFinished>();
    EXPECT_EQ(service->GameState().Value(), MatchState::Pause);
}

TEST_F(MatchStatesFacadeTest, FollowsANewProviderAndLeavesTheReplacedOne) {
    // Holding the replaced provider lets the test raise an event on it after the switch and see
    // that nobody listens.
    auto old = Provider();
    bus->Fire(Signals::GameplayFlowSwitchSignal(Signals::GameplayFlowProviderType::Local));
    ASSERT_NE(Provider(), old);
    old->Raise<GameFlow::StartSearch>();
    EXPECT_EQ(service->GameState().Value(), MatchState::None);
    EXPECT_EQ(old->EventBus().Count(), 0u);
    Provider()->Raise<GameFlow::StartSearch>();
    EXPECT_EQ(service->GameState().Value(), MatchState::PreGame);
}

TEST_F(MatchStatesFacadeTest, DisposedOwnersCancelTheirWaits) {
    GameOverPopup popup;
    ui->gameOver = &popup;
    PlayUntilFirstMove(USER_FIELD, BOT_FIELD);
    Provider()->Raise<GameFlow::PlayerMove>(BOT, 10);  // waits 400 ms
    // Disposed in the middle of the 400 ms wait, so the move never completes: the state stays
    // Switch and the user stays the active player.
    facade->Dispose();
    loop.AdvanceTime(1000);
    EXPECT_EQ(service->GameState().Value(), MatchState::Switch);
    EXPECT_EQ(service->ActivePlayerId(), USER);

    times->TransitionDelay = 0.5F;
    // The state is set directly because the facade no longer passes events on. Entering Ended
    // starts the popup's wait, which disposing the machine cancels.
    machine->SetState(MatchState::Ended);
    machine->Dispose();
    loop.AdvanceTime(1000);
    EXPECT_TRUE(ui->popups.empty());
}

}  // namespace
