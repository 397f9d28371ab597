/*
 * Checks how a board's sheep are split into line-shaped formations and how those lines are put on
 * a layout. Builder tests give FormationsBuilder their own generator and compare exact sizes.
 * Placement tests turn a digit picture into a layout, build a Shuffle through MakeShuffle, run
 * DoShuffle_Old (random stage, with the scored stage as fallback) or DoShuffle (scored stage), and
 * read the resulting grid. SheepGroups recovers the formations from the finished grid, so the
 * checks need no placement record. Two random sources matter: the seed handed to Shuffle and the
 * global Engine::Random, which the fixture sets before each placement test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "game/GamePlay/Data/DebugBattleFields.h"
#include "game/Services/Shuffle/FormationsBuilder.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "game/Services/Shuffle/ShufflePlus.h"
#include "tests/game/Fixtures/FakeConfigs.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::Services::Shuffle::FormationList;
using QuorvexGames::Ramfold::Services::Shuffle::FormationMatrix;
using QuorvexGames::Ramfold::Services::Shuffle::FormationsBuilder;
using QuorvexGames::Ramfold::Services::Shuffle::Shuffle;
using QuorvexGames::Ramfold::Services::Shuffle::ShufflePlus;
using RamfoldTests::FakeBoardConfig;
using RamfoldTests::FakeLayoutConfig;

// Layout codes one digit per cell, '-' for -1.
Grid2D<int> Layout(const std::string& picture) {
    // The width is taken from the first row, so a picture needs at least one row, and its rows
    // must be equally long or the indexing below runs past a shorter one.
    const std::vector<std::string> rows = RamfoldTests::PictureRows(picture);
    Grid2D<int> grid(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            const char code = rows[row][column];
            // Subtracting '0' turns a digit character into its value, so '3' gives 3. The dash
            // needs its own case because -1 does not fit in one character.
            grid(row, column) = code == '-' ? -1 : code - '0';
        }
    }
    return grid;
}

// Keeps the builder's order instead of sorting, so a test can also pin which share is handed out
// first.
std::vector<int> Sizes(const FormationList& formations) {
    std::vector<int> sizes;
    for (const FormationMatrix& formation : formations) sizes.push_back(ShufflePlus::GetSheepAmountInFormation(formation));
    return sizes;
}

// The seed feeds only the Shuffle object. A test that needs a repeatable field also sets
// Engine::Random, since the two are separate sources. The board and layout are taken by value and
// moved or copied into shared configs, so one board can serve many runs.
std::unique_ptr<Shuffle> MakeShuffle(FakeBoardConfig board, Grid2D<int> layout, std::uint64_t seed = 7) {
    return std::make_unique<Shuffle>(std::make_shared<FakeBoardConfig>(board),
                                     std::make_shared<FakeLayoutConfig>(std::move(layout)), seed);
}

struct Cell {
    int row;
    int column;
};

// The sheep of a grid grouped by eight-way contact: with formations that never touch,
// each group is one formation.
std::vector<std::vector<Cell>> SheepGroups(const TileGrid& grid) {
    // Marks cells already put into a group, so a formation is reported once, from its first cell
    // in row order.
    std::vector<std::vector<bool>> seen(grid.Rows(), std::vector<bool>(grid.Columns(), false));
    std::vector<std::vector<Cell>> groups;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            if (seen[row][column] || !Is<TileSheepType>(grid(row, column).TileType)) continue;
            std::vector<Cell> group{{row, column}};
            seen[row][column] = true;
            // Breadth-first fill in which the group is also the queue. An index is used because
            // push_back may reallocate and would invalidate iterators. For sheep at (0,0), (0,1)
            // and (0,2), the first cell adds the second, the second adds the third, and the loop
            // ends when next reaches 3.
            for (std::size_t next = 0; next < group.size(); ++next) {
                for (int dRow = -1; dRow <= 1; ++dRow) {
                    for (int dColumn = -1; dColumn <= 1; ++dColumn) {
                        const int r = group[next].row + dRow;
                        const int c = group[next].column + dColumn;
                        // Bounds are tested before seen is indexed, so border cells never read
                        // outside the grid. The centre cell of the 3 by 3 window needs no case of
                        // its own, as it is already seen.
                        if (r < 0 || c < 0 || r >= grid.Rows() || c >= grid.Columns() || seen[r][c]) continue;
                        if (!Is<TileSheepType>(grid(r, c).TileType)) continue;
                        // Marked when queued, not when visited; otherwise two neighbours of the
                        // same cell could both add it and inflate the group size.
                        seen[r][c] = true;
                        group.push_back({r, c});
                    }
                }
            }
            groups.push_back(group);
        }
    }
    return groups;
}

// A single cell passes both tests. An empty group passes too, without touching group[0], because
// all_of never calls the lambda on an empty range.
bool IsStraightLine(const std::vector<Cell>& group) {
    const bool oneRow = std::all_of(group.begin(), group.end(), [&](const Cell& c) { return c.row == group[0].row; });
    const bool oneColumn =
        std::all_of(group.begin(), group.end(), [&](const Cell& c) { return c.column == group[0].column; });
    if (!oneRow && !oneColumn) return false;
    // A connected group on one row or column has no gaps.
    return true;
}

// Every formation a straight line that touches no other, sheep only on playable cells,
// everything else as the layout says.
void ExpectSoundPlacement(const Grid2D<int>& layout, const TileGrid& grid, std::vector<int> expectedSizes) {
    // A fatal assertion leaves only this helper, not the test that called it. It stops here
    // because the loops below index the layout with the grid's dimensions.
    ASSERT_EQ(grid.Rows(), layout.Rows());
    ASSERT_EQ(grid.Columns(), layout.Columns());
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            const int code = layout(row, column);
            const TileTypePtr& state = grid(row, column).TileType;
            // Codes other than -1, 0, 2 and 3 land in the last branch, the only one that accepts a
            // sheep. A sheep on a blocked or invisible cell therefore fails by its state alone.
            if (code == -1 || code == 0) {
                EXPECT_TRUE(Is<TileInvisibleType>(state)) << row << "," << column;
            } else if (code == 2 || code == 3) {
                EXPECT_TRUE(Is<TileBlockedType>(state)) << row << "," << column;
            } else {
                EXPECT_TRUE(Is<TileEmptyType>(state) || Is<TileSheepType>(state)) << row << "," << column;
            }
        }
    }
    std::vector<int> sizes;
    for (const auto& group : SheepGroups(grid)) {
        // Two formations in contact merge into one group. If they form a bend, this line fails; if
        // a 2 and a 1 meet end to end they still look straight, and only the size comparison below
        // notices a 3 in their place.
        EXPECT_TRUE(IsStraightLine(group));
        sizes.push_back(static_cast<int>(group.size()));
    }
    // Groups come out in grid order and the expected sizes in builder order, so both are sorted:
    // {3, 1, 2, 2} is compared as {1, 2, 2, 3}.
    std::sort(sizes.begin(), sizes.end());
    std::sort(expectedSizes.begin(), expectedSizes.end());
    EXPECT_EQ(sizes, expectedSizes);
}

int SheepCount(const TileGrid& grid) {
    int count = 0;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) count += Is<TileSheepType>(grid(row, column).TileType);
    }
    return count;
}

// Reseeds the global generator before each test, so a result does not depend on which tests ran
// earlier or how many draws they used.
class ShuffleTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Random::InitState(1234); }
};

TEST(FormationsBuilderTest, SharesFollowTheBoardRecord) {
    struct Case {
        int formations, sheep, maxPerFormation, maxSingle;
        std::vector<int> sizes;
    };
    // In the first case one formation takes the maximum of 4, two are singles, and the remaining 6
    // sheep split into 3 and 3. With 3 sheep for 5 formations, integer division of what is left by
    // the formations left gives 3/5 = 0, 3/4 = 0, then 1, 1, 1, so the zero shares come first. No
    // formations or no sheep gives an empty list, not a list of zeros.
    const Case cases[] = {
        {5, 12, 4, 2, {4, 1, 1, 3, 3}},
        {3, 3, 3, 0, {1, 1, 1}},
        {2, 7, 5, 0, {5, 2}},
        {0, 5, 3, 1, {}},
        {3, 0, 3, 1, {}},
        {5, 3, 4, 0, {0, 0, 1, 1, 1}},
        {3, 6, 3, 1, {3, 1, 2}},
    };
    // Shared by the cases and advanced as they run. The expected sizes must hold whatever the
    // generator's state, since it may only influence orientation.
    Engine::RandomGenerator random(5);
    for (const Case& c : cases) {
        const FakeBoardConfig board(c.formations, c.sheep, c.maxPerFormation, c.maxSingle);
        EXPECT_EQ(Sizes(FormationsBuilder().PrepareFormations(board, random)), c.sizes)
            << c.formations << " " << c.sheep << " " << c.maxPerFormation << " " << c.maxSingle;
    }
}

TEST(FormationsBuilderTest, FormationIsALineWithItsFirstCellASheep) {
    Engine::RandomGenerator random(11);
    // Both orientations have to turn up within the 40 draws; a builder stuck on one of them would
    // pass the shape checks in the loop.
    bool sawVertical = false;
    bool sawHorizontal = false;
    for (int i = 0; i < 40; ++i) {
        const FormationMatrix formation = FormationsBuilder::CreateFormation(3, random);
        // A line of 3 carries a second, empty lane beside it, so it is 3 by 2 when vertical and 2
        // by 3 when horizontal. Sheep are in lane 0 and lane 1 holds zeros.
        const bool vertical = formation.Rows() == 3 && formation.Columns() == 2;
        ASSERT_TRUE(vertical || (formation.Rows() == 2 && formation.Columns() == 3));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(vertical ? formation(k, 0) : formation(0, k), 1);
            EXPECT_EQ(vertical ? formation(k, 1) : formation(1, k), 0);
        }
        (vertical ? sawVertical : sawHorizontal) = true;
    }
    EXPECT_TRUE(sawVertical && sawHorizontal);
    // A share of 0 yields an empty matrix, which placement has to accept as a formation without
    // cells.
    EXPECT_TRUE(FormationsBuilder::CreateFormation(0, random).Empty());
}

// Formations made in one go must not share one orientation draw.
TEST(FormationsBuilderTest, OrientationsComeFromOneSeededGenerator) {
    // 48 sheep over 16 formations is 3 each, so a vertical formation has 3 rows and a horizontal
    // one 2. That makes the row count enough to tell them apart below.
    const FakeBoardConfig board(16, 48, 3, 0);
    Engine::RandomGenerator first(42);
    Engine::RandomGenerator second(42);
    const FormationList a = FormationsBuilder().PrepareFormations(board, first);
    const FormationList b = FormationsBuilder().PrepareFormations(board, second);
    EXPECT_EQ(a, b);
    const auto vertical = std::count_if(a.begin(), a.end(), [](const FormationMatrix& f) { return f.Rows() == 3; });
    // Equal lists alone would also come from a constant orientation, so the count must lie
    // strictly between none and the whole list.
    EXPECT_GT(vertical, 0);
    EXPECT_LT(vertical, static_cast<long>(a.size()));
}

TEST(FormationsBuilderTest, RotatesAQuarterTurnClockwise) {
    const FormationMatrix input{{1, 2, 3}, {4, 5, 6}};
    // The left column read from the bottom up becomes the top row: 4, 1. In general cell (r, c) of
    // a 2-row matrix moves to (c, 1 - r), so 4 goes from (1, 0) to (0, 0).
    EXPECT_EQ(FormationsBuilder::Rotate90Degrees(input), (FormationMatrix{{4, 1}, {5, 2}, {6, 3}}));
}

TEST_F(ShuffleTest, LayoutCodesBecomeTileStatesAndDrawers) {
    // The one-cell layout only satisfies the constructor; the codes under test go straight to
    // GetTilesFromArray.
    const auto shuffle = MakeShuffle({0, 0, 0, 0}, Layout("-"));
    Grid2D<int> layout(1, 6);
    // 7 stands for a code without a meaning of its own and must behave like 1. Codes 2 and 3 share
    // the blocked state and differ only in their drawer, which is why states and drawers are
    // checked separately.
    const int codes[] = {-1, 0, 1, 2, 3, 7};
    for (int i = 0; i < 6; ++i) layout(0, i) = codes[i];
    const TileGrid grid = shuffle->GetTilesFromArray(layout);
    EXPECT_TRUE(Is<TileInvisibleType>(grid(0, 0).TileType));
    EXPECT_TRUE(Is<TileInvisibleType>(grid(0, 1).TileType));
    EXPECT_TRUE(Is<TileEmptyType>(grid(0, 2).TileType));
    EXPECT_TRUE(Is<TileBlockedType>(grid(0, 3).TileType));
    EXPECT_TRUE(Is<TileBlockedType>(grid(0, 4).TileType));
    EXPECT_TRUE(Is<TileEmptyType>(grid(0, 5).TileType));
    const TileDrawerType drawers[] = {TileDrawerType::Invisible,    TileDrawerType::Invisible,
                                      TileDrawerType::Hidden,       TileDrawerType::WaterBlocked,
                                      TileDrawerType::RockBlocked,  TileDrawerType::Hidden};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(grid(0, i).TileDrawerType, drawers[i]) << i;
}

// Both stages, many seeds, several layouts: formations are lines that never touch.
TEST_F(ShuffleTest, PlacedFormationsNeverTouchInEitherStage) {
    const DebugBattleFields fields;
    const Grid2D<int> layouts[] = {fields.DefaultArray_7x8_All_Types(), fields.DefaultArray_10x9_Heart(),
                                   fields.DefaultArray_5x5_circle()};
    // 8 sheep in 4 formations: one of 3, one single, and the remaining 4 split into 2 and 2, which
    // are the sizes expected from the random stage.
    const FakeBoardConfig board(4, 8, 3, 1);
    for (const Grid2D<int>& layout : layouts) {
        for (std::uint64_t seed = 0; seed < 30; ++seed) {
            // Both sources are set from the loop's seed, so a failing round can be repeated on its
            // own.
            Engine::Random::InitState(seed);
            const auto shuffle = MakeShuffle(board, layout, seed);
            const auto placed = shuffle->DoShuffle_Old("user");
            EXPECT_EQ(placed->UserId(), "user");
            ExpectSoundPlacement(layout, placed->GameplayGrid(), {3, 1, 2, 2});
            // The fallback skips what it cannot fit, but what it places is sound.
            const TileGrid fallback = shuffle->DoShuffle("user")->GameplayGrid();
            for (const auto& group : SheepGroups(fallback)) EXPECT_TRUE(IsStraightLine(group));
            // The scored run uses the same Shuffle object as the random run. If the 8 sheep of the
            // first run stayed on the field, one more would break this limit.
            EXPECT_LE(SheepCount(fallback), 8);
        }
    }
}

TEST_F(ShuffleTest, RandomStageKeepsTheLayoutDrawers) {
    const Grid2D<int> layout = DebugBattleFields().DefaultArray_7x8_All_Types();
    // The grid is held by value because the Shuffle and its result are temporaries that end with
    // this statement.
    const TileGrid grid = MakeShuffle({3, 6, 3, 1}, layout)->DoShuffle_Old("u")->GameplayGrid();
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            // Placing a sheep changes the tile's type but not its drawer, so cells with sheep are
            // compared against the layout code as well.
            EXPECT_EQ(grid(row, column).TileDrawerType, Shuffle::GetTileDrawer(layout(row, column)));
        }
    }
}

TEST_F(ShuffleTest, FallbackPrefersTheMostHemmedInLine) {
    // A corner has 3 neighbours, an edge 5, the centre 8.
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        Engine::Random::InitState(seed);
        const TileGrid grid = MakeShuffle({1, 1, 1, 1}, Layout("111\n111\n111"))->DoShuffle("u")->GameplayGrid();
        // The four corners tie at 3 neighbours, so whichever of them is chosen is accepted.
        const bool corner = Is<TileSheepType>(grid(0, 0).TileType) || Is<TileSheepType>(grid(0, 2).TileType) ||
                            Is<TileSheepType>(grid(2, 0).TileType) || Is<TileSheepType>(grid(2, 2).TileType);
        EXPECT_TRUE(corner);
        EXPECT_EQ(SheepCount(grid), 1);
        EXPECT_EQ(grid(1, 1).TileDrawerType, TileDrawerType::Hidden);
    }
    // A corner walled in by rocks beats every open corner.
    const TileGrid pocket = MakeShuffle({1, 1, 1, 1}, Layout("1311\n3311\n1111\n1111"))->DoShuffle("u")->GameplayGrid();
    // The three neighbours of (0,0) are rocks, leaving it no free neighbour, while each of the
    // other corners still has 3.
    EXPECT_TRUE(Is<TileSheepType>(pocket(0, 0).TileType));
}

TEST_F(ShuffleTest, FormationAsLargeAsTheFreeCellsFallsBackToTheScoredStage) {
    // Three free cells and one formation of 3 sheep. The random stage gives up on this even though
    // the line would fit, and the scored stage places it.
    const auto placed = MakeShuffle({1, 3, 3, 0}, Layout("111"))->DoShuffle_Old("u");
    EXPECT_EQ(SheepCount(placed->GameplayGrid()), 3);
    // The scored stage draws sheep by state only.
    EXPECT_EQ(placed->GameplayGrid()(0, 0).TileDrawerType, TileDrawerType::Invisible);
}

TEST_F(ShuffleTest, NothingFitsGivesAFieldWithoutSheep) {
    Engine::Log::Capture capture;
    // Both rows hold only codes 2 and 3, so there is no playable tile and the call must still
    // return a field.
    const auto placed = MakeShuffle({2, 3, 2, 1}, Layout("232\n323"))->DoShuffle_Old("u");
    EXPECT_EQ(SheepCount(placed->GameplayGrid()), 0);
    // A field without a playable tile cannot hold what the board asks; that much is said.
    for (const auto& error : capture.Errors()) EXPECT_NE(error.find("0 playable tiles"), std::string::npos) << error;
}

// A board asking for more than the field holds is cut to the field's playable tiles
// (with an error line) before anything is sized from it, on both placement paths.
TEST_F(ShuffleTest, ABoardPastTheFieldIsHeldToItsPlayableTiles) {
    // With the int limit in each value, arithmetic or allocation done on the raw board could
    // overflow or ask for huge memory, so the cut has to come first.
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        FakeBoardConfig board;
    };
    const Case cases[] = {
        {"every value at the int limit", {MAX, MAX, MAX, MAX}},
        {"more sheep than tiles", {3, 40, 4, 1}},
        {"more formations than tiles", {40, 6, 2, 1}},
        {"a formation longer than the field", {1, 4, MAX, 0}},
    };
    // 12 cells, of which the 2 and the 3 in the middle row are blocked. That leaves the 10
    // playable tiles expected below.
    const Grid2D<int> layout = Layout("1111\n1231\n1111");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool scored : {true, false}) {
            // Opened before the Shuffle is built, so an error logged during construction counts
            // too, and renewed for each run so that the first error belongs to this run.
            Engine::Log::Capture capture;
            const auto shuffle = MakeShuffle(c.board, layout);
            const auto placed = scored ? shuffle->DoShuffle("u") : shuffle->DoShuffle_Old("u");
            EXPECT_LE(SheepCount(placed->GameplayGrid()), 10);
            EXPECT_EQ(placed->GameplayGrid().Rows() * placed->GameplayGrid().Columns(), 12);
            // Fatal, because the next line calls front(), which is undefined on an empty list.
            ASSERT_FALSE(capture.Errors().empty());
            EXPECT_NE(capture.Errors().front().find("10 playable tiles"), std::string::npos) << capture.Errors().front();
        }
    }
}

TEST_F(ShuffleTest, EmptyBoardIsCompleteAtOnce) {
    // No formations and no sheep are the two boards for which the builder returns an empty list.
    // The field keeps the layout's size and is returned without sheep.
    for (const FakeBoardConfig& board : {FakeBoardConfig{0, 5, 3, 1}, FakeBoardConfig{3, 0, 3, 1}}) {
        const auto placed = MakeShuffle(board, Layout("111\n111"))->DoShuffle_Old("u");
        EXPECT_EQ(SheepCount(placed->GameplayGrid()), 0);
        EXPECT_EQ(placed->GameplayGrid().Rows(), 2);
    }
}

// Formations of 0 sheep are placed without a cell, so the random stage completes and the
// missing-layout error appears once: the fallback never ran.
TEST_F(ShuffleTest, MissingLayoutUsesTheTwoByTwoLayoutAndZeroSharesAreSkipped) {
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        Engine::Random::InitState(seed);
        Engine::Log::Capture capture;
        // One sheep over 3 formations gives the shares 0, 0 and 1, so two formations have nothing
        // to place. The layout config exists here but holds an empty grid.
        const auto placed = MakeShuffle({3, 1, 3, 0}, Grid2D<int>())->DoShuffle_Old("u");
        const TileGrid& grid = placed->GameplayGrid();
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.Columns(), 2);
        EXPECT_EQ(SheepCount(grid), 1);
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"  Field array from kinoa is null, get default "});
    }
    Engine::Log::Capture capture;
    // The other form of a missing layout: no config object at all. It goes directly to the scored
    // stage and must also report exactly one error.
    const auto fallback = std::make_unique<Shuffle>(std::make_shared<FakeBoardConfig>(3, 1, 3, 0), nullptr, 3)
                              ->DoShuffle("u");
    EXPECT_EQ(SheepCount(fallback->GameplayGrid()), 1);
    EXPECT_EQ(capture.Errors().size(), 1U);
}

TEST_F(ShuffleTest, SameSeedsGiveTheSameField) {
    const Grid2D<int> layout = DebugBattleFields().DefaultArray_7x8_All_Types();
    Engine::Random::InitState(99);
    const TileGrid first = MakeShuffle({4, 9, 4, 1}, layout, 5)->DoShuffle_Old("u")->GameplayGrid();
    // Set again because the first run may have advanced the global generator. The Shuffle's own
    // seed needs no reset, as each call builds a new object with 5.
    Engine::Random::InitState(99);
    const TileGrid second = MakeShuffle({4, 9, 4, 1}, layout, 5)->DoShuffle_Old("u")->GameplayGrid();
    for (int row = 0; row < first.Rows(); ++row) {
        for (int column = 0; column < first.Columns(); ++column) {
            EXPECT_EQ(Is<TileSheepType>(first(row, column).TileType), Is<TileSheepType>(second(row, column).TileType));
        }
    }
}

TEST_F(ShuffleTest, CheatLayoutOnlyInDevBuilds) {
    const auto shuffle = MakeShuffle({1, 1, 1, 1}, Layout("111"));
    Engine::Log::Capture capture;
    shuffle->SetCheatMode(true);
    const TileGrid grid = shuffle->DoShuffle_Old("u")->GameplayGrid();
    // An ordinary runtime comparison, so both branches compile in each build and only the matching
    // one runs. In Dev the cheat field of 8 rows and 7 columns replaces the 1 by 3 layout;
    // elsewhere the request is refused with one error and the layout stays.
    if (std::string_view(RAMFOLD_DEFAULT_ENV) == "Dev") {
        EXPECT_TRUE(shuffle->IsCheatMode());
        EXPECT_EQ(grid.Rows(), 8);
        EXPECT_EQ(grid.Columns(), 7);
    } else {
        EXPECT_FALSE(shuffle->IsCheatMode());
        EXPECT_EQ(grid.Rows(), 1);
        EXPECT_EQ(grid.Columns(), 3);
        EXPECT_EQ(capture.Errors().size(), 1U);
    }
}

}  // namespace
