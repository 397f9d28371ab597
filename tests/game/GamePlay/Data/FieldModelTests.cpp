/*
 * Checks the value types behind a match: tile states, their mapping to drawers, the grid
 * container, debug layouts and the list of users. States are told apart by class through Is, and
 * the draw modes turn a state plus a drawer index into the picture for the owner or for the
 * opponent. Fields are written as text pictures that MakeField turns into tiles. The tests share
 * no data; the unknown state class stands for a state that the model cannot place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Log/Log.h"
#include "game/GamePlay/Data/DebugPreGameData.h"
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/Data/TileTypes.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using RamfoldTests::MakeField;

// A state class the draw modes do not know.
class UnknownTileType final : public ITileType {};

TEST(TileTypesTest, ClassTestAndFreshObjects) {
    const TileTypePtr sheep = NewTileType<TileSheepType>();
    EXPECT_TRUE(Is<TileSheepType>(sheep));
    EXPECT_FALSE(Is<TileEmptyType>(sheep));
    // A missing state is a legal argument for Is and belongs to no class, so callers need no null
    // check first.
    EXPECT_FALSE(Is<TileSheepType>(TileTypePtr{}));
    // The views rely on every new state being a distinct object.
    EXPECT_NE(NewTileType<TileMissType>(), NewTileType<TileMissType>());
}

// Each state object is of its own class and of no other; a class the model does not
// know is none of them.
TEST(TileTypesTest, EachStateIsOfItsClassOnly) {
    // The order here must match the class tests in the inner array, because the loop expects a
    // match exactly where both indices agree. The ninth entry has no partner there, so its eight
    // answers must all be false. A new state goes into both arrays before the unknown one, and the
    // index 8 below moves with it.
    const TileTypePtr states[] = {NewTileType<TileEmptyType>(),    NewTileType<TileSheepType>(),
                                  NewTileType<TileMissType>(),     NewTileType<TileHitType>(),
                                  NewTileType<TileRevealedType>(), NewTileType<TileFenceType>(),
                                  NewTileType<TileBlockedType>(),  NewTileType<TileInvisibleType>(),
                                  std::make_shared<const UnknownTileType>()};
    for (std::size_t i = 0; i < std::size(states); ++i) {
        const TileTypePtr& s = states[i];
        const bool is[] = {Is<TileEmptyType>(s),    Is<TileSheepType>(s), Is<TileMissType>(s),
                           Is<TileHitType>(s),      Is<TileRevealedType>(s), Is<TileFenceType>(s),
                           Is<TileBlockedType>(s),  Is<TileInvisibleType>(s)};
        for (std::size_t j = 0; j < std::size(is); ++j) EXPECT_EQ(is[j], i == j) << "state " << i << ", class " << j;
        EXPECT_TRUE(Is<UnknownTileType>(s) == (i == 8)) << "state " << i;
    }
}

// One state with the drawer expected in the owner's view and in the opponent's view; the name only
// labels a failure.
struct DrawCase {
    const char* name;
    TileTypePtr state;
    int drawerIndex;
    TileDrawerType own;
    TileDrawerType opponent;
};

TEST(DrawFieldModeTest, MapsEveryStateInBothModes) {
    // The drawer index matters for blocked tiles: 0 gives water, 1 gives rock, and 2 falls back to
    // Invisible. A fence with index 1 is still drawn as Fence. A sheep that is not hit must look
    // the same as an empty tile to the opponent, otherwise the view would give its place away.
    const DrawCase cases[] = {
        {"none", nullptr, 0, TileDrawerType::Invisible, TileDrawerType::Invisible},
        {"water", NewTileType<TileBlockedType>(), 0, TileDrawerType::WaterBlocked, TileDrawerType::WaterBlocked},
        {"rock", NewTileType<TileBlockedType>(), 1, TileDrawerType::RockBlocked, TileDrawerType::RockBlocked},
        {"blocked other index", NewTileType<TileBlockedType>(), 2, TileDrawerType::Invisible,
         TileDrawerType::Invisible},
        {"invisible", NewTileType<TileInvisibleType>(), 0, TileDrawerType::Invisible, TileDrawerType::Invisible},
        {"empty", NewTileType<TileEmptyType>(), 0, TileDrawerType::Hidden, TileDrawerType::Hidden},
        {"sheep", NewTileType<TileSheepType>(), 0, TileDrawerType::Open, TileDrawerType::Hidden},
        {"revealed", NewTileType<TileRevealedType>(), 0, TileDrawerType::RevealedPlayer,
         TileDrawerType::RevealedOpponent},
        {"miss", NewTileType<TileMissType>(), 0, TileDrawerType::Miss, TileDrawerType::Miss},
        {"hit", NewTileType<TileHitType>(), 0, TileDrawerType::HitPlayer, TileDrawerType::HitOpponent},
        {"fence", NewTileType<TileFenceType>(), 1, TileDrawerType::Fence, TileDrawerType::Fence},
        {"unknown class", std::make_shared<const UnknownTileType>(), 0, TileDrawerType::Invisible,
         TileDrawerType::Invisible},
    };
    const DrawOwnFieldMode own;
    const DrawOpponentFieldMode opponent;
    for (const DrawCase& c : cases) {
        EXPECT_EQ(own.GetDrawer(c.state, c.drawerIndex), c.own) << c.name;
        EXPECT_EQ(opponent.GetDrawer(c.state, c.drawerIndex), c.opponent) << c.name;
    }
}

TEST(FieldDataTest, TextPictureMarksOnlyUnfoundSheep) {
    // Both sheep print as 0, while the hit tile prints like the empty, blocked and invisible ones.
    // Rows end in a carriage return and a newline, unlike the picture passed in.
    const auto field = MakeField(
        "S.H\n"
        "~-S\n");
    EXPECT_EQ(field->ToString(), "[0][_][_]\r\n[_][_][0]\r\n");
    EXPECT_EQ(FieldData{}.ToString(), "");
}

TEST(Grid2DTest, RectangularByConstruction) {
    // Dimension 0 counts rows and dimension 1 counts columns, so (1, 2) is the last cell of the
    // second row.
    const Grid2D<int> grid{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(grid.GetLength(0), 2);
    EXPECT_EQ(grid.GetLength(1), 3);
    EXPECT_EQ(grid(1, 2), 6);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((Grid2D<int>{{1, 2}, {3}}), std::invalid_argument);
    EXPECT_THROW(grid.At(2, 0), std::out_of_range);
}

TEST(DebugPreGameDataTest, LayoutsHaveTheirShapesAndAreFreshPerCall) {
    const DebugPreGameData debug;
    // The name puts columns first here: 7x8 means 8 rows of 7 columns. The 10x9 layout below is
    // the other way round, with 10 rows of 9 columns, so read the size from GetLength and not from
    // the name.
    const auto allTypes = debug.BattleFields().DefaultArray_7x8_All_Types();
    EXPECT_EQ(allTypes.GetLength(0), 8);
    EXPECT_EQ(allTypes.GetLength(1), 7);
    EXPECT_EQ(allTypes(3, 3), 2);
    EXPECT_EQ(allTypes(3, 2), 3);
    EXPECT_EQ(debug.BattleFields().DefaultArray_2x2(), (Grid2D<int>{{1, 1}, {1, 1}}));

    // Writing to one result must not reach the next caller, so a second call still gives 1 in the
    // cell that was set to 3.
    auto changed = debug.BattleFields().DefaultArray_2x2();
    changed(0, 0) = 3;
    EXPECT_EQ(debug.BattleFields().DefaultArray_2x2()(0, 0), 1);

    const auto heart = debug.BattleFields().DefaultArray_10x9_Heart();
    EXPECT_EQ(heart.GetLength(0), 10);
    EXPECT_EQ(heart.GetLength(1), 9);
    const auto middle = debug.BattleFields().DefaultArray_5x5_MiddleLine();
    EXPECT_EQ(middle(4, 2), -1);
    EXPECT_EQ(middle(4, 1), 1);
    // The four set cells form the L inside a 3x3 square; the last column is empty but still
    // belongs to the shape.
    EXPECT_EQ(debug.Formations().FormationShape_L4(), (Grid2D<int>{{1, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
}

TEST(PreGameDataTest, AddUserKeepsOrderAndRefusesMissingData) {
    // The capture has to exist before the null user is added, since the last check looks for the
    // message that this refusal logs.
    Engine::Log::Capture capture;
    PreGameData data;
    data.AddUser(std::make_shared<UserFieldData>("user", TileGrid(1, 1)));
    // The refused entry sits between two good ones to show that it leaves no gap: the bot ends up
    // at index 1, not 2.
    data.AddUser(nullptr);
    data.AddUser(std::make_shared<UserFieldData>("bot", TileGrid(1, 1)));
    // A wrong size must stop the test here, because the next lines index both entries.
    ASSERT_EQ(data.UserFieldDatas().size(), 2u);
    EXPECT_EQ(data.UserFieldDatas()[0]->UserId(), "user");
    EXPECT_EQ(data.UserFieldDatas()[1]->UserId(), "bot");
    EXPECT_EQ(data.UserFieldDatas()[0]->Boosters(), nullptr);
    EXPECT_TRUE(capture.Contains("[PreGameData]"));
}

}  // namespace
