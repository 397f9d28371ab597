/*
 * Plays complete matches on tuning levels, with a scripted player against bots of three strengths,
 * and checks rules that hold whoever wins. Cases pairs four levels with the strengths, and each
 * pair is played with two seeds, which makes 24 matches.
 */
#include <gtest/gtest.h>

#include "tests/game/Fixtures/TuningMatch.h"

namespace {

using TuningMatch::PlayerScript;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;

// Serves both the test names and the expected bot name, as in "Easy" plus "Bot".
std::string StrengthName(Configs::Complexity c) {
    return c == Configs::Complexity::Easy ? "Easy" : c == Configs::Complexity::Medium ? "Medium" : "Hard";
}

struct MatchCase {
    int level;
    Configs::Complexity strength;
    PlayerScript script;
};

class TuningContentMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TuningContentMatch, MatchEndsWithOneWinnerAndEveryLosingSheepFound) {
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    // Opened before the level is built and read after the last seed, so one capture spans the
    // loading and both matches.
    Engine::Log::Capture log;
    const TuningMatch::LevelFixture level(GetParam().level);
    for (std::uint64_t seed : {11U, 12U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto outcome = TuningMatch::PlayMatch(level, GetParam().strength, seed, GetParam().script);
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.matchEndedEvents, 1);
        // With a total of zero, found == total would hold at once and the bot would count as
        // beaten.
        ASSERT_GT(outcome.botSheepTotal, 0);
        const bool botLost = outcome.botSheepFound == outcome.botSheepTotal;
        const bool userLost = outcome.userSheepLeft == 0;
        EXPECT_NE(botLost, userLost) << "exactly one side loses";
        EXPECT_EQ(outcome.result.IsWinner, botLost);
        EXPECT_EQ(outcome.result.SheepSurvivedAmount, outcome.userSheepLeft);
        EXPECT_FALSE(outcome.result.IsLeave);
        EXPECT_GT(outcome.result.PlayerShots, 0);
        EXPECT_GT(outcome.gameSeconds, 5.0);
        EXPECT_FALSE(outcome.tileShotTwice);
        EXPECT_FALSE(outcome.badTransition);
        EXPECT_EQ(outcome.result.BotDifficulty, StrengthName(GetParam().strength) + "Bot");
    }
    // The message is only built on failure, so front() is not reached with an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

std::vector<MatchCase> Cases() {
    std::vector<MatchCase> cases;
    // Levels 10 and 20 get the random player, 1 and 5 the one that takes the first shootable tile.
    for (int level : {1, 5, 10, 20})
        for (auto strength : {Configs::Complexity::Easy, Configs::Complexity::Medium, Configs::Complexity::Hard})
            cases.push_back({level, strength, level % 2 == 0 ? PlayerScript::Random : PlayerScript::FirstShootable});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, TuningContentMatch, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return "Level" + std::to_string(info.param.level) + StrengthName(info.param.strength);
});

}  // namespace
