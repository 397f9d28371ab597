/*
 * Plays each bot strength, the tutorial bot and the random bot on small drawn fields and checks
 * their think times, their choice of shots and the errors they log. A turn follows one cycle: ask
 * the bot for coordinates, apply them with Shoot, then pass the tile back through
 * SetLastShotResult, because some choices depend on the last result. Seeds are set just before the
 * draws they must control, and a log capture is opened before a bot is built when its
 * constructor's messages matter. The last test runs that cycle until no sheep are left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Data/DebugBattleFields.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"
#include "game/Services/BotService/BotExtension.h"
#include "game/Services/BotService/EasyBot.h"
#include "game/Services/BotService/HardBot.h"
#include "game/Services/BotService/MediumBot.h"
#include "game/Services/BotService/RandomBot.h"
#include "game/Services/BotService/TutorialBot.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "tests/game/GamePlay/FieldPicture.h"
#include "tests/game/Services/BotService/BotFixtures.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using namespace QuorvexGames::Ramfold::Services::BotService;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using QuorvexGames::Ramfold::DebugManager;
using QuorvexGames::Ramfold::GamePlay::Extensions::FieldDataExtension;
using RamfoldTests::EvaluationConfig;
using RamfoldTests::FakeEasyBotInitialPhaseConfig;
using RamfoldTests::MakeField;
using RamfoldTests::Shoot;

// Each map entry pairs a range of shootable tile counts with five weights for the number of
// opening misses.
std::shared_ptr<FakeEasyBotInitialPhaseConfig> MissConfig(Configs::MissWeightsMap map) {
    return std::make_shared<FakeEasyBotInitialPhaseConfig>(std::move(map));
}

// Compares by coordinates, so a shot can be checked against a list without looking up its tile.
bool Contains(const TileList& tiles, Vector2 at) {
    return std::any_of(tiles.begin(), tiles.end(), [&](const TileDataPtr& tile) { return tile->Coordinates == at; });
}

// Turns informational logs on for one test.
struct LogsOn {
    // The flag is shared by the whole program. The destructor clears it even when a failed ASSERT
    // leaves the test early, so later tests do not run with logs on.
    LogsOn() { DebugManager::EnableLogs = true; }
    ~LogsOn() { DebugManager::EnableLogs = false; }
};

TEST(BaseBotTest, ThinkTimesComeFromTheWeightedRanges) {
    struct Case {
        const char* name;
        std::array<Configs::TimeRangeWeight, 3> ranges;
        std::set<int> delays;
        std::size_t errors;
    };
    const Case cases[] = {
        {"a weight of 0 is never chosen", {{{1, 2, 0}, {3, 3, 5}, {7, 7, 0}}}, {3000}, 0},
        {"both ends included", {{{1, 3, 1}, {8, 8, 0}, {9, 9, 0}}}, {1000, 2000, 3000}, 0},
        {"reversed ends are swapped", {{{5, 3, 1}, {8, 8, 0}, {9, 9, 0}}}, {3000, 4000, 5000}, 1},
        {"weights summing to 0 take the last range", {{{4, 4, 0}, {6, 6, 0}, {8, 8, 0}}}, {8000}, 1},
        {"else the first positive weight", {{{4, 4, 0}, {6, 6, 2}, {8, 8, -2}}}, {6000}, 1},
        {"a negative sum draws no number", {{{4, 4, -1}, {6, 6, 0}, {8, 8, 0}}}, {8000}, 1},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        // The boosted ranges are 9 to 9 in each case, so the 9000 below shows that a bad regular
        // set does not disturb the boosted one. Seconds become milliseconds.
        MediumBot bot(MakeField("..\n"), EvaluationConfig(c.ranges, {{{9, 9, 1}, {9, 9, 1}, {9, 9, 1}}}), 17);
        // Errors are counted right after construction and again after the draws. The equal counts
        // show that ranges are checked once, when the bot is built, and that later calls add no
        // error.
        EXPECT_EQ(capture.Errors().size(), c.errors) << c.name;
        std::set<int> delays;
        for (int i = 0; i < 200; ++i) delays.insert(bot.GetMoveDelay(false));
        // The set must match exactly, so a missing end fails as surely as an extra value. Range 1
        // to 3 has to yield 1000, 2000 and 3000 within 200 calls. For weights 0, 2, -2 the sum is
        // 0, and the first positive weight gives 6000.
        EXPECT_EQ(delays, c.delays) << c.name;
        EXPECT_EQ(bot.GetMoveDelay(true), 9000) << c.name;
        EXPECT_EQ(capture.Errors().size(), c.errors) << c.name;
    }
}

TEST(BaseBotTest, ThinkTimeWeightsShareOutTheDraws) {
    HardBot bot(MakeField("..\n"), EvaluationConfig({{{1, 1, 1}, {2, 2, 3}, {3, 3, 0}}}, {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}), 5);
    int twos = 0;
    for (int i = 0; i < 4000; ++i) twos += bot.GetMoveDelay(false) == 2000;
    // Weights 1 and 3 give the second range 3 draws in 4, so about 3000 of 4000. The margin of 150
    // is more than five standard deviations.
    EXPECT_NEAR(twos, 3000, 150);
}

// Weights that sum past the int limit still share out the draws by size.
TEST(BaseBotTest, WeightsNearTheIntLimitDoNotWrap) {
    constexpr int MAX = std::numeric_limits<int>::max();
    Engine::Log::Capture capture;
    // The sum 1 + MAX + MAX is 4294967295, which would wrap to -1 in a 32-bit int and look like a
    // negative sum. That path logs an error and takes the last range, so the even split and the
    // empty error list both rule it out.
    HardBot bot(MakeField("..\n"), EvaluationConfig({{{1, 1, 1}, {2, 2, MAX}, {3, 3, MAX}}}, {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}), 5);
    std::map<int, int> counts;
    for (int i = 0; i < 400; ++i) ++counts[bot.GetMoveDelay(false)];
    // The first range has a weight of 1 in over four billion, so 400 draws are not expected to
    // reach it.
    EXPECT_EQ(counts[1000], 0);
    EXPECT_NEAR(counts[2000], 200, 50);
    EXPECT_NEAR(counts[3000], 200, 50);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(BaseBotTest, MissingThinkTimeConfigurationGivesZero) {
    {
        Engine::Log::Capture capture;
        EasyBot bot(MakeField("..\n"), nullptr, MissConfig({}));
        // Without a config the delay is 0 rather than a failure, and the bot can still be asked
        // for its move.
        EXPECT_EQ(bot.GetMoveDelay(false), 0);
        EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"  [BaseBot] Config is not set. ",
                                                              "  [BaseBot] Time range weighted delay not calculated. "}));
    }
    {
        RamfoldTests::FakeBotEvaluationConfig::Map map;
        map[{Configs::Complexity::Medium, Configs::MoveType::regular}] = {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};
        Engine::Log::Capture capture;
        MediumBot bot(MakeField("..\n"), std::make_shared<RamfoldTests::FakeBotEvaluationConfig>(map));
        // Only the boosted entry is missing, yet the regular delay is 0 as well: a strength needs
        // both move kinds before either set of ranges is used.
        EXPECT_EQ(bot.GetMoveDelay(false), 0);
        EXPECT_EQ(bot.GetMoveDelay(true), 0);
        const std::vector<std::string> errors = capture.Errors();
        ASSERT_GE(errors.size(), 2U);
        EXPECT_EQ(errors[0], "  [BaseBot] Key (Medium, boosted) not found in config. ");
        EXPECT_EQ(errors[1], "  [BaseBot] Time ranges is not set. ");
    }
}

TEST(BotsTest, StrengthsAnswerTheirComplexity) {
    const auto field = MakeField("..\n");
    EXPECT_EQ(EasyBot(field, EvaluationConfig(), MissConfig({})).Complexity(), Configs::Complexity::Easy);
    EXPECT_EQ(MediumBot(field, EvaluationConfig()).Complexity(), Configs::Complexity::Medium);
    EXPECT_EQ(HardBot(field, EvaluationConfig()).Complexity(), Configs::Complexity::Hard);
}

TEST(EasyBotTest, OpeningRangeIsChosenByTheShootableTileCount) {
    struct Case {
        const char* name;
        Configs::MissWeightsMap map;
        const char* rangeLine;
    };
    // The field below has 7 shootable tiles.
    const Case cases[] = {
        {"first range holding the count", {{{0, 3}, {1, 0, 0, 0, 0}}, {{4, 9}, {1, 0, 0, 0, 0}}, {{5, 7}, {1, 0, 0, 0, 0}}}, "4-9"},
        {"range (0, 0) when none holds it", {{{10, 20}, {1, 0, 0, 0, 0}}, {{0, 0}, {1, 0, 0, 0, 0}}}, "0-0"},
        {"else the first range", {{{10, 20}, {1, 0, 0, 0, 0}}, {{30, 40}, {1, 0, 0, 0, 0}}}, "10-20"},
    };
    for (const Case& c : cases) {
        LogsOn logs;
        Engine::Log::Capture capture;
        EasyBot bot(MakeField("..x\n.SS\n.#.\n"), EvaluationConfig(), MissConfig(c.map));
        // No shot has been asked for yet, so the range and the number of misses are settled in the
        // constructor. In the first case both 4-9 and 5-7 hold the count 7, and the earlier entry
        // wins.
        EXPECT_TRUE(capture.Contains(std::string("  [EasyBot] : Initial phase tiles range ") + c.rangeLine + ". "))
            << c.name;
        // With weights 1, 0, 0, 0, 0 the draw can only be 0, which index 0 reaches at once. That
        // gives 2 misses whatever the seed.
        EXPECT_TRUE(capture.Contains("  [EasyBot] : Initial phase tiles count 7. Misses should be 2 ")) << c.name;
    }
    LogsOn logs;
    Engine::Log::Capture capture;
    EasyBot bot(MakeField("..\n"), EvaluationConfig(), MissConfig({}));
    // With no ranges to choose from, the opening phase is left out without a log line, even with
    // logs on.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(EasyBotTest, OpensWithMissesThenHuntsOnlyAfterAMiss) {
    // Weights 0, 10, 0, 0, 0 give 3 misses on any draw but 0: find such a seed.
    std::uint64_t seed = 0;
    for (;; ++seed) {
        Engine::Random::InitState(seed);
        if (Engine::Random::Range(0, 10) != 0) break;
    }
    const auto field = MakeField("S...S\n.....\nS.SS.\n.....\nSS..S\n");
    // The bot has to be built straight after this, so that its miss count uses the first draw of
    // the seed found above. Another draw in between would shift the sequence.
    Engine::Random::InitState(seed);
    LogsOn logs;
    Engine::Log::Capture capture;
    EasyBot bot(field, EvaluationConfig(), MissConfig({{{0, 100}, {0, 10, 0, 0, 0}}}));
    ASSERT_TRUE(capture.Contains("Misses should be 3"));
    for (int shot = 0; shot < 3; ++shot) {
        const Vector2 at = bot.GetShotCoordinates();
        const TileDataPtr tile = BotExtension::GetTile(*field, at.x, at.y);
        // The type is checked before Shoot, because the hit changes the tile. An opening miss is a
        // shot at a tile that is known to be empty.
        ASSERT_TRUE(Is<TileEmptyType>(tile->TileType)) << shot;
        bot.SetLastShotResult(Shoot(*field, at));
    }
    EXPECT_TRUE(capture.Contains("  [EasyBot] : Initial phase miss applied. "));

    // Last shot a miss and a found sheep to hunt: it hunts.
    Shoot(*field, {2, 2});
    const TileList workAround = BotExtension::GetWorkAroundTiles(*field);
    // The shots are only asked for and not applied, so the field and the hunting list stay valid
    // for all 20 calls.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Contains(workAround, bot.GetShotCoordinates()));
    EXPECT_TRUE(capture.Contains("  [EasyBot] : Regular phase turn applied. "));

    // Last shot a hit: any shootable tile.
    bot.SetLastShotResult(BotExtension::GetTile(*field, 2, 2));
    bool leftTheHunt = false;
    // Four side tiles at most are on the list while many more are shootable, so 40 free picks
    // should leave it at least once.
    for (int i = 0; i < 40; ++i) leftTheHunt |= !Contains(workAround, bot.GetShotCoordinates());
    EXPECT_TRUE(leftTheHunt);
}

TEST(EasyBotTest, OpeningTakesSheepOnceNoEmptyTileIsLeft) {
    const auto field = MakeField("xSx\nxxS\n");
    EasyBot bot(field, EvaluationConfig(), MissConfig({{{0, 100}, {1, 0, 0, 0, 0}}}));
    // The shootable tiles are the sheep at (0, 1) and (1, 2). Two misses are due but cannot be
    // had, so the bot takes a sheep instead of failing.
    const Vector2 at = bot.GetShotCoordinates();
    EXPECT_TRUE(Is<TileSheepType>(BotExtension::GetTile(*field, at.x, at.y)->TileType));
}

TEST(HuntingTest, MediumAndHardBotsFinishWhatTheyFound) {
    struct Case {
        const char* name;
        const char* picture;
        std::vector<Vector2> allowed;
    };
    const Case cases[] = {
        {"one hit: a side tile", "......\n......\n..HS..\n......\n", {{1, 2}, {3, 2}, {2, 1}, {2, 3}}},
        {"two hits: a line end", "......\n......\n.HHS..\n......\n", {{2, 0}, {2, 3}}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 0; seed < 10; ++seed) {
            Engine::Random::InitState(seed);
            const auto field = MakeField(c.picture);
            MediumBot medium(field, EvaluationConfig());
            HardBot hard(field, EvaluationConfig());
            // Neither bot is told of an earlier shot, so the hunt has to come from the hits on the
            // field. Both can share one field because their shots are not applied to it.
            for (IBot* bot : {static_cast<IBot*>(&medium), static_cast<IBot*>(&hard)}) {
                const Vector2 at = bot->GetShotCoordinates();
                EXPECT_TRUE(std::find(c.allowed.begin(), c.allowed.end(), at) != c.allowed.end()) << c.name;
            }
        }
    }
}

TEST(HardBotTest, CornerShotAfterARevealThenTheDiagonalFromIt) {
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        Engine::Random::InitState(seed);
        const auto field = MakeField(".......\n.......\n..S....\n.......\n....S..\n.......\n.......\n");
        HardBot bot(field, EvaluationConfig());
        // The sheep at (2, 2) has no neighbour, so one hit completes and reveals its formation.
        // Nothing is left to hunt, although another sheep stands at (4, 4).
        bot.SetLastShotResult(Shoot(*field, {2, 2}));

        const Vector2 corner = bot.GetShotCoordinates();
        // Any edge tile passes, not just the four corners, because the border list holds both.
        EXPECT_TRUE(corner.x == 0 || corner.x == 6 || corner.y == 0 || corner.y == 6);
        bot.SetLastShotResult(Shoot(*field, corner));

        // The list is built after the shot is applied, so it describes the same field the bot sees
        // on its next turn. The bot must take the first tile of it, not a random one.
        const TileList diagonal = BotExtension::GetNextCornerTileGroup(*field, corner.x, corner.y);
        ASSERT_FALSE(diagonal.empty());
        EXPECT_TRUE(bot.GetShotCoordinates() == diagonal.front()->Coordinates);
    }
}

TEST(TutorialBotTest, ScriptedShotsThenOffTheBoardWithoutAField) {
    TutorialBot bot;
    EXPECT_EQ(bot.GetMoveDelay(false), 2000);
    EXPECT_EQ(bot.GetMoveDelay(true), 2000);
    EXPECT_TRUE(bot.GetShotCoordinates() == (Vector2{2, 1}));
    EXPECT_TRUE(bot.GetShotCoordinates() == (Vector2{2, 2}));
    const Vector2 third = bot.GetShotCoordinates();
    // When the script of two shots is used up, a bot without a field has no tile to fall back on
    // and answers positive infinity for both coordinates.
    EXPECT_TRUE(std::isinf(third.x) && third.x > 0 && std::isinf(third.y) && third.y > 0);
}

TEST(TutorialBotTest, WithItsFieldItNeverAimsOffTheBoard) {
    const auto field = MakeField("...\n...\n.S.\n");
    TutorialBot bot(field);
    EXPECT_TRUE(bot.GetShotCoordinates() == (Vector2{2, 1}));
    // This takes the tile of the second scripted shot, so that shot has to be replaced.
    Shoot(*field, {2, 2});
    Engine::Log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        const Vector2 at = bot.GetShotCoordinates();
        EXPECT_TRUE(BotExtension::IsEligibleForHit(BotExtension::GetTile(*field, at.x, at.y)));
    }
    // Each of the three calls logs one error: the scripted (2, 2) is already shot, and the next
    // two lie beyond the script. The first shot at (2, 1) was valid and came before the capture.
    EXPECT_EQ(capture.Errors().size(), 3U);
}

TEST(RandomBotTest, ShootsAnyShootableTileAfterTwoToThreeSeconds) {
    const auto field = MakeField("x.\nSx\n");
    RandomBot bot(field);
    for (int i = 0; i < 50; ++i) {
        const int delay = bot.GetMoveDelay(false);
        // The delay can be 2000 but stays below 3000.
        EXPECT_GE(delay, 2000);
        EXPECT_LT(delay, 3000);
        const Vector2 at = bot.GetShotCoordinates();
        EXPECT_TRUE(at == (Vector2{0, 1}) || at == (Vector2{1, 0}));
    }
    // Without a field there is nothing to choose from, and the answer is (0, 0) instead of a
    // crash.
    EXPECT_TRUE(RandomBot(nullptr).GetShotCoordinates() == (Vector2{0, 0}));
}

// Every strength clears placed fields with shootable shots only, and never stalls.
TEST(BotsTest, EveryStrengthClearsPlacedFields) {
    using QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions::GameFlowUtility;
    using QuorvexGames::Ramfold::Services::Shuffle::Shuffle;
    const auto board = std::make_shared<RamfoldTests::FakeBoardConfig>(4, 9, 4, 1);
    const auto layout = std::make_shared<RamfoldTests::FakeLayoutConfig>(DebugBattleFields().DefaultArray_7x8_All_Types());
    const auto misses = MissConfig({{{0, 100}, {40, 35, 15, 10, 0}}});
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        Engine::Random::InitState(seed);
        for (int strength = 0; strength < 4; ++strength) {
            // Shots change the tiles, so each strength starts on a field of its own, made with the
            // same shuffle seed.
            auto field = std::make_shared<FieldData>();
            field->Tiles = GameFlowUtility::ConvertAll(Shuffle(board, layout, seed).DoShuffle_Old("user")->GameplayGrid());
            std::unique_ptr<IBot> bot;
            if (strength == 0) bot = std::make_unique<EasyBot>(field, EvaluationConfig(), misses, seed);
            if (strength == 1) bot = std::make_unique<MediumBot>(field, EvaluationConfig(), seed);
            if (strength == 2) bot = std::make_unique<HardBot>(field, EvaluationConfig(), seed);
            if (strength == 3) bot = std::make_unique<RandomBot>(field);
            // Opened after the bot is built, so only errors from playing are counted.
            Engine::Log::Capture capture;
            int shots = 0;
            // The layout has 7 times 8 = 56 tiles and each shot must use up a shootable one. The
            // limit ends the loop if a bot stalls, and the check after it then fails.
            while (!FieldDataExtension::IsNoSheepTilesLeft(*field) && shots <= 56) {
                const Vector2 at = bot->GetShotCoordinates();
                ASSERT_TRUE(BotExtension::IsEligibleForHit(BotExtension::GetTile(*field, at.x, at.y)))
                    << "strength " << strength << " seed " << seed;
                // Reporting the result is part of the turn: the easy bot hunts only after a miss,
                // and the hard bot follows its corner shot with a diagonal.
                bot->SetLastShotResult(Shoot(*field, at));
                ++shots;
            }
            EXPECT_TRUE(FieldDataExtension::IsNoSheepTilesLeft(*field));
            // GetShootableCoordinates logs an error whenever it replaces a shot, so an empty list
            // means the bots chose shootable tiles without that help.
            EXPECT_TRUE(capture.Errors().empty()) << "strength " << strength;
        }
    }
}

}  // namespace
