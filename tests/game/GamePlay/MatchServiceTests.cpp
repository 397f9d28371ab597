/*
 * Calls the match service directly, without the state machine, and checks what it sends to the
 * game flow, how it keeps its field copies and counters, and how its countdown and end callout run
 * on the manual clock. Tests that need a running match join two fields first, which leaves the
 * bot's field active, then set the active player and state themselves. Shot results are passed in
 * as the flow would report them, and their effects are read from the observable values, the raised
 * events and the recording collaborators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"
#include "tests/game/GamePlay/MatchFakes.h"

namespace {

using namespace MatchFakes;
using Data::MatchPauseReason;
using Data::Vector2;
using ProviderType = Signals::GameplayFlowProviderType;

// The test framework builds a new object for every test, so journals, clock and service start
// fresh each time.
class MatchServiceTest : public ::testing::Test, public MatchFixture {};

// Coordinates are row first in these tests: the sheep are at {0, 0}, {0, 1} and {2, 0}.
constexpr const char* USER_FIELD =
    "SS.\n"
    "...\n"
    "S..\n";
// Shows no sheep, just one tile at {1, 0} that has been shot already. Opponent counts above 0 in
// the tests therefore do not come from this picture.
constexpr const char* BOT_FIELD =
    "...\n"
    "x..\n"
    "...\n";

TEST_F(MatchServiceTest, StartsTheTutorialOrLocalFlowAndReplacesTheProviderOnEverySwitch) {
    auto tutorial = users->Profile()->Tutorial();
    // The tutorial flow needs the feature switched on and the tutorial in progress; a later test
    // shows that losing the first or lacking the second gives the local flow.
    tutorial->SetIsFeatureActive(true);
    tutorial->SetIsInProgress(true);
    tutorial->SetTutorialMaxStepId(3);
    int changed = 0;
    // Subscribed before initialization, so the 0 below shows that the first provider raised no
    // change.
    auto onChanged = service->GameFlowProviderChanged().Subscribe([&] { ++changed; });

    auto start = service->InitializeAsync();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    ASSERT_EQ(factory->created.size(), 1u);
    EXPECT_EQ(Provider()->type, ProviderType::Tutorial);
    EXPECT_EQ(changed, 0) << "the first provider replaces nothing";

    bus->Fire(Signals::GameplayFlowSwitchSignal(ProviderType::Local));
    ASSERT_EQ(factory->created.size(), 2u);
    EXPECT_EQ(factory->created[0]->disposed, 1);
    EXPECT_EQ(Provider()->type, ProviderType::Local);
    EXPECT_EQ(service->FlowProvider(), Provider());
    EXPECT_EQ(changed, 1);

    // Any value but the tutorial's is the local flow.
    service->SetFlowProvider(static_cast<ProviderType>(7));
    // The fake stores the type it was asked for, so the service itself turned 7 into Local. The
    // change count also rises although Local replaced Local: setting a provider replaces it even
    // by one of the same kind.
    EXPECT_EQ(Provider()->type, ProviderType::Local);
    EXPECT_EQ(changed, 2);
}

// Gives the real tutorial flow, as the game's factory does while the tutorial match is playable.
class TutorialFactory final : public GamePlay::IGameFlowProviderFactory {
public:
    std::shared_ptr<GameFlow::IGameFlowProvider> Create(ProviderType type) override {
        ++created;
        if (type == ProviderType::Tutorial) {
            // The six collaborators are null because the test looks at the type of this object and
            // does not play a match with it.
            return std::make_shared<GameFlow::TutorialGameFlowProvider>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                        nullptr);
        }
        return std::make_shared<RecordingFlowProvider>(type);
    }
    int created = 0;
};

TEST_F(MatchServiceTest, TheFlowIsChosenAgainWhenTheTutorialStartedAfterTheMatchService) {
    auto tutorial = users->Profile()->Tutorial();
    tutorial->SetIsFeatureActive(true);
    tutorial->SetTutorialMaxStepId(14);
    auto providers = std::make_shared<TutorialFactory>();
    // A second service is needed because the fixture's own one is tied to the recording factory.
    GamePlay::MatchService match(users, internet, providers, bus, times, levels, liveOps);
    auto start = match.InitializeAsync();  // the tutorial has not started yet
    // The cast gives null for a recording provider, so this tells the two kinds apart without
    // asking the service.
    const auto isTutorial = [&] {
        return dynamic_cast<GameFlow::TutorialGameFlowProvider*>(match.FlowProvider().get()) != nullptr;
    };
    EXPECT_FALSE(isTutorial());

    tutorial->SetIsInProgress(true);
    match.ChooseFlowProvider();
    EXPECT_TRUE(isTutorial());
    match.ChooseFlowProvider();  // the right kind is kept
    // One provider from initialization and one from the first choice; the repeated choice made
    // none.
    EXPECT_EQ(providers->created, 2);

    // The tutorial ended or was switched off: an ordinary match.
    tutorial->SetIsFeatureActive(false);
    match.ChooseFlowProvider();
    EXPECT_FALSE(isTutorial());
    EXPECT_EQ(providers->created, 3);
}

TEST_F(MatchServiceTest, StartJoinsTheUserAndStopClearsTheMatch) {
    JoinFields(USER_FIELD, BOT_FIELD);
    EXPECT_EQ(service->UserId(), USER);
    EXPECT_EQ(Provider()->calls, (std::vector<std::string>{"ApplyGameData", "Join " + USER}));
    // A value other than 0, so the reset by Stop can be seen.
    service->MoveIndex().SetValue(4);

    service->Stop();
    EXPECT_EQ(Provider()->calls.back(), "ClearGameData");
    EXPECT_TRUE(service->FieldDatas().empty());
    EXPECT_EQ(service->MoveIndex().Value(), 0);
    EXPECT_TRUE(service->ActivePlayerId().empty());
}

TEST_F(MatchServiceTest, UserShotsSendOnlyUnshotTilesOfTheActiveField) {
    JoinFields(USER_FIELD, BOT_FIELD);
    // A tap is sent when the user is the active player and the state accepts moves, so both are
    // set here and then changed one at a time after the loop.
    service->SetActivePlayerId(USER);
    service->GameState().SetValue(QuorvexGames::Ramfold::GamePlay::Data::MatchState::Move);
    struct Case {
        const char* name;
        std::vector<Vector2> tapped;
        bool boosted;
        int timeLeft;
        bool sent;
        std::vector<Vector2> expected;
    };
    // Tiles already shot or outside the field are filtered out, and the shot goes out if at least
    // one is left. The booster over {0, 0}, {1, 0}, {2, 0} loses {1, 0}, the missed tile, and {2,
    // 3} falls outside three columns. A time left of 0 blocks the tap, but -1, a stopped
    // countdown, does not.
    const std::vector<Case> cases = {
        {"plain tap", {{0, 1}}, false, 10, true, {{0, 1}}},
        {"already shot tile", {{1, 0}}, false, 10, false, {}},
        {"no time left", {{0, 1}}, false, 0, false, {}},
        {"stopped countdown does not block", {{0, 1}}, false, -1, true, {{0, 1}}},
        {"booster over two empty and one missed", {{0, 0}, {1, 0}, {2, 0}}, true, 10, true, {{0, 0}, {2, 0}}},
        {"booster partly outside the field", {{2, 2}, {2, 3}}, true, 10, true, {{2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Provider()->shots.clear();
        service->MoveTimeLeft().SetValue(c.timeLeft);
        EXPECT_EQ(service->HitTiles(c.tapped, c.boosted), c.sent);
        if (!c.sent) {
            EXPECT_TRUE(Provider()->shots.empty());
            // Nothing was sent, so there is no first shot to look at.
            continue;
        }
        ASSERT_EQ(Provider()->shots.size(), 1u);
        EXPECT_EQ(Provider()->shots[0].playerId, BOT) << "the owner of the field shot at";
        EXPECT_EQ(Provider()->shots[0].coordinates, c.expected);
        EXPECT_EQ(Provider()->shots[0].isBoosted, c.boosted);
    }
    // Between moves and during the bot's move a tap sends nothing.
    Provider()->shots.clear();
    // Time is left, so the refusals that follow come from the state and from the active player.
    service->MoveTimeLeft().SetValue(10);
    service->GameState().SetValue(QuorvexGames::Ramfold::GamePlay::Data::MatchState::Switch);
    EXPECT_FALSE(service->HitTiles({{0, 1}}, false));
    service->GameState().SetValue(QuorvexGames::Ramfold::GamePlay::Data::MatchState::Move);
    service->SetActivePlayerId(BOT);
    EXPECT_FALSE(service->HitTiles({{0, 1}}, false));
    EXPECT_TRUE(Provider()->shots.empty());
    // The scripted match pauses its clock between its lessons; the user's taps still reach it.
    service->SetActivePlayerId(USER);
    service->GameState().SetValue(QuorvexGames::Ramfold::GamePlay::Data::MatchState::Pause);
    EXPECT_TRUE(service->HitTiles({{0, 1}}, false));
    EXPECT_EQ(Provider()->shots.size(), 1u);
    // One usable tile is enough: {5, 5} is outside but {0, 2} is free. In the next check {1, 0}
    // was shot already and {-1, 0} is outside, so nothing remains.
    EXPECT_TRUE(service->CheckTilesIsEligibleForHit({{5, 5}, {0, 2}}));
    EXPECT_FALSE(service->CheckTilesIsEligibleForHit({{1, 0}, {-1, 0}}));
}

TEST_F(MatchServiceTest, ShotResultsUpdateTheCopiesCountersAndReportEverySheepFoundSoFar) {
    // The bot's sheep are drawn in one row here, so that the reveal below takes the opponent's
    // count from 3 to 0.
    JoinFields(USER_FIELD, "SSS\n...\n...\n");
    service->SetActivePlayerId(USER);
    int draws = 0;
    auto onDraw = service->DrawField().Subscribe([&] { ++draws; });
    const auto result = [](std::vector<GameFlow::ShotResultTile> tiles) {
        return GameFlow::ShotResult(BOT, std::move(tiles));
    };

    // The user finds a line of three (reported twice for the shot tile), then misses.
    service->TileHitReceived(result({{{0, 0}, Data::NewTileType<Data::TileRevealedType>(), false},
                                     {{0, 1}, Data::NewTileType<Data::TileRevealedType>(), false},
                                     {{0, 2}, Data::NewTileType<Data::TileRevealedType>(), false},
                                     {{0, 0}, Data::NewTileType<Data::TileRevealedType>(), false}}));
    // Four entries but three different tiles: the repeated {0, 0} is neither reported nor counted
    // twice.
    EXPECT_EQ(Published("hit_sheep"), 3);
    EXPECT_EQ(service->OpponentSheeps().Value(), 0);
    const auto miss = Data::NewTileType<Data::TileMissType>();
    // {9, 9} lies outside the field. It is logged and skipped, while the valid entry beside it is
    // still applied.
    service->TileHitReceived(result({{{2, 2}, miss, true}, {{9, 9}, miss, false}}));
    EXPECT_EQ(Published("hit_sheep"), 6) << "a miss reports the earlier sheep again";
    // Tiles are stored row by row, so {2, 2} on three columns is index 2 * 3 + 2 = 8.
    EXPECT_EQ(service->GetActiveField()->Tiles[8]->TileType, miss) << "the entry's own state object";
    EXPECT_TRUE(service->GetActiveField()->Tiles[8]->IsBoosted);
    EXPECT_TRUE(log.Contains("Need to check this!!!"));
    // One redraw for each result, however many tiles it holds: six entries came in two results.
    EXPECT_EQ(draws, 2);

    // The bot finds the user's first sheep.
    service->SetActivePlayerId(BOT);
    // Makes the user's field the active one. The helper still puts the bot's id into the result,
    // yet the user's count falls, so the turn set here decides which copy is updated.
    service->SetNextField(BOT);
    service->TileHitReceived(result({{{2, 0}, Data::NewTileType<Data::TileHitType>(), false}}));
    EXPECT_EQ(Published("lost_sheep"), 1);
    // The maximum stays at 3 while the current count drops to 2, so the two can be shown as "2 of
    // 3".
    EXPECT_EQ(service->OwnSheeps().Value(), 2);
    EXPECT_EQ(service->MaxSheeps().Value(), 3);
}

TEST_F(MatchServiceTest, FirstPlayerOfAMatchRaisesNoChangeAndLaterChangesDo) {
    JoinFields(USER_FIELD, BOT_FIELD);
    std::vector<std::string> changes;
    auto onChange = service->ActivePlayerChanged().Subscribe([&](const std::string& id) { changes.push_back(id); });

    // The active player was empty before this call, so it names the starter and raises no change.
    service->SetActivePlayerId(BOT);
    EXPECT_FALSE(service->DidUserStart());
    service->SetActivePlayerId(USER);
    // The same player again is not a change and raises nothing.
    service->SetActivePlayerId(USER);
    // Stop empties the active player, so the next call names a starter again. The list therefore
    // holds the user from the first match and the bot from the second.
    service->Stop();
    service->SetActivePlayerId(USER);
    EXPECT_TRUE(service->DidUserStart());
    service->SetActivePlayerId(BOT);
    EXPECT_EQ(changes, (std::vector<std::string>{USER, BOT}));
}

TEST_F(MatchServiceTest, CreatePropertiesNeedsBothFields) {
    auto start = service->InitializeAsync();
    service->Start();
    service->FieldDatas().push_back(RamfoldTests::MakeField(USER_FIELD, USER));
    service->CreateProperties();
    // With one field joined the call leaves the counters untouched, so the order of the two joins
    // does not matter to the caller.
    EXPECT_EQ(service->MaxSheeps().Value(), 0);
    service->FieldDatas().push_back(RamfoldTests::MakeField(BOT_FIELD, BOT));
    service->CreateProperties();
    EXPECT_EQ(service->MaxSheeps().Value(), 3);
    // The bot's picture shows no sheep and the flow gives no total for it, so the user's 3 is
    // used.
    EXPECT_EQ(service->OpponentSheeps().Value(), 3);
}

// A fixed board may hold fewer sheep than the user's field: each counter starts from its own side.
TEST_F(MatchServiceTest, EachCounterCountsItsOwnFieldsSheep) {
    JoinFields("SSS\nSSS\n...\n", BOT_FIELD);
    // The flow's totals take precedence: the bot's picture shows no sheep, yet its counter starts
    // at 4.
    Provider()->sheepTotals = {{BOT, 4}, {USER, 6}};
    service->CreateProperties();
    EXPECT_EQ(service->MaxSheeps().Value(), 6);
    EXPECT_EQ(service->OwnSheeps().Value(), 6);
    EXPECT_EQ(service->OpponentMaxSheeps().Value(), 4);
    EXPECT_EQ(service->OpponentSheeps().Value(), 4);

    // The user finds the bot's sheep: the last one leaves 0 of 4, not 2 of 6.
    service->SetActivePlayerId(USER);
    // A hit on a single tile takes one sheep off the opponent's count, from 4 to 3.
    service->TileHitReceived(GameFlow::ShotResult(BOT, {{{2, 0}, Data::NewTileType<Data::TileHitType>(), false}}));
    EXPECT_EQ(service->OpponentSheeps().Value(), 3);
    // Three newly revealed tiles take three off together, from 3 to 0, and the user's own count is
    // left alone.
    service->TileHitReceived(GameFlow::ShotResult(BOT, {{{0, 0}, Data::NewTileType<Data::TileRevealedType>(), false},
                                                       {{0, 1}, Data::NewTileType<Data::TileRevealedType>(), false},
                                                       {{0, 2}, Data::NewTileType<Data::TileRevealedType>(), false}}));
    EXPECT_EQ(service->OpponentSheeps().Value(), 0);
    EXPECT_EQ(service->OwnSheeps().Value(), 6);

    // A flow that cannot tell the opponent's count: it is taken to mirror the user's.
    Provider()->sheepTotals.clear();
    // Calling it again recomputes the counters from the start, which undoes the count of 0 reached
    // above.
    service->CreateProperties();
    EXPECT_EQ(service->OpponentMaxSheeps().Value(), 6);
}

TEST_F(MatchServiceTest, WinnerCalloutWaitsEachAnimationAndSkipsTheCoinsWithoutABonus) {
    // The same service plays both rounds, first with the coins step and then without it.
    for (const int bonus : {5, 0}) {
        SCOPED_TRACE(bonus);
        levels->winRewards = std::make_shared<WinRewards>(bonus);
        // This delay is in seconds and the two lengths are in milliseconds. The steps fall at 500,
        // 800 and 1000 ms, and the coins add 2000 more, so the callout finishes at 3000 ms with a
        // bonus and at 1000 without.
        times->HitAnimationsDelay = 0.5F;
        times->PlayerCallOutAnimationLength = 300;
        times->CalloutFieldChangeAnimationLength = 200;
        JoinFields(USER_FIELD, BOT_FIELD);
        std::vector<std::string> seen;
        auto a = service->StartEndGameCallout().Subscribe([&] { seen.push_back("start"); });
        auto b = service->EndGameCalloutChangeField().Subscribe([&] { seen.push_back("change"); });
        // The coins are shown over the winner's own field, although the active field is the bot's.
        auto c = service->EndGameCoinsCallout().Subscribe([&](const Data::FieldDataPtr& field, int coins) {
            EXPECT_EQ(field->UserId, USER);
            seen.push_back("coins " + std::to_string(coins));
        });
        bool finished = false;
        auto callout = service->PlayEndGameCallout([&] { finished = true; });
        // Advances the clock and returns everything seen so far, not just what is new, so each
        // check also confirms the order of the earlier steps.
        const auto after = [&](double ms) {
            loop.AdvanceTime(ms);
            std::string state;
            for (const auto& s : seen) state += s + ",";
            return state + (finished ? "finished" : "");
        };
        // Ten milliseconds short of the 500 ms hit delay, so nothing may have started.
        EXPECT_EQ(after(490), "");
        EXPECT_EQ(after(10), "start,");
        EXPECT_EQ(after(300), "start,change,");
        if (bonus > 0) {
            EXPECT_EQ(after(200), "start,change,coins 5,");
            EXPECT_EQ(after(1990), "start,change,coins 5,");
            EXPECT_EQ(after(10), "start,change,coins 5,finished");
        } else {
            EXPECT_EQ(after(200), "start,change,finished");
        }
        // Clears the fields; otherwise the next round would join two more on top of them.
        service->Stop();
    }
}

TEST_F(MatchServiceTest, PauseReasonsCombineAndOnlyNetworkOrSettingsStopTheCountdowns) {
    JoinFields(USER_FIELD, BOT_FIELD);
    service->StartTimer(10);
    loop.AdvanceTime(2000);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 8);

    internet->status.Raise(false);
    EXPECT_TRUE(service->Paused().Value());
    // A second reason on top of the network. The provider hears of the combined pause, so its
    // journal still holds a single true.
    service->SetPaused(MatchPauseReason::Settings, true);
    loop.AdvanceTime(5000);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 8) << "the shown countdown stands still";
    internet->status.Raise(true);
    EXPECT_TRUE(service->Paused().Value()) << "the settings popup still holds the match";
    EXPECT_EQ(Provider()->pauses, (std::vector<bool>{true}));
    service->SetPaused(MatchPauseReason::Settings, false);
    EXPECT_FALSE(service->Paused().Value());
    EXPECT_EQ(Provider()->pauses, (std::vector<bool>{true, false}));
    loop.AdvanceTime(1000);
    // One second of play after the resume takes 8 to 7; the five seconds spent paused cost
    // nothing.
    EXPECT_EQ(service->MoveTimeLeft().Value(), 7);

    // A callout blocks input only; the network coming back does not lift it.
    service->SetPaused(MatchPauseReason::MatchState, true);
    internet->status.Raise(false);
    internet->status.Raise(true);
    EXPECT_TRUE(service->Paused().Value());
    // The MatchState reason adds no entry. The new true and false come from the network going and
    // returning.
    EXPECT_EQ(Provider()->pauses, (std::vector<bool>{true, false, true, false}));
    loop.AdvanceTime(1000);
    // Input is still blocked, yet the countdown went from 7 to 6, because a callout does not hold
    // the clock.
    EXPECT_EQ(service->MoveTimeLeft().Value(), 6);
}

TEST_F(MatchServiceTest, APauseKeepsWhatIsLeftOfTheCurrentSecond) {
    // One frame at 60 per second. Checks stop one frame before the expected change and then run
    // that frame, which pins the change to it.
    constexpr double FRAME_MS = 1000.0 / 60.0;
    JoinFields(USER_FIELD, BOT_FIELD);
    service->StartTimer(3);
    loop.AdvanceTime(400);  // 2.6 s left
    service->SetPaused(MatchPauseReason::Settings, true);
    loop.AdvanceTime(5000);
    service->SetPaused(MatchPauseReason::Settings, false);
    // 400 ms of the second were used before the pause, so 600 remain, and the check stops one
    // frame short of them.
    loop.AdvanceTime(600 - FRAME_MS);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 3);
    loop.AdvanceFrames(1);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 2) << "the second ends 0.6 s after the resume";

    // A pause and resume within one frame lose nothing either.
    loop.AdvanceTime(500);
    // Half a second has passed since the last change, so the other half has to remain after a
    // pause in which no frame ran.
    service->SetPaused(MatchPauseReason::Network, true);
    service->SetPaused(MatchPauseReason::Network, false);
    loop.AdvanceTime(500 - FRAME_MS);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 2);
    loop.AdvanceFrames(1);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 1);

    // A countdown started during a pause gets its whole first second after the resume.
    service->SetPaused(MatchPauseReason::Settings, true);
    // The two seconds that follow fall within the pause and use up nothing of the new countdown.
    service->StartTimer(3);
    loop.AdvanceTime(2000);
    service->SetPaused(MatchPauseReason::Settings, false);
    loop.AdvanceTime(1000 - FRAME_MS);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 3);
    loop.AdvanceFrames(1);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 2);
}

TEST_F(MatchServiceTest, CountdownStopsAtZeroAndARestartReplacesTheRunningOne) {
    JoinFields(USER_FIELD, BOT_FIELD);
    service->StartTimer(3);
    loop.AdvanceTime(1000);
    service->StartTimer(3);
    loop.AdvanceTime(1000);
    // Had the first countdown gone on as well, two steps would have been taken and the value would
    // be lower than 2.
    EXPECT_EQ(service->MoveTimeLeft().Value(), 2) << "one countdown, not two";
    // Longer than the two seconds left, to show that the value stops at 0 and does not go below
    // it.
    loop.AdvanceTime(5000);
    EXPECT_EQ(service->MoveTimeLeft().Value(), 0);
    // Set after the countdown has run out; the value has to stay as it is while the clock moves
    // on.
    service->MoveTimeLeft().SetValue(-1);
    service->StopTimer();
    loop.AdvanceTime(2000);
    EXPECT_EQ(service->MoveTimeLeft().Value(), -1);
}

TEST_F(MatchServiceTest, DisposeCancelsTheCalloutAndReleasesProviderAndSubscriptions) {
    JoinFields(USER_FIELD, BOT_FIELD);
    // Keeps the callout in its first wait, so disposing cancels it before the start event is
    // raised.
    times->HitAnimationsDelay = 1.0F;
    bool finished = false;
    int started = 0;
    auto onStart = service->StartEndGameCallout().Subscribe([&] { ++started; });
    // The task is kept so that its cancelled state can be read after the service is disposed.
    auto callout = service->PlayEndGameCallout([&] { finished = true; });
    service->Dispose();
    // Longer than the whole callout would take, so a wait that had survived would have shown
    // itself.
    loop.AdvanceTime(5000);
    EXPECT_TRUE(callout.IsCanceled());
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(finished);
    // The factory still holds the provider, so it can be inspected although the service has
    // released it.
    EXPECT_EQ(Provider()->disposed, 1);
    // Neither the network event nor the bus may keep a subscriber, since a later signal would
    // otherwise reach a disposed service.
    EXPECT_EQ(internet->status.Count(), 0u);
    EXPECT_EQ(bus->SubscriberCount<Signals::GameplayFlowSwitchSignal>(), 0u);
}

}  // namespace
