/*
 * Checks the shot rules and the field queries they are built from. Shoot joins the queries as a
 * game flow would: find the tile, hit it, collect its formation and fence, then reveal and fence
 * if the formation is complete. Pictures describe a field before and after, and MakeField numbers
 * the formations that the lookups use. Tile coordinates hold the row in x and the column in y, and
 * a field's tile list runs row by row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::GamePlay::Extensions::FieldDataExtension;
using QuorvexGames::Ramfold::GamePlay::Extensions::MatchServiceUtility;
using QuorvexGames::Ramfold::GamePlay::Extensions::TileDataExtension;
using RamfoldTests::MakeField;
using RamfoldTests::Picture;

// Keeps the order of the list, so comparing the result checks the order of the tiles as well as
// their places.
std::vector<Vector2> CoordinatesOf(const TileList& tiles) {
    std::vector<Vector2> result;
    for (const auto& tile : tiles) result.push_back(tile->Coordinates);
    return result;
}

// How a game flow combines the rules into one shot: formation and fence are taken
// after the hit and before the reveal changes anything else.
void Shoot(FieldData& field, float row, float column) {
    const TileDataPtr tile = MatchServiceUtility::GetTileData(field, row, column);
    // A failed assertion leaves only this helper, not the calling test, which goes on to compare
    // the picture.
    ASSERT_NE(tile, nullptr);
    TileDataExtension::Hit(tile);
    const TileList formation = FieldDataExtension::GetFormationTiles(field, tile->FormationGroupIndex);
    const TileList fence = FieldDataExtension::GetFenceTiles(field, formation);
    // The empty check is needed because IsFormationRevealed answers true for an empty list, which
    // is what a shot on plain ground produces.
    if (!formation.empty() && FieldDataExtension::IsFormationRevealed(formation)) {
        // Sheep are revealed before the fence is set because the fence list of a longer formation
        // also holds the formation's own tiles. SetFence then meets revealed tiles and leaves them
        // alone, as it does blocked and invisible ones, so HHS ends as RRR and not as fences.
        for (const auto& sheep : formation) sheep->TileType = NewTileType<TileRevealedType>();
        for (const auto& fenceTile : fence) TileDataExtension::SetFence(fenceTile);
    }
}

TEST(ShotRulesTest, ShotsMissHitRevealAndFence) {
    struct Case {
        const char* name;
        const char* before;
        float row;
        float column;
        const char* after;
    };
    // Neighbours include diagonals. In the line case the shot at row 1, column 2 completes HHS, so
    // the other nine tiles of the 3x4 field turn into fences, the earlier miss among them.
    const Case cases[] = {
        {"miss on empty reveals nothing", "S..\n...\n", 1, 1, "S..\n.x.\n"},
        {"hit that completes nothing", "SS.\n...\n", 0, 0, "HS.\n...\n"},
        {"shot on a shot tile changes nothing", "Hx.\nS..\n", 0, 1, "Hx.\nS..\n"},
        {"single sheep in a corner fences its three neighbours", "S..\n...\n...\n", 0, 0, "RF.\nFF.\n...\n"},
        {"blocked neighbour stays blocked", "S#.\n~..\n", 0, 0, "R#.\n~F.\n"},
        {"last sheep of a line reveals it and fences misses", "x...\nHHS.\n....\n", 1, 2,
         "FFFF\nRRRF\nFFFF\n"},
        {"other formations and invisible cells are left alone", "S.S\n-..\n", 0, 0, "RFS\n-F.\n"},
    };
    for (const Case& c : cases) {
        const auto field = MakeField(c.before);
        Shoot(*field, c.row, c.column);
        EXPECT_EQ(Picture(*field), c.after) << c.name;
    }
}

TEST(ShotRulesTest, OnlyChangedTilesGetNewStateObjects) {
    const auto field = MakeField("HS.\n...\n..S\n");
    // The copied pointers keep the old state objects alive, so a new object cannot reuse an old
    // address and pass as unchanged.
    std::vector<TileTypePtr> before;
    for (const auto& tile : field->Tiles) before.push_back(tile->TileType);
    Shoot(*field, 0, 1);
    ASSERT_EQ(Picture(*field), "RRF\nFFF\n..S\n");
    for (std::size_t i = 0; i < field->Tiles.size(); ++i) {
        // With three columns, indices 0 to 5 are the first two rows: two sheep revealed and four
        // fences. The last row is out of reach of the formation and must keep its very objects.
        const bool changed = i <= 5;
        EXPECT_EQ(field->Tiles[i]->TileType != before[i], changed) << i;
    }
}

TEST(FieldDataExtensionTest, FenceTilesOfATwoTileLineInOrder) {
    const auto field = MakeField("....\n.SS.\n....\n");
    const TileList formation = FieldDataExtension::GetFormationTiles(*field, 0);
    ASSERT_EQ(formation.size(), 2u);
    // The eight neighbours of (1, 1) come first, then those of (1, 2) that are not listed yet,
    // which adds four. Each sheep is a neighbour of the other, so both formation tiles appear in
    // the list.
    EXPECT_EQ(CoordinatesOf(FieldDataExtension::GetFenceTiles(*field, formation)),
              (std::vector<Vector2>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {0, 3}, {1, 1},
                                    {1, 3}, {2, 3}}));
}

TEST(FieldDataExtensionTest, FormationLookupAndRevealTest) {
    // The revealed tile touches the hit one only at a corner, which does not join them, so it
    // forms group 1 on its own.
    const auto field = MakeField("SH.\n..R\n");
    EXPECT_EQ(FieldDataExtension::GetFormationTiles(*field, 0).size(), 2u);
    EXPECT_EQ(FieldDataExtension::GetFormationTiles(*field, 1).size(), 1u);
    EXPECT_TRUE(FieldDataExtension::GetFormationTiles(*field, -1).empty());
    EXPECT_TRUE(FieldDataExtension::GetFormationTiles(*field, 5).empty());

    // An empty list counts as revealed; callers such as Shoot must rule it out themselves.
    EXPECT_TRUE(FieldDataExtension::IsFormationRevealed({}));
    EXPECT_FALSE(FieldDataExtension::IsFormationRevealed(FieldDataExtension::GetFormationTiles(*field, 0)));
    EXPECT_TRUE(FieldDataExtension::IsFormationRevealed(FieldDataExtension::GetFormationTiles(*field, 1)));
}

TEST(FieldDataExtensionTest, CountsOfTilesLeft) {
    // The hit tile does not count as a sheep left, so the result is 2 and not 3. For the same
    // reason "RH." has none left.
    const auto field = MakeField("S.x\nHS~\n");
    EXPECT_EQ(FieldDataExtension::GetTilesLeftByType<TileSheepType>(*field), 2);
    EXPECT_EQ(FieldDataExtension::GetTilesLeftByType<TileEmptyType>(*field), 1);
    EXPECT_EQ(FieldDataExtension::GetTilesLeftByType<TileBlockedType>(*field), 1);
    EXPECT_FALSE(FieldDataExtension::IsNoSheepTilesLeft(*field));
    EXPECT_TRUE(FieldDataExtension::IsNoSheepTilesLeft(*MakeField("RH.\n")));
}

TEST(FieldDataExtensionTest, SizeBoundsAndLookup) {
    const auto field = MakeField("...\n...\n...\n...\n...\n");
    // The size holds columns in x and rows in y, the reverse of tile coordinates: five rows of
    // three give {3, 5}, yet the last tile is at (4, 2).
    EXPECT_EQ(FieldDataExtension::GetSize(*field), (Vector2{3, 5}));
    // A field without tiles has no size and no bounds, instead of reading past its list.
    EXPECT_EQ(FieldDataExtension::GetSize(FieldData{}), (Vector2{0, 0}));
    EXPECT_FALSE(FieldDataExtension::IsInFieldBounds(FieldData{}, 0, 0));
    EXPECT_TRUE(FieldDataExtension::GetSurroundTiles(FieldData{}, field->Tiles[0]).empty());

    // The first value is the row, below 5, and the second the column, below 3. The -0.5 case makes
    // sure a slightly negative position is not cut to 0 and accepted.
    const std::tuple<float, float, bool> bounds[] = {
        {0, 0, true}, {4, 2, true}, {5, 0, false}, {0, 3, false}, {-1, 0, false}, {0, -0.5f, false},
    };
    for (const auto& [x, y, inside] : bounds) {
        EXPECT_EQ(FieldDataExtension::IsInFieldBounds(*field, x, y), inside) << x << "," << y;
    }
    EXPECT_EQ(MatchServiceUtility::GetTileData(*field, 4, 2), field->Tiles.back());
    // A position between two tiles finds nothing; it is not rounded to the nearest one.
    EXPECT_EQ(MatchServiceUtility::GetTileData(*field, 0.5f, 0), nullptr);
    EXPECT_EQ(MatchServiceUtility::GetTileData(*field, 5, 0), nullptr);
    EXPECT_EQ(MatchServiceUtility::GetTileData(FieldData{}, 0, 0), nullptr);
}

// The lookup goes straight to a tile's place in the rectangle; lists that are no
// rectangle (a formation, a reordered list) must still find what a scan finds.
TEST(FieldDataExtensionTest, LookupFindsWhatAScanFinds) {
    const auto field = MakeField("S.~\n-S.\nSS.\n.x.\n");
    // The first place in this list holds the tile of (3, 2), so a place computed from the
    // coordinates must be checked against the tile found there before it is returned.
    TileList reversed(field->Tiles.rbegin(), field->Tiles.rend());
    // Index 6 is row 2, column 0. Its group also holds (2, 1) and (1, 1), while the sheep at (0,
    // 0) touches only by a corner and stays out.
    const TileList formation = FieldDataExtension::GetFormationTiles(*field, field->Tiles[6]->FormationGroupIndex);
    ASSERT_EQ(formation.size(), 3U);
    const TileList* lists[] = {&field->Tiles, &reversed, &formation};
    for (const TileList* list : lists) {
        for (const auto& tile : *list) {
            const Vector2 at = tile->Coordinates;
            EXPECT_EQ(MatchServiceUtility::GetTileData(*list, at.x, at.y), tile) << at.x << "," << at.y;
            // Equality tolerates float noise, so a nearly whole position finds the tile too.
            EXPECT_EQ(MatchServiceUtility::GetTileData(*list, at.x + 1e-6F, at.y - 1e-6F), tile);
        }
    }
    // Several of these would land on a real tile if only the computed place were used: (0, 3)
    // gives 0 * 3 + 3 = 3, the tile of (1, 0), and (1, -1) gives 2, the tile of (0, 2). (4, 0)
    // gives 12, one past the end, and 1e9 times 3 does not fit a 32-bit int.
    const std::pair<float, float> absent[] = {{0, 3}, {4, 0}, {-1, 1}, {1, -1}, {0.5F, 0}, {1e9F, 0}};
    for (const auto& [x, y] : absent) {
        EXPECT_EQ(MatchServiceUtility::GetTileData(*field, x, y), nullptr) << x << "," << y;
    }
    EXPECT_EQ(MatchServiceUtility::GetTileData(formation, 0, 1), nullptr) << "not part of the formation";
}

TEST(FieldDataExtensionTest, SurroundTilesInOffsetOrderInsideTheField) {
    // Index 4 is the centre with its eight neighbours, row offset first and then column offset.
    // Index 8 is a corner, where the five positions outside the field are left out and the rest
    // keep their order.
    const auto field = MakeField("...\n...\n...\n");
    EXPECT_EQ(CoordinatesOf(FieldDataExtension::GetSurroundTiles(*field, field->Tiles[4])),
              (std::vector<Vector2>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(CoordinatesOf(FieldDataExtension::GetSurroundTiles(*field, field->Tiles[8])),
              (std::vector<Vector2>{{1, 1}, {1, 2}, {2, 1}}));
}

TEST(FieldDataExtensionTest, WinnerIsTheOwnerWithMostSheepFirstOnATie) {
    const auto user = MakeField("S.\n", "user");
    const auto bot = MakeField("SS\n", "bot");
    // A revealed tile is no longer a sheep, so this field counts 0 and loses to one sheep although
    // it comes first.
    const auto cleared = MakeField("R.\n", "cleared");
    EXPECT_EQ(FieldDataExtension::GetWinnerId({user, bot}), "bot");
    EXPECT_EQ(FieldDataExtension::GetWinnerId({cleared, user}), "user");
    // Both fields have one sheep, and a later field must have more, not as many, to take the win.
    EXPECT_EQ(FieldDataExtension::GetWinnerId({user, MakeField(".S\n", "other")}), "user");
    EXPECT_EQ(FieldDataExtension::GetWinnerId({}), "");
}

TEST(FieldDataExtensionTest, FieldAndNextFieldLookups) {
    const auto user = MakeField("S\n", "user");
    const auto bot = MakeField("S\n", "bot");
    const FieldList fields{user, bot};
    EXPECT_EQ(FieldDataExtension::GetField(fields, "bot"), bot);
    // From the last field the lookup comes back to the first, so two players can take turns with
    // it.
    EXPECT_EQ(FieldDataExtension::GetNextField(fields, "user"), bot);
    EXPECT_EQ(FieldDataExtension::GetNextField(fields, "bot"), user);

    // Missing fields answer a new empty field, never one of the list.
    const FieldDataPtr missing[] = {
        FieldDataExtension::GetField(fields, "nobody"),
        FieldDataExtension::GetNextField(fields, "nobody"),
        FieldDataExtension::GetNextField({user}, "user"),
        FieldDataExtension::GetNextField({}, "user"),
    };
    // A caller gets an object it can read without a null check, but has to look at the id or the
    // tiles to notice that nothing was found. A lone field is not its own next one, so that lookup
    // also ends here.
    for (const FieldDataPtr& field : missing) {
        ASSERT_NE(field, nullptr);
        EXPECT_NE(field, user);
        EXPECT_TRUE(field->UserId.empty());
        EXPECT_TRUE(field->Tiles.empty());
        EXPECT_EQ(field->DrawFieldMode, nullptr);
    }
}

}  // namespace
