/*
 * Checks the step from pre-game grids to playable fields: tile order and state, formation
 * numbering, one field per user, display values and the copy that hides sheep. Expected fields are
 * mostly written as pictures and compared as text through Picture or FormationPicture. Both
 * helpers rely on tiles being in row-major order, which the first test establishes. The hidden
 * copy is compared with its source to show that the source stays untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::GamePlay::Extensions::FieldDataExtension;
using QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions::GameFlowUtility;
using RamfoldTests::MakeField;
using RamfoldTests::MakeGrid;
using RamfoldTests::Picture;

// Formation numbers as a picture: the digit of each tile's formation, '.' for -1.
std::string FormationPicture(const FieldData& field) {
    std::string text;
    for (const TileDataPtr& tile : field.Tiles) {
        // Column 0 starts a new row; the check for empty text keeps a line break from appearing
        // before the first one.
        if (tile->Coordinates.y == 0 && !text.empty()) text += '\n';
        // One character per tile leaves room for formations 0 to 9, so pictures used here should
        // stay within ten formations.
        text += tile->FormationGroupIndex < 0 ? '.' : static_cast<char>('0' + tile->FormationGroupIndex);
    }
    return text + '\n';
}

TEST(GameFlowUtilityTest, ConvertAllBuildsRowMajorTilesFromTheCells) {
    const TileGrid grid = MakeGrid(
        ".#~\n"
        "-S.\n");
    const TileList tiles = GameFlowUtility::ConvertAll(grid);
    ASSERT_EQ(tiles.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The grid is three columns wide, so index 4 means row 1, column 1, the sheep cell.
        const int row = i / 3;
        const int column = i % 3;
        EXPECT_EQ(tiles[i]->Coordinates, (Vector2{static_cast<float>(row), static_cast<float>(column)})) << i;
        // The cell's own state object is taken over, not a copy.
        EXPECT_EQ(tiles[i]->TileType, grid(row, column).TileType) << i;
        EXPECT_FALSE(tiles[i]->IsBoosted);
    }
    EXPECT_EQ(tiles[1]->DrawerIndex, 1);  // rock
    EXPECT_EQ(tiles[2]->DrawerIndex, 0);  // water
    EXPECT_TRUE(GameFlowUtility::ConvertAll(TileGrid{}).empty());
}

TEST(GameFlowUtilityTest, FormationsAreNumberedBySideContactInRowMajorOrder) {
    struct Case {
        const char* name;
        const char* field;
        const char* formations;
    };
    // Numbers follow the first tile met when reading row by row. In the "first tile" case the top
    // right sheep is met first, so its formation is 0, and the left one, met in the next row, is
    // 1. Corners do not join tiles.
    const Case cases[] = {
        {"single sheep", "...\n.S.\n...\n", "...\n.0.\n...\n"},
        {"diagonal touch gives two formations", "..S\n.S.\n...\n", "..0\n.1.\n...\n"},
        {"lines side by side become one", "SS.\nSS.\n...\n", "00.\n00.\n...\n"},
        {"row-major order of first tile", "...S\nS..S\nS...\n", "...0\n1..0\n1...\n"},
        {"bent line joins through shared sides", "S..\nS..\nSS.\n", "0..\n0..\n00.\n"},
        {"obstacles split lines", "S#S\n", "0.1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormationPicture(*MakeField(c.field)), c.formations) << c.name;
    }
}

TEST(GameFlowUtilityTest, ConvertMakesOneOwnFieldPerUserInOrder) {
    EXPECT_TRUE(GameFlowUtility::Convert(PreGameData{}).empty());

    PreGameData data;
    data.AddUser(std::make_shared<UserFieldData>("user", MakeGrid("S.\n")));
    // The second grid has a different shape, one column by two rows, so each field must take its
    // size from its own user's grid.
    data.AddUser(std::make_shared<UserFieldData>("bot", MakeGrid(".\n.\n")));
    const FieldList fields = GameFlowUtility::Convert(data);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->UserId, "user");
    EXPECT_EQ(fields[1]->UserId, "bot");
    EXPECT_EQ(Picture(*fields[0]), "S.\n");
    EXPECT_EQ(Picture(*fields[1]), ".\n.\n");
    EXPECT_EQ(fields[0]->Tiles[0]->FormationGroupIndex, 0);
    for (const FieldDataPtr& field : fields) {
        EXPECT_NE(dynamic_cast<const DrawOwnFieldMode*>(field->DrawFieldMode.get()), nullptr);
    }
    // Each field gets its own mode object, so replacing or changing one cannot affect the other.
    EXPECT_NE(fields[0]->DrawFieldMode, fields[1]->DrawFieldMode);
}

TEST(GameFlowUtilityTest, GetDrawerIndexAndScaleMultiplier) {
    EXPECT_EQ(GameFlowUtility::GetDrawerIndex(TileDrawerType::RockBlocked), 1);
    EXPECT_EQ(GameFlowUtility::GetDrawerIndex(TileDrawerType::WaterBlocked), 0);
    EXPECT_EQ(GameFlowUtility::GetDrawerIndex(TileDrawerType::Hidden), 0);

    // The pairs sit on both sides of each step: up to 16 tiles gives 1.3, 17 to 25 gives 1.2, 26
    // to 39 gives 1.1, and 40 gives 1.0.
    const std::pair<int, float> scales[] = {{0, 1.3f},  {16, 1.3f}, {17, 1.2f}, {25, 1.2f},
                                            {26, 1.1f}, {39, 1.1f}, {40, 1.0f}, {225, 1.0f}};
    for (const auto& [tiles, scale] : scales) EXPECT_FLOAT_EQ(GameFlowUtility::GetScaleMultiplier(tiles), scale) << tiles;
}

TEST(GameFlowUtilityTest, HiddenCopyHidesSheepAndSharesNothing) {
    const auto source = MakeField(
        "SS.~\n"
        "-.xS\n"
        "#H.F\n");
    const TileList hidden = GameFlowUtility::WithHiddenSheeps(source->Tiles);

    // Picture takes a whole field, so the list is wrapped in one; the draw mode can be null
    // because Picture does not read it.
    FieldData copy{"bot", nullptr, hidden};
    EXPECT_EQ(Picture(copy), "...~\n-.x.\n#H.F\n");
    EXPECT_EQ(Picture(*source), "SS.~\n-.xS\n#H.F\n");
    ASSERT_EQ(hidden.size(), source->Tiles.size());
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        EXPECT_NE(hidden[i], source->Tiles[i]) << i;
        // Hidden sheep keep their formation number although their state is now empty. Here the top
        // pair is 0, the sheep in the middle row 1 and the hit tile 2.
        EXPECT_EQ(hidden[i]->FormationGroupIndex, source->Tiles[i]->FormationGroupIndex) << i;
        EXPECT_EQ(hidden[i]->DrawerIndex, source->Tiles[i]->DrawerIndex) << i;
    }
    EXPECT_EQ(FieldDataExtension::GetTilesLeftByType<TileSheepType>(copy), 0);
}

}  // namespace
