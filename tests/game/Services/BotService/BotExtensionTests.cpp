/*
 * Checks the static helpers that bots choose shots with: opening misses, tiles to hunt, border and
 * diagonal lists, and the replacement of shots that cannot be taken. Fields are drawn as text,
 * where the line gives x and the position in the line gives y, and MakeField turns them into
 * tiles. Tile lists pass through Sorted, so cells are compared without regard to order but with
 * their duplicates. Random results are checked by replaying a seed, by bounding counts or by
 * accepting any shootable tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "game/Services/BotService/BaseBot.h"
#include "game/Services/BotService/BotBehaviourExtension.h"
#include "game/Services/BotService/BotExtension.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::Services::BotService::BaseBot;
using QuorvexGames::Ramfold::Services::BotService::BotBehaviourExtension;
using QuorvexGames::Ramfold::Services::BotService::BotExtension;
using RamfoldTests::MakeField;

using Cells = std::vector<std::pair<int, int>>;

Cells Sorted(const TileList& tiles) {
    Cells cells;
    for (const auto& tile : tiles) cells.emplace_back(static_cast<int>(tile->Coordinates.x), static_cast<int>(tile->Coordinates.y));
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The draw is replayed from the same seed, so every case checks the exact rule.
TEST(BotBehaviourExtensionTest, OpeningMissesFollowTheRunningTotalRule) {
    const std::vector<std::vector<int>> weightLists = {{0, 10, 0, 0, 0}, {40, 35, 15, 10, 0}, {5, 0, 0, 0, 7}};
    for (const auto& weights : weightLists) {
        int total = 0;
        for (int weight : weights) total += weight;
        for (std::uint64_t seed = 0; seed < 60; ++seed) {
            // The state is set twice from one seed: first to learn the draw, then so that
            // GetMovesToMiss makes the same draw itself. If it drew anything else first, the
            // expected value would no longer match.
            Engine::Random::InitState(seed);
            const int draw = Engine::Random::Range(0, total);
            int expected = 0;
            for (int i = 0, running = 0; i < static_cast<int>(weights.size()); ++i) {
                // The first running total that reaches the draw wins. With weights 40, 35, 15, 10,
                // 0 a draw of 40 stops at index 0 and gives 2, while 41 needs 40 + 35 = 75 and
                // gives 3.
                running += weights[i];
                if (running >= draw) {
                    expected = i + 2;
                    break;
                }
            }
            Engine::Random::InitState(seed);
            EXPECT_EQ(BotBehaviourExtension::GetMovesToMiss(weights), expected) << "seed " << seed;
        }
    }
    // Weights 0, 10, 0, 0, 0: only a draw of 0 gives 2 misses.
    std::map<int, int> counts;
    Engine::Random::InitState(3);
    for (int i = 0; i < 1000; ++i) ++counts[BotBehaviourExtension::GetMovesToMiss({0, 10, 0, 0, 0})];
    EXPECT_EQ(counts.size(), 2U);
    // Range leaves out its upper end, so draws run from 0 to 9 and about 100 of 1000 are 0. The
    // other nine values stop at index 1, which gives 3.
    EXPECT_NEAR(counts[2], 100, 40);
    EXPECT_EQ(BotBehaviourExtension::GetMovesToMiss({}), 0);
    EXPECT_EQ(BotBehaviourExtension::GetMovesToMiss({0, 0, 0, 0, 0}), 2);

    // Weights summing past the int limit still share out the draws by size.
    constexpr int MAX = std::numeric_limits<int>::max();
    std::map<int, int> huge;
    // The total is 4294967295. By the running total rule only draws of 0 or 1 give 2 misses, so
    // 400 draws split about evenly between 3 and 4.
    for (int i = 0; i < 400; ++i) ++huge[BotBehaviourExtension::GetMovesToMiss({1, MAX, MAX, 0, 0})];
    EXPECT_EQ(huge[2], 0);
    EXPECT_NEAR(huge[3], 200, 50);
    EXPECT_NEAR(huge[4], 200, 50);
}

TEST(BotExtensionTest, WorkAroundTilesHuntAroundFoundSheep) {
    struct Case {
        const char* name;
        const char* picture;
        Cells expected;
    };
    const Case cases[] = {
        {"one hit: its four sides", ".....\n.HS..\n.....\n", {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
        {"shot sides are left out", ".x...\n.HS..\n.....\n", {{1, 0}, {1, 2}, {2, 1}}},
        {"two hits: both line ends", ".....\n.HHS.\n.....\n", {{1, 0}, {1, 3}}},
        {"line end outside the field", "H..\nH..\nS..\n", {{2, 0}}},
        {"revealed formations are done", "RR.\n...\n..S\n", {}},
        {"a tile bordering two formations twice", "H.H\nS.S\n...\n", {{0, 1}, {0, 1}, {1, 0}, {1, 2}}},
    };
    for (const Case& c : cases) {
        // In the last case the hits at (0, 0) and (0, 2) both border (0, 1), so that cell is
        // listed twice.
        EXPECT_EQ(Sorted(BotExtension::GetWorkAroundTiles(*MakeField(c.picture))), c.expected) << c.name;
    }
}

TEST(BotExtensionTest, CornersStandThreeTimesInTheBorderList) {
    const auto field = MakeField("....\n....\nx...\n");
    std::map<std::pair<int, int>, int> counts;
    // Three open corners at 3 entries and six other open edge tiles at 1 make 15 entries, so a
    // uniform pick lands on a given corner 3 times in 15. The shot corner (2, 0) is absent.
    for (const auto& cell : Sorted(BotExtension::GetCornerAndBorderTiles(*field))) ++counts[cell];
    const std::map<std::pair<int, int>, int> expected = {{{0, 0}, 3}, {{0, 1}, 1}, {{0, 2}, 1}, {{0, 3}, 3},
                                                         {{1, 0}, 1}, {{1, 3}, 1}, {{2, 1}, 1}, {{2, 2}, 1},
                                                         {{2, 3}, 3}};
    EXPECT_EQ(counts, expected);
}

TEST(BotExtensionTest, DiagonalWalkTowardsTheCentre) {
    struct Case {
        const char* name;
        const char* picture;
        float x, y;
        Cells expected;
    };
    const Case cases[] = {
        {"straight to the centre", ".....\n.....\n.....\n.....\n.....\n", 0, 0, {{1, 1}, {2, 2}}},
        {"shot tiles skipped", ".....\n.x...\n.....\n.....\n.....\n", 0, 0, {{2, 2}}},
        {"another diagonal when the walk is spent", "..x..\n.x...\n.....\n.....\n.....\n", 2, 0, {{3, 1}}},
        {"border tiles when no diagonal has one", "x...\n.x..\n..x.\n", 0, 0,
         Sorted(BotExtension::GetBorderTiles(*MakeField("x...\n.x..\n..x.\n")))},
    };
    for (const Case& c : cases) {
        // From (0, 0) on the 5 by 5 field the walk ends at the centre (2, 2). From (2, 0) the
        // tiles (1, 1) and (0, 2) are already shot, so the other diagonal supplies (3, 1).
        EXPECT_EQ(Sorted(BotExtension::GetNextCornerTileGroup(*MakeField(c.picture), c.x, c.y)), c.expected) << c.name;
    }
}

TEST(BotExtensionTest, ShotsOffShootableTilesAreReplacedAndLogged) {
    struct Case {
        const char* name;
        const char* picture;
        Vector2 asked;
        bool replaced;
        bool logged;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"shootable tile kept", "x.S\n", {0, 2}, false, false},
        {"shot tile replaced", "x.S\n", {0, 0}, true, true},
        {"off the board replaced", "x.S\n", {inf, inf}, true, true},
        {"blocked tile replaced", "#.S\n", {0, 0}, true, true},
        {"nothing shootable: kept, logged", "xHR\n", {0, 0}, false, true},
    };
    for (const Case& c : cases) {
        const auto field = MakeField(c.picture);
        Engine::Log::Capture capture;
        const Vector2 chosen = BotExtension::GetShootableCoordinates(*field, c.asked, "[TestBot]");
        // A replacement may be any shootable tile, so eligibility is checked rather than a fixed
        // cell.
        if (c.replaced) {
            EXPECT_TRUE(BotExtension::IsEligibleForHit(BotExtension::GetTile(*field, chosen.x, chosen.y))) << c.name;
        } else {
            EXPECT_TRUE(chosen == c.asked) << c.name;
        }
        EXPECT_EQ(capture.Errors().size(), c.logged ? 1U : 0U) << c.name;
        if (c.logged) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(capture.Errors().front().rfind("  [TestBot] : ", 0), 0U) << c.name;
        }
    }
}

TEST(BotExtensionTest, LongestRandomPicksAListWithTheMostShootableTiles) {
    const auto field = MakeField("...\nxx.\n");
    const TileList top = {field->Tiles[0], field->Tiles[1], field->Tiles[2]};
    const TileList bottom = {field->Tiles[3], field->Tiles[4], field->Tiles[5]};
    // Both lists hold three tiles, so the shootable count decides: 3 in the top row against 1 in
    // the bottom row.
    EXPECT_EQ(BotExtension::GetLongestRandom({bottom, top}), top);
    EXPECT_TRUE(BotExtension::GetLongestRandom({}).empty());
}

TEST(BaseBotTest, PrintsCoordinatesForLogs) {
    const auto field = MakeField("...\n...\n");
    // Tiles are stored row by row, so index 5 in a field 3 wide is x 1, y 2. The text keeps the
    // list's order and puts a comma after the last entry too.
    EXPECT_EQ(BaseBot::PrintTileCoordinates({field->Tiles[5], field->Tiles[1]}), "(X: 1, Y: 2),(X: 0, Y: 1),");
    EXPECT_EQ(BaseBot::PrintTileCoordinates({}), "");
}

}  // namespace
