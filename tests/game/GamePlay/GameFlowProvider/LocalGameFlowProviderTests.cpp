/*
 * Plays whole matches through LocalGameFlowProvider and checks which flow events come, in what
 * order and when. A test fixes who opens, builds the fixture, scripts the shots of both sides and
 * calls Start, then moves the time on with RunUntil or AdvanceTime. The fixture records the events
 * and the final result, and the checks read these together with what the fake bot service was
 * asked and told. Settings on the bots, the profile or the configurations go in before Start,
 * since the match reads them on its way.
 */
#include <gtest/gtest.h>

#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "tests/game/GamePlay/GameFlowProvider/LocalFlowFixture.h"

namespace {

using namespace LocalFlowTests;
using QuorvexGames::Ramfold::GamePlay::Extensions::MatchServiceUtility;

// Tiles are named {row, column}, so the user's sheep are {0, 0}, {0, 1} and {2, 2}: a formation of
// two and a single one. The bot's field has the first two only.
constexpr const char* USER_FIELD = "SS.\n...\n..S";
constexpr const char* BOT_FIELD = "SS.\n...\n...";

// PrepareGame is the last event before the first PlayerMove, so a wait for it stops with the bot
// chosen and no turn begun.
bool Started(const LocalFlowFixture& f) { return f.Count("PrepareGame") == 1; }

TEST(LocalGameFlowProvider, WholeMatchRaisesTheFlowEventsInOrderAndEndsWithTheResult) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f;
    f.bots->botPicture = BOT_FIELD;
    f.bots->behaviour->shots = {{1, 1}};
    // Against the bot's field these are a hit, a miss and the last sheep. The bot's one shot
    // misses in between and hands the turn back.
    f.userShots = {{0, 0}, {2, 2}, {0, 1}};
    EXPECT_EQ(f.flow->GetOpponent(), nullptr);
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.result.has_value(); }));
    // Runs on past the result, so an event raised after MatchEnded would show up in the exact list
    // below.
    f.loop.AdvanceTime(20000);

    const std::string user = f.UserId();
    const std::vector<std::string> expected{
        "StartSearch", "PlayerJoined:" + user, "PlayerJoined:bot", "MatchStart", "SetPlayer:" + user,
        "PrepareStart:10", "PrepareGame",
        "PlayerMove:" + user, "ShotResult:bot",   // hit: the user moves again
        "PlayerMove:" + user, "ShotResult:bot",   // miss: the turn passes
        "PlayerMove:bot", "ShotResult:" + user,   // the bot misses
        "PlayerMove:" + user, "ShotResult:bot",   // the last sheep
        "MatchEnded"};
    EXPECT_EQ(f.Names(), expected);
    EXPECT_TRUE(f.gameReady);
    ASSERT_NE(f.flow->GetOpponent(), nullptr);
    EXPECT_EQ(f.flow->GetOpponent()->UserId(), "bot");
    EXPECT_FLOAT_EQ(*f.bots->askedWinRate, 1.0F);  // no games played yet
    EXPECT_EQ(f.bots->askedField->UserId, user);

    // The winning shot reports the shot tile, then the fence, which holds both sheep.
    const auto* last = f.Last<Flow::ShotResult>();
    // One shot tile plus six: the two sheep and the four tiles round them, {0, 2}, {1, 0}, {1, 1}
    // and {1, 2}.
    ASSERT_EQ(last->Tiles.size(), 7U);
    EXPECT_EQ(last->Tiles[0].Coordinates, (Data::Vector2{0, 1}));
    int revealed = 0;
    for (const auto& tile : last->Tiles) {
        revealed += Data::Is<Data::TileRevealedType>(tile.NewTileType) ? 1 : 0;
        EXPECT_TRUE(Data::Is<Data::TileRevealedType>(tile.NewTileType) || Data::Is<Data::TileFenceType>(tile.NewTileType));
    }
    // Three from two sheep, because {0, 1} is reported both as the shot tile and within the fence.
    EXPECT_EQ(revealed, 3);
    // Each side's total is its own field's, found sheep included: the bot's board holds fewer.
    EXPECT_EQ(f.flow->SheepTotal("bot"), 2);
    EXPECT_EQ(f.flow->SheepTotal(user), 3);
    EXPECT_EQ(f.flow->SheepTotal("nobody"), -1);

    const Data::GameOverData& r = *f.result;
    EXPECT_TRUE(r.IsWinner);
    EXPECT_FALSE(r.IsLeave);
    EXPECT_EQ(r.PlayerShots, 3);
    EXPECT_EQ(r.PlayerHits, 2);
    EXPECT_EQ(r.UserTurns, 3);
    // Counted on the user's own field: nine tiles less three sheep give six, and the bot's single
    // miss leaves five.
    EXPECT_EQ(r.NonSheepTilesTotal, 6);
    EXPECT_EQ(r.NonSheepTilesLeft, 5);
    EXPECT_EQ(r.SheepSurvivedAmount, 3);
    EXPECT_EQ(r.SheepTotalAmount, 3);
    EXPECT_EQ(r.BotDifficulty, "IBot");
    ASSERT_TRUE(r.MatchStartedTime.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(r.MatchStartedTime->time_since_epoch()).count(),
              1704067200);
    EXPECT_EQ(f.users->Profile()->WinGames()->Value(), 1);
    ASSERT_EQ(f.bots->behaviour->results.size(), 1U);
    EXPECT_TRUE(Data::Is<Data::TileMissType>(f.bots->behaviour->results[0]->TileType));
}

TEST(LocalGameFlowProvider, BotStartsWhenTheDrawIsAboveTheChanceAndFindsEveryUserSheepToWin) {
    SeedWhereUserStarts(false);
    LocalFlowFixture f;
    // These are exactly the user's three sheep, so the bot keeps the turn from its first shot to
    // the win.
    f.bots->behaviour->shots = {{0, 0}, {0, 1}, {2, 2}};
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.result.has_value(); }));
    EXPECT_EQ(f.Count("PlayerMove:bot"), 3);  // every hit is another move
    EXPECT_EQ(f.Count("PlayerMove:" + f.UserId()), 0);
    EXPECT_FALSE(f.result->IsWinner);
    EXPECT_EQ(f.result->SheepSurvivedAmount, 0);
    EXPECT_EQ(f.result->SheepTotalAmount, 0);  // revealed sheep count in neither total
    EXPECT_EQ(f.users->Profile()->WinGames()->Value(), 0);
}

TEST(LocalGameFlowProvider, WinRateComesFromTheProfile) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f;
    // Set before Start, because the rate is worked out when a bot is asked for: 1 win in 4 games
    // is 0.25.
    f.users->Profile()->TotalPlayedGames()->Value(4);
    f.users->Profile()->WinGames()->Value(1);
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return Started(f); }));
    EXPECT_FLOAT_EQ(*f.bots->askedWinRate, 0.25F);
}

// Moves of 3 s with the lose limit 2: a user who never shoots loses on the second timeout.
TEST(LocalGameFlowProvider, TimeoutsPassTheTurnAndTheLimitEndsTheMatch) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f(3, 2);
    f.bots->behaviour->shots = {{1, 1}, {1, 0}};
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:" + f.UserId()) == 1; }));
    const double moveStart = f.loop.Time();

    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:bot") == 1; }));
    // Switch wait 0.5 s, then N + 1 seconds of countdown.
    EXPECT_NEAR(f.loop.Time() - moveStart, 0.5 + 4.0, 0.05);
    // -1 stands for no running countdown, unlike 0, which still belongs to a move.
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), -1);

    ASSERT_TRUE(f.RunUntil([&] { return f.result.has_value(); }));
    EXPECT_FALSE(f.result->IsWinner);
    EXPECT_FALSE(f.result->IsLeave);
    EXPECT_EQ(f.Count("PlayerMove:" + f.UserId()), 2);
    EXPECT_EQ(f.result->UserTurns, 2);
}

TEST(LocalGameFlowProvider, AShotBetweenTimeoutsResetsTheCount) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f(3, 2);
    // Three misses, which return the turn after the user's first, second and third moves.
    f.bots->behaviour->shots = {{1, 1}, {1, 0}, {1, 2}};
    f.Start(USER_FIELD);
    // First user move times out; on the second the user misses; the third times out again.
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:" + f.UserId()) == 2; }));
    // 0.6 s gets past the 0.5 s switch wait, so the shot falls inside the second move's countdown.
    f.loop.ScheduleAfter(0.6, Engine::Loop::TimeBase::Scaled, [&] { f.flow->Shot("bot", {{1, 1}}, false); });
    // The timeout count goes 1, back to 0 with the shot, then 1, so a fourth move comes. Had the
    // shot not cleared it, the third move would reach the limit of 2; the second condition ends
    // the wait in that case.
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:" + f.UserId()) == 4 || f.result.has_value(); }));
    EXPECT_FALSE(f.result.has_value());
    ASSERT_TRUE(f.RunUntil([&] { return f.result.has_value(); }));
    EXPECT_EQ(f.Count("PlayerMove:" + f.UserId()), 4);
}

TEST(LocalGameFlowProvider, ASlowBotIsNotTimedOutAndItsShotComes) {
    SeedWhereUserStarts(false);
    LocalFlowFixture f(3, 2);
    f.bots->behaviour->delayMs = 8000;
    f.bots->behaviour->shots = {{1, 1}};
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:bot") == 1; }));
    // The shot is due 500 ms of switch wait plus 8000 ms of thinking after PlayerMove, so 8000 ms
    // is too early and 8700 ms is past it. A user's move would have run out at 4500 ms.
    f.loop.AdvanceTime(8000);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 0);
    f.loop.AdvanceTime(700);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 1);
    EXPECT_EQ(f.Count("PlayerMove:" + f.UserId()), 1);
}

TEST(LocalGameFlowProvider, BotShotAtAnUnplayableTileIsReplacedByAShootableOne) {
    SeedWhereUserStarts(false);
    LocalFlowFixture f;
    // The first shot hits a sheep, which is what gives the bot its second move.
    f.bots->behaviour->shots = {{0, 0}, {0, 0}};  // the second names a tile already hit
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("ShotResult:" + f.UserId()) == 2; }, 30000));
    EXPECT_TRUE(f.log.Contains("is not a shootable tile"));
    const auto* second = f.Last<Flow::ShotResult>();
    EXPECT_FALSE(second->Tiles[0].Coordinates == (Data::Vector2{0, 0}));
}

struct CancelCase {
    const char* name;
    int botDelayMs;
    double cancelAtMs;
};

class LocalGameFlowCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(LocalGameFlowCancel, ACancelledSearchStartsNoMatch) {
    LocalFlowFixture f;
    f.bots->botDelayMs = GetParam().botDelayMs;
    f.Start(USER_FIELD);
    f.loop.AdvanceTime(GetParam().cancelAtMs);
    f.flow->CancelSearch();
    // Long enough for a bot still being made to arrive, which must then change nothing: in the
    // second case it takes 5000 ms and the cancel comes at 4500.
    f.loop.AdvanceTime(30000);
    const std::vector<std::string> expected{"StartSearch", "PlayerJoined:" + f.UserId(), "SearchCancelled"};
    EXPECT_EQ(f.Names(), expected);
    EXPECT_FALSE(f.gameReady);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalGameFlowCancel,
                         ::testing::Values(CancelCase{"DuringTheSearchWait", 0, 1000},
                                           CancelCase{"WhileTheBotIsMade", 5000, 4500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalGameFlowProvider, MatchWaitsForTheConfigurationStillLoading) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f(7, 2);
    // At 9000 ms the configuration is still on its way and the match has to hold; 10100 ms is just
    // after it arrives. The 7 in PrepareStart is the fixture's move time, so the loaded value is
    // the one in use.
    f.configs->DelayOf<ConfigsNs::IGameConfig>(10000);
    f.Start(USER_FIELD);
    f.loop.AdvanceTime(9000);
    EXPECT_EQ(f.Count("MatchStart"), 0);
    f.loop.AdvanceTime(1100);
    EXPECT_EQ(f.Count("MatchStart"), 1);
    EXPECT_EQ(f.Count("PrepareStart:7"), 1);
}

TEST(LocalGameFlowProvider, FailedConfigurationEndsTheSearchWithAnError) {
    LocalFlowFixture f;
    // A loader that yields a null pointer counts as a failed load, and the search stops before the
    // bot joins.
    f.configs->Provide<ConfigsNs::IGameConfig>([](int) { return std::shared_ptr<ConfigsNs::IGameConfig>(); });
    f.Start(USER_FIELD);
    f.loop.AdvanceTime(10000);
    EXPECT_EQ(f.Count("MatchStart"), 0);
    EXPECT_EQ(f.Count("PlayerJoined:bot"), 0);
    EXPECT_TRUE(f.log.Contains("Game configuration not loaded. The game can not start."));
}

TEST(LocalGameFlowProvider, NoBotBehaviourStartsNoMatch) {
    LocalFlowFixture f;
    f.bots->behaviour = nullptr;
    f.Start(USER_FIELD);
    f.loop.AdvanceTime(10000);
    EXPECT_EQ(f.Count("MatchStart"), 0);
    EXPECT_TRUE(f.log.Contains("[LocalGameFlowProvider] Bot not selected. The game can not start."));
}

TEST(LocalGameFlowProvider, PauseHoldsTheCountdownAndResumesWithTheTimeLeft) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f(5, 1);
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:" + f.UserId()) == 1; }));
    // Ticks at 1 s and 2 s take the countdown from 5 to 3, and half of the next second is already
    // used up.
    f.loop.AdvanceTime(500 + 2500);  // switch, then 2.5 s of the countdown
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), 3);
    f.flow->SetPaused(true);
    // A minute is many times the whole move, so a countdown that ran on while paused would have
    // ended the match.
    f.loop.AdvanceTime(60000);
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), 3);
    EXPECT_FALSE(f.result.has_value());
    f.flow->SetPaused(false);
    f.loop.AdvanceTime(3400);  // 0.5 s to the next tick, three more, not yet the timeout tick
    EXPECT_EQ(f.flow->MoveTimeLeft().Value(), 0);
    EXPECT_FALSE(f.result.has_value());
    f.loop.AdvanceTime(200);
    ASSERT_TRUE(f.result.has_value());  // the lose limit of 1
}

TEST(LocalGameFlowProvider, PauseHoldsTheBotThinkTime) {
    SeedWhereUserStarts(false);
    LocalFlowFixture f;
    f.bots->behaviour->delayMs = 2000;
    f.bots->behaviour->shots = {{1, 1}};
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:bot") == 1; }));
    // The switch wait and half of the 2000 ms of thinking. With 1000 ms left, 900 ms after the
    // resume is too early and 1100 ms is enough.
    f.loop.AdvanceTime(500 + 1000);
    f.flow->SetPaused(true);
    f.loop.AdvanceTime(20000);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 0);
    f.flow->SetPaused(false);
    f.loop.AdvanceTime(900);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 0);
    f.loop.AdvanceTime(200);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 1);
}

TEST(LocalGameFlowProvider, LeaveMakesTheOtherPlayerWinAndNothingFollows) {
    SeedWhereUserStarts(false);
    LocalFlowFixture f;
    f.bots->behaviour->shots = {{1, 1}};
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:bot") == 1; }));
    // The bot's shot is still due here and must be dropped, while the leave itself yields one
    // MatchEnded with the user as the loser.
    f.flow->Leave(f.UserId());  // during the bot's think time
    f.loop.AdvanceTime(30000);
    EXPECT_EQ(f.Count("MatchEnded"), 1);
    EXPECT_EQ(f.Count("ShotResult:" + f.UserId()), 0);
    EXPECT_FALSE(f.result->IsWinner);
    EXPECT_TRUE(f.result->IsLeave);
}

TEST(LocalGameFlowProvider, DisposeCancelsEveryWait) {
    SeedWhereUserStarts(false);
    LocalFlowFixture f;
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:bot") == 1; }));
    // Taken before Dispose, so an event raised by Dispose itself would fail the check too.
    const std::size_t before = f.events.size();
    f.flow->Dispose();
    f.flow.reset();  // the pending waits must not touch a freed provider
    f.loop.AdvanceTime(30000);
    EXPECT_EQ(f.events.size(), before);
    f.flow = std::make_shared<Flow::LocalGameFlowProvider>(f.users, f.bots, f.configs, f.times, f.clock);
}

// One booster drop: reported is the number of tiles expected in the ShotResult, keepsTurn whether
// the user moves again.
struct BoosterCase {
    const char* name;
    std::vector<Data::Vector2> coordinates;
    std::size_t reported;
    bool keepsTurn;
};

class LocalGameFlowBooster : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(LocalGameFlowBooster, BoosterShotReportsPlayableTilesAndKeepsTheTurnOnAFind) {
    SeedWhereUserStarts(true);
    LocalFlowFixture f;
    // The sheep are {0, 0} and {0, 1}; the ~ at {2, 0} is a blocked tile.
    f.bots->botPicture = "SS.\n...\n~..";
    f.Start(USER_FIELD);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("PlayerMove:" + f.UserId()) == 1; }));
    f.loop.AdvanceTime(600);
    f.flow->Shot("bot", GetParam().coordinates, true);
    const auto* shot = f.Last<Flow::ShotResult>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Tiles.size(), GetParam().reported);
    for (const auto& tile : shot->Tiles) EXPECT_TRUE(tile.IsBoosted || !Data::Is<Data::TileHitType>(tile.NewTileType));
    f.loop.AdvanceTime(100);
    EXPECT_EQ(f.Last<Flow::PlayerMove>()->PlayerId, GetParam().keepsTurn ? f.UserId() : "bot");
}

// FindsASheep hits {0, 0} and misses {1, 0}: one find is enough to keep the turn. In
// OutsideAndBlockedLeftOut {2, 0} is blocked and {5, 5} lies off the field, which leaves {2, 1} as
// the one tile reported. The six fence entries of the last case take in the two sheep again.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalGameFlowBooster,
    ::testing::Values(BoosterCase{"FindsNothing", {{1, 1}, {1, 2}}, 2, false},
                      BoosterCase{"FindsASheep", {{0, 0}, {1, 0}}, 2, true},
                      BoosterCase{"OutsideAndBlockedLeftOut", {{2, 0}, {2, 1}, {5, 5}}, 1, false},
                      // Both sheep: two shot tiles, then the formation, then its fence.
                      BoosterCase{"CompletesAFormation", {{0, 0}, {0, 1}}, 2 + 2 + 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
