#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "tests/game/GamePlay/GameFlowProvider/TutorialFlowFixture.h"

namespace {

using namespace TutorialFlowTests;

// Plays the first match as a new player does, following the panels and the hand.
void PlayFirstMatch(TutorialFlowFixture& f) {
    f.StartFirstMatch();
    f.Advance(7000);       // opening, step 0 shown
    f.Continue();          // step 0: continue
    f.Advance(4700);       // match start, 4 s later step 1
    f.Tap(1, 1);           // hit
    f.Advance(1200);       // step 1 ends, step 2 shown
    f.Continue();          // step 2: continue
    f.Advance(1200);       // step 3 shown, field free
    f.Tap(1, 0);           // hit, formation revealed
    f.Advance(1200);       // step 3 ends, step 4 shown
    f.Continue();          // step 4: continue
    f.Advance(1200);       // step 5 shown, field free
    f.Tap(3, 0);           // scripted miss
    f.Advance(1200);       // step 5 ends, step 6 shown
    f.Continue();          // step 6: continue; the bot moves
    f.Advance(8000);       // two bot shots, step 7 shown
    f.Tap(3, 1);           // hit
    f.Advance(1200);       // step 7 ends, step 8 shown
    f.Tap(3, 2);           // last sheep
    f.Advance(1000);
}

TEST(TutorialGameFlowProvider, FirstMatchFollowsTheScriptInTimeAndEndsWithTheLessonsResult) {
    TutorialFlowFixture f;
    const auto profile = f.users->Profile();
    const int sheepBefore = profile->Energy()->GetAmount();
    PlayFirstMatch(f);

    const std::string u = f.UserId();
    const std::vector<std::string> expected{
        "0 PlayerJoined:" + u, "0 PlayerJoined:bot", "0 StartSearch", "0 SetPlayer:" + u, "0 PrepareStart:10",
        "1000 PrepareStartFinished",
        // 700 ms, then the runner's 500 ms step delay.
        "2200 start 0", "2200 MatchPaused",
        // A step's closing callback runs once its panel has faded out (600 ms here).
        "7000 end 0", "7600 PrepareGame", "7600 MatchStart", "7600 StartMoveTutorial:" + u,
        "11600 start 1", "11600 MatchPaused",
        // A hit: the step ends and the player moves again; the next step waits for the fade.
        "11700 ShotResult:bot", "11700 end 1", "11700 PlayerMove:" + u, "12200 MatchPaused", "12300 start 2",
        "12900 end 2", "14000 start 3", "14000 MatchPaused",
        "14100 ShotResult:bot", "14100 end 3", "14100 PlayerMove:" + u, "14600 MatchPaused", "14700 start 4",
        "15300 end 4", "16400 start 5", "16400 MatchPaused",
        // The miss keeps the turn; the match pauses at once.
        "16500 ShotResult:bot", "16500 end 5", "16500 MatchPaused", "17100 start 6",
        // The bot: 1000 ms plus its 2000 ms think time per shot.
        "17700 end 6", "18300 PlayerMove:bot", "21300 ShotResult:" + u, "21300 PlayerMove:bot",
        "24300 ShotResult:" + u, "24300 PlayerMove:" + u,
        // 500 ms step delay plus the 500 ms switch time.
        "25300 MatchPaused", "25300 start 7",
        "25700 ShotResult:bot", "25700 end 7", "25700 PlayerMove:" + u, "26200 MatchPaused", "26300 start 8",
        "26900 ShotResult:bot", "26900 end 8", "26900 MatchEnded", "27500 start 9"};
    EXPECT_EQ(f.trace, expected);
    EXPECT_EQ(f.flow->Part(), Flow::TutorialPartIndex::Gameplay1);

    ASSERT_TRUE(f.result.has_value());
    const Data::GameOverData& r = *f.result;
    EXPECT_TRUE(r.IsWinner);
    EXPECT_FALSE(r.IsLeave);
    EXPECT_EQ(r.SheepSurvivedAmount, 3);
    EXPECT_EQ(r.SheepTotalAmount, 4);  // the lost sheep is counted, so "sheep lost" is 1
    EXPECT_EQ(r.NonSheepTilesLeft, 7);
    EXPECT_EQ(r.NonSheepTilesTotal, 8);
    EXPECT_EQ(r.BotDifficulty, "TutorialBot");
    EXPECT_EQ(r.PlayerShots, 5);
    EXPECT_EQ(r.PlayerHits, 4);
    EXPECT_EQ(r.UserTurns, 4);
    ASSERT_TRUE(r.MatchStartedTime.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(r.MatchStartedTime->time_since_epoch()).count(),
              1704067200);
    EXPECT_EQ(profile->WinGames()->Value(), 1);
    EXPECT_EQ(profile->Energy()->GetAmount(), sheepBefore - 3);
    EXPECT_EQ(f.tutorialData->StepId(), 9);

    // Nothing more happens however long the game-over popup stays open.
    const std::size_t events = f.events.size();
    f.Advance(60000);
    EXPECT_EQ(f.events.size(), events);
}

// Which taps and drops the script takes, at the first shot of the first match and at
// the second match's booster lesson.
struct ShotCase {
    const char* name;
    bool secondMatch;
    std::vector<Data::Vector2> tiles;
    bool boosted;
    bool applied;
    bool notApplied;
};

class TutorialShotAcceptance : public ::testing::TestWithParam<ShotCase> {};

TEST_P(TutorialShotAcceptance, TakesOnlyTheExpectedShot) {
    const ShotCase& c = GetParam();
    TutorialFlowFixture f(c.secondMatch ? 14 : 0);
    f.users->Profile()->BoosterItemData()->AddItem(0, 2);
    if (c.secondMatch) {
        f.ReachBoosterLesson();
        f.Advance(100);
    } else {
        f.StartFirstMatch();
        f.Advance(7000);
        f.Continue();
        f.Advance(4700);
    }
    ASSERT_FALSE(f.flow->IsFieldBlocked());
    const int shotId = f.flow->ShotId();
    const int results = f.Count("ShotResult:bot");
    f.flow->Shot(f.BotId(), c.tiles, c.boosted);

    EXPECT_EQ(f.flow->ShotId(), c.applied ? shotId + 1 : shotId);
    EXPECT_EQ(f.boostersNotApplied, c.notApplied ? 1 : 0);
    EXPECT_EQ(f.Count("ShotResult:bot"), results + (c.applied || c.notApplied ? 1 : 0));
    if (c.notApplied) EXPECT_TRUE(f.Last<Flow::ShotResult>()->Tiles.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Script, TutorialShotAcceptance,
    ::testing::Values(ShotCase{"FirstShotElsewhere", false, {{1, 0}}, false, false, false},
                      ShotCase{"FirstShotExpected", false, {{1, 1}}, false, true, false},
                      ShotCase{"FirstShotAsBooster", false, {{1, 1}, {1, 2}}, true, false, false},
                      ShotCase{"LessonPlainTap", true, {{1, 1}}, false, false, false},
                      ShotCase{"LessonTapElsewhere", true, {{2, 2}}, false, false, false},
                      ShotCase{"LessonBoosterElsewhere", true, {{1, 2}, {1, 3}}, true, false, true},
                      ShotCase{"LessonSingleTileBooster", true, {{1, 1}}, true, false, true},
                      ShotCase{"LessonBooster", true, {{1, 1}, {1, 2}}, true, true, false}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST(TutorialGameFlowProvider, FieldIsBlockedUntilTheStepFreesIt) {
    TutorialFlowFixture f;
    f.StartFirstMatch();
    f.Advance(7000);
    f.Tap(1, 1);  // step 0's panel is still up
    f.Continue();
    f.Advance(3000);
    f.Tap(1, 1);  // before step 1
    EXPECT_EQ(f.Count("ShotResult:bot"), 0);
    EXPECT_EQ(f.flow->ShotId(), 0);
}

TEST(TutorialGameFlowProvider, LessonBoosterRevealsTheFormationKeepsTheTurnAndEndsTheTutorial) {
    TutorialFlowFixture f(14);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.ReachBoosterLesson();
    ASSERT_EQ(f.tutorial->log, (std::vector<std::string>{"start 14"}));
    EXPECT_EQ(f.flow->Part(), Flow::TutorialPartIndex::Gameplay2);
    EXPECT_EQ(f.Count("MatchPaused"), 2);  // after the opening's extra move and when the lesson starts

    f.Drop({{1, 1}, {1, 2}});
    const auto* shot = f.Last<Flow::ShotResult>();
    ASSERT_NE(shot, nullptr);
    std::set<std::pair<float, float>> revealed;
    int fences = 0;
    for (const auto& tile : shot->Tiles) {
        if (Data::Is<Data::TileRevealedType>(tile.NewTileType)) revealed.insert({tile.Coordinates.x, tile.Coordinates.y});
        fences += Data::Is<Data::TileFenceType>(tile.NewTileType) ? 1 : 0;
    }
    EXPECT_EQ(revealed, (std::set<std::pair<float, float>>{{1, 1}, {1, 2}}));
    EXPECT_EQ(fences, 8);
    EXPECT_EQ(f.flow->ShotId(), Flow::TutorialGameFlowProvider::SCRIPT_END_SHOT_ID);
    EXPECT_EQ(f.tutorial->log.back(), "end 14");
    EXPECT_EQ(f.tutorialData->StepId(), 15);
    EXPECT_EQ(f.events.back() != nullptr ? TraceName(f.events.back()) : "", "PlayerMove:" + f.UserId());
}

TEST(TutorialGameFlowProvider, SecondMatchCountsEachSidesOwnSheep) {
    TutorialFlowFixture f(14);
    f.StartSecondMatch("SS..\nSS..\n....\nSS..");
    f.Advance(100);
    ASSERT_FALSE(f.BotId().empty());
    // The fixed board holds four sheep beside the player's six.
    EXPECT_EQ(f.flow->SheepTotal(f.BotId()), 4);
    EXPECT_EQ(f.flow->SheepTotal(f.UserId()), 6);
    EXPECT_EQ(f.flow->SheepTotal("nobody"), -1);
}

TEST(TutorialGameFlowProvider, LessonWithoutAnyBoosterTakesATapOnTheLessonTile) {
    TutorialFlowFixture f(14);
    f.ReachBoosterLesson();
    f.Tap(2, 2);  // elsewhere: still ignored
    EXPECT_EQ(f.Count("ShotResult:bot"), 0);
    f.Tap(1, 1);
    EXPECT_EQ(f.Count("ShotResult:bot"), 1);
    EXPECT_EQ(f.flow->ShotId(), Flow::TutorialGameFlowProvider::SCRIPT_END_SHOT_ID);
    EXPECT_EQ(f.tutorial->log.back(), "end 14");
}

TEST(TutorialGameFlowProvider, AfterTheLessonAMoveThatRunsOutPassesTheTurnOneSecondAfterZero) {
    TutorialFlowFixture f(14);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.ReachBoosterLesson();
    f.Drop({{1, 1}, {1, 2}});
    const int moves = f.Count("PlayerMove:bot");
    f.Advance(10000 + 900);
    EXPECT_EQ(f.Count("PlayerMove:bot"), moves);
    f.Advance(200);
    EXPECT_EQ(f.Count("PlayerMove:bot"), moves + 1);
}

// A lost connection (or the settings) pauses the match: neither the move nor the bot's
// think time runs on meanwhile.
TEST(TutorialGameFlowProvider, PauseHoldsTheMoveTimerAndTheBotsThinkTime) {
    TutorialFlowFixture f(14);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.bots->behaviour->shots = {{1, 0}};
    f.ReachBoosterLesson();
    f.Drop({{1, 1}, {1, 2}});
    f.Advance(2500);
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), 8);
    f.flow->SetPaused(true);
    EXPECT_TRUE(f.flow->IsPaused());
    f.Advance(60000);
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), 8);
    const int botMoves = f.Count("PlayerMove:bot");
    f.flow->SetPaused(false);
    f.Advance(8400);  // half a second to the next tick, then eight more, not yet the time-out tick
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), 0);
    EXPECT_EQ(f.Count("PlayerMove:bot"), botMoves);
    f.Advance(200);
    ASSERT_EQ(f.Count("PlayerMove:bot"), botMoves + 1);

    f.Advance(500);  // into the bot's think time
    f.flow->SetPaused(true);
    f.Advance(30000);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 0);
    f.flow->SetPaused(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("ShotResult:" + f.UserId()) == 1; }));
}

// The cases in which the match must not hang.

// Step 14 inactive: the pre-game steps took the player past the tutorial, so no step
// would ever free the field. The match is the ordinary one: a miss passes the turn,
// the bot hears its shot results, a booster that finds nothing passes the turn.
TEST(TutorialGameFlowProvider, SecondMatchWithoutItsLessonStepIsPlayedAsAnOrdinaryMatch) {
    TutorialFlowFixture f(15);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.bots->behaviour->shots = {{1, 0}, {2, 0}};  // empty tiles of the player's field
    f.StartSecondMatch();
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:" + f.UserId()) == 1; }));
    EXPECT_FALSE(f.flow->IsLessonActive());
    EXPECT_EQ(f.Count("MatchStart"), 1);
    EXPECT_EQ(f.Count("MatchPaused"), 0);
    EXPECT_TRUE(f.tutorial->log.empty());

    f.Tap(1, 1);  // a hit: the player goes on
    EXPECT_EQ(TraceName(f.events.back()), "PlayerMove:" + f.UserId());
    f.Tap(2, 2);  // a miss
    EXPECT_EQ(TraceName(f.events.back()), "PlayerMove:bot");
    f.Advance(1000 + 1000 + 100);
    ASSERT_EQ(f.bots->behaviour->results.size(), 1U);
    EXPECT_TRUE(Data::Is<Data::TileMissType>(f.bots->behaviour->results[0]->TileType));
    EXPECT_EQ(TraceName(f.events.back()), "PlayerMove:" + f.UserId());

    f.Drop({{2, 1}, {2, 3}});
    EXPECT_EQ(TraceName(f.events.back()), "PlayerMove:bot");
    EXPECT_TRUE(f.tutorial->log.empty());  // no step is finished by an ordinary booster
}

TEST(TutorialGameFlowProvider, FirstMatchRunsToItsEndWithNoTutorialListening) {
    TutorialFlowFixture f(0, false);
    f.StartFirstMatch();
    f.Advance(7000);
    for (const auto& at : std::vector<Data::Vector2>{{1, 1}, {1, 0}, {3, 0}}) {
        f.Advance(1000);
        f.Tap(at.x, at.y);
    }
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("ShotResult:" + f.UserId()) == 2; }));
    f.Advance(2000);
    f.Tap(3, 1);
    f.Advance(1000);
    f.Tap(3, 2);
    ASSERT_TRUE(f.result.has_value());
    EXPECT_TRUE(f.result->IsWinner);
}

TEST(TutorialGameFlowProvider, OpeningWaitsForTheGameConfigurationThoughTheFieldsCameFirst) {
    TutorialFlowFixture f;
    f.configs->DelayOf<ConfigsNs::IGameConfig>(3000);
    f.StartFirstMatch();
    f.Advance(2900);
    EXPECT_EQ(f.Count("SetPlayer:" + f.UserId()), 0);
    f.Advance(200);
    EXPECT_EQ(f.Count("SetPlayer:" + f.UserId()), 1);
    EXPECT_EQ(f.Count("PrepareStart:10"), 1);
}

TEST(TutorialGameFlowProvider, OpeningGoesOnWithADefaultMoveTimeWhenTheConfigurationIsMissing) {
    TutorialFlowFixture f;
    f.configs->Forget<ConfigsNs::IGameConfig>();
    f.StartFirstMatch();
    f.Advance(3000);
    EXPECT_EQ(f.Count("PrepareStart:20"), 1);
    EXPECT_EQ(f.tutorial->log, (std::vector<std::string>{"start 0"}));
}

TEST(TutorialGameFlowProvider, LeaveEndsTheMatchAsALeaveAndKeepsTheTutorialWhereItWas) {
    TutorialFlowFixture f;
    const auto profile = f.users->Profile();
    const int sheepBefore = profile->Energy()->GetAmount();
    f.StartFirstMatch();
    f.Advance(7000);
    f.Continue();
    f.Advance(4700);
    f.Tap(1, 1);
    f.Advance(1200);
    const int step = f.tutorialData->StepId();

    f.flow->Leave(f.UserId());
    ASSERT_TRUE(f.result.has_value());
    EXPECT_TRUE(f.result->IsLeave);
    EXPECT_FALSE(f.result->IsWinner);
    EXPECT_GE(f.result->SheepTotalAmount, f.result->SheepSurvivedAmount);
    EXPECT_TRUE(f.result->MatchStartedTime.has_value());
    const std::size_t events = f.events.size();
    const std::size_t logged = f.tutorial->log.size();
    f.Advance(60000);
    EXPECT_EQ(f.events.size(), events);
    EXPECT_EQ(f.tutorial->log.size(), logged);
    EXPECT_EQ(f.tutorialData->StepId(), step);
    EXPECT_EQ(profile->WinGames()->Value(), 0);
    EXPECT_EQ(profile->Energy()->GetAmount(), sheepBefore);
}

TEST(TutorialGameFlowProvider, DisposeStopsTheTimerAndEveryWait) {
    TutorialFlowFixture f(14);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.ReachBoosterLesson();
    f.Drop({{1, 1}, {1, 2}});  // the player's move timer runs
    f.Tap(0, 0);               // a miss: the bot thinks
    f.flow->Dispose();
    const std::size_t events = f.events.size();
    f.Advance(60000);
    EXPECT_EQ(f.events.size(), events);
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), -1);
}

TEST(TutorialGameFlowProvider, DisposeDuringTheOpeningRaisesNothingMore) {
    TutorialFlowFixture f;
    f.StartFirstMatch();
    f.Advance(500);
    f.flow->Dispose();
    const std::size_t events = f.events.size();
    f.Advance(20000);
    EXPECT_EQ(f.events.size(), events);
    EXPECT_TRUE(f.tutorial->log.empty());
}

// With a panel that fades out faster than the step delay, step 5's closing runs the
// step runner once more at the same index; it must not start step 6 twice.
TEST(TutorialGameFlowProvider, AScriptIndexRunsOnceEvenWithAShortFade) {
    TutorialFlowFixture f;
    f.tutorial->fadeMs = 300;
    PlayFirstMatch(f);
    int sixStarts = 0;
    for (const auto& line : f.tutorial->log) sixStarts += line == "start 6" ? 1 : 0;
    EXPECT_EQ(sixStarts, 1);
    ASSERT_TRUE(f.result.has_value());
    EXPECT_TRUE(f.result->IsWinner);
    EXPECT_EQ(f.tutorial->log.back(), "start 9");
}

// Cancel on the versus screen, then Ready again on the same provider: the script starts
// afresh and the lesson comes once, with nothing left over from the first attempt.
TEST(TutorialGameFlowProvider, ASearchCancelledDuringTheOpeningCanBeStartedAgain) {
    TutorialFlowFixture f(14);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.StartSecondMatch();
    f.Advance(1900);  // the opening's extra move, its pause not yet raised
    f.flow->CancelSearch();
    f.Advance(10000);
    EXPECT_TRUE(f.tutorial->log.empty());
    EXPECT_EQ(f.Count("MatchPaused"), 0);

    f.ReachBoosterLesson();
    EXPECT_EQ(f.Count("MatchStart"), 2);
    EXPECT_EQ(f.tutorial->log, (std::vector<std::string>{"start 14"}));
    f.Drop({{1, 1}, {1, 2}});
    EXPECT_EQ(f.tutorial->log.back(), "end 14");
}

struct FailingBotService final : Bots::IBotService {
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BotService"; }
    Engine::Tasks::Task<Bots::GameplayBotWithField> GetGameplayBot() override {
        throw std::runtime_error("no avatar");
        co_return Bots::GameplayBotWithField{};
    }
    Engine::Tasks::Task<std::shared_ptr<Bots::IBot>> GetBot(Data::FieldDataPtr, float) override {
        throw std::runtime_error("no records");
        co_return nullptr;
    }
};

// A bot that cannot be made must not leave the versus screen waiting for ever.
TEST(TutorialGameFlowProvider, SecondMatchStartsThoughTheBotCannotBeMade) {
    TutorialFlowFixture f(14);
    f.users->Profile()->BoosterItemData()->AddItem(0, 1);
    f.subscription.Dispose();
    f.flow = std::make_shared<Flow::TutorialGameFlowProvider>(f.users, std::make_shared<FailingBotService>(), f.configs,
                                                              f.times, f.bus, f.clock);
    f.subscription = f.flow->EventBus().Subscribe([&f](const Flow::GameEventPtr& e) { f.OnEvent(e); });
    f.ReachBoosterLesson();
    EXPECT_EQ(f.Count("MatchStart"), 1);
    ASSERT_NE(f.flow->GetOpponent(), nullptr);
    EXPECT_EQ(f.tutorial->log, (std::vector<std::string>{"start 14"}));
    EXPECT_EQ(f.log.Errors().size(), 2U);
}

}  // namespace
