/*
 * Pins down the rules for single tiles: how a shot or a fence changes a state, how far apart tiles
 * are, how a sheep reacts to a shot, and how tiles are copied, found as neighbours and filtered.
 * Fields come from text pictures through MakeField, so each test reads its tiles from a converted
 * field. State checks compare pointers as well as kinds, because a changed state has to be a new
 * object. The emotion draws use the process-wide random generator, so that test seeds it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::GamePlay::Extensions::MatchServiceUtility;
using QuorvexGames::Ramfold::GamePlay::Extensions::TileDataExtension;
using RamfoldTests::MakeField;
using RamfoldTests::PictureCode;

// Takes row first, then column. A missing tile fails the test with its position but does not stop
// it, so the caller still receives the null pointer.
TileDataPtr TileAt(const FieldData& field, float row, float column) {
    TileDataPtr tile = MatchServiceUtility::GetTileData(field, row, column);
    EXPECT_NE(tile, nullptr) << row << "," << column;
    return tile;
}

// Every state once, in picture codes: the change rules are tables over them.
TEST(TileDataExtensionTest, HitAndSetFenceChangeOnlyTheirStatesAndInstallNewObjects) {
    struct Case {
        char before;
        char afterHit;
        char afterFence;
    };
    // A hit changes '.' to 'x' and 'S' to 'H', and a fence changes '.' to 'F'. The remaining
    // entries expect the code they started with, so a fence cannot cover a sheep or an earlier
    // shot.
    const Case cases[] = {
        {'.', 'x', 'F'}, {'S', 'H', 'S'}, {'x', 'x', 'F'}, {'H', 'H', 'H'}, {'R', 'R', 'R'},
        {'F', 'F', 'F'}, {'~', '~', '~'}, {'#', '#', '#'}, {'-', '-', '-'},
    };
    for (const Case& c : cases) {
        const std::string picture(1, c.before);
        for (const bool fence : {false, true}) {
            // Each action gets a fresh one-cell field, so the result of the hit cannot leak into
            // the fence check.
            const TileDataPtr tile = MakeField(picture + "\n")->Tiles[0];
            // Taken before the action, because the checks below compare the state object itself,
            // not just its kind.
            const TileTypePtr before = tile->TileType;
            if (fence) {
                TileDataExtension::SetFence(tile);
            } else {
                TileDataExtension::Hit(tile);
            }
            const char expected = fence ? c.afterFence : c.afterHit;
            EXPECT_EQ(PictureCode(*tile), expected) << c.before << (fence ? " fence" : " hit");
            // Views redraw by identity: a change gives a new object, no change keeps the old one.
            if (expected == c.before) {
                EXPECT_EQ(tile->TileType, before) << c.before;
            } else {
                EXPECT_NE(tile->TileType, before) << c.before;
            }
        }
    }
    // A tile without a state has to keep its null state, and a null tile has to be accepted; the
    // last call passes simply by returning.
    auto noState = std::make_shared<TileData>();
    TileDataExtension::Hit(noState);
    TileDataExtension::SetFence(noState);
    EXPECT_EQ(noState->TileType, nullptr);
    TileDataExtension::Hit(nullptr);
}

TEST(TileDataExtensionTest, DistanceIsChessboardDistance) {
    const auto field = MakeField("....\n....\n....\n");
    const auto from = TileAt(*field, 1, 1);
    // The distance is the larger of the row and column differences. From (1,1) to (0,3) they are 1
    // and 2, which gives 2, where adding them would give 3.
    const std::tuple<float, float, float> cases[] = {
        {1, 1, 0}, {0, 0, 1}, {2, 2, 1}, {1, 2, 1}, {0, 3, 2}, {2, 3, 2},
    };
    for (const auto& [row, column, distance] : cases) {
        EXPECT_FLOAT_EQ(TileDataExtension::GetDistanceTo(from, TileAt(*field, row, column)), distance)
            << row << "," << column;
    }
}

TEST(TileDataExtensionTest, EmotionByDistanceAndShotResult) {
    // Sheep at (1,1); the hit tile's state decides.
    const auto field = MakeField(
        "x.R.\n"
        ".S..\n"
        "...x\n"
        "...H\n");
    const auto sheep = TileAt(*field, 1, 1);
    struct Case {
        const char* name;
        TileDataPtr hit;
        int drawer;
        SheepEmotionType emotion;
    };
    const int other = static_cast<int>(TileDrawerType::Open);
    // The far tiles are two cells from the sheep and the near ones one cell diagonally. In the
    // five self rows the tile and its state stay the same, so the drawer value alone changes the
    // answer.
    const Case cases[] = {
        {"far miss", TileAt(*field, 2, 3), other, SheepEmotionType::Happy},
        {"far hit", TileAt(*field, 3, 3), other, SheepEmotionType::Aware},
        {"near miss", TileAt(*field, 0, 0), other, SheepEmotionType::Surprised},
        {"near revealed", TileAt(*field, 0, 2), other, SheepEmotionType::Aware},
        {"self hit player", sheep, static_cast<int>(TileDrawerType::HitPlayer), SheepEmotionType::Surprised},
        {"self hit opponent", sheep, static_cast<int>(TileDrawerType::HitOpponent), SheepEmotionType::Safe},
        {"self revealed player", sheep, static_cast<int>(TileDrawerType::RevealedPlayer), SheepEmotionType::Aware},
        {"self revealed opponent", sheep, static_cast<int>(TileDrawerType::RevealedOpponent),
         SheepEmotionType::Scared},
        {"self other drawer", sheep, other, SheepEmotionType::Aware},
    };
    for (const Case& c : cases) EXPECT_EQ(TileDataExtension::GetEmotion(sheep, c.hit, c.drawer), c.emotion) << c.name;

    // The capture has to exist before the call to catch its message. A null sheep yields Aware
    // together with a logged line.
    Engine::Log::Capture capture;
    EXPECT_EQ(TileDataExtension::GetEmotion(nullptr, sheep, other), SheepEmotionType::Aware);
    EXPECT_TRUE(capture.Contains("[TileDataExtension]"));
}

TEST(TileDataExtensionTest, EmotionNextToAHitIsScaredOrSadFromTheSharedGenerator) {
    const auto field = MakeField("SH\n");
    const auto sheep = field->Tiles[0];
    const auto hit = field->Tiles[1];
    auto draw = [&](int count) {
        std::vector<SheepEmotionType> emotions;
        for (int i = 0; i < count; ++i) emotions.push_back(TileDataExtension::GetEmotion(sheep, hit, 0));
        return emotions;
    };
    // With a fixed seed the 200 draws are the same on each run, so the check on the set of
    // emotions cannot pass or fail by chance.
    Engine::Random::InitState(42);
    const auto first = draw(200);
    // The first batch moved the shared generator on, so it must be rewound before the second batch
    // can match.
    Engine::Random::InitState(42);
    EXPECT_EQ(draw(200), first);
    const std::set<SheepEmotionType> seen(first.begin(), first.end());
    EXPECT_EQ(seen, (std::set<SheepEmotionType>{SheepEmotionType::Scared, SheepEmotionType::Sad}));
}

TEST(TileDataExtensionTest, CopyKeepsStateObjectAndClearsBoost) {
    const auto field = MakeField("S.\n");
    // The tile's reference is read back with lock() and does not keep the view alive; this local
    // pointer has to outlive the checks.
    auto view = std::make_shared<int>(7);
    field->Tiles[0]->TileTransform = view;
    field->Tiles[0]->IsBoosted = true;
    const TileList copies = TileDataExtension::GetCopy(field->Tiles);
    ASSERT_EQ(copies.size(), 2u);
    const TileDataPtr& copy = copies[0];
    // The tile is new but its state object is shared. That works because a hit or fence replaces
    // the state pointer instead of editing the object.
    EXPECT_NE(copy, field->Tiles[0]);
    EXPECT_EQ(copy->TileType, field->Tiles[0]->TileType);
    EXPECT_EQ(copy->TileTransform.lock(), view);
    EXPECT_EQ(copy->FormationGroupIndex, 0);
    EXPECT_EQ(copy->Coordinates, (Vector2{0, 0}));
    EXPECT_FALSE(copy->IsBoosted);
    EXPECT_TRUE(field->Tiles[0]->IsBoosted);
}

TEST(TileDataExtensionTest, ContactTilesAreTheSideNeighboursInsideTheField) {
    const auto field = MakeField("...\n...\n");
    auto coordinates = [](const TileList& tiles) {
        std::vector<Vector2> result;
        for (const auto& tile : tiles) result.push_back(tile->Coordinates);
        return result;
    };
    // Comparing vectors checks order as well as membership. Tile (0,1) lies on the top edge and so
    // has three contacts; the corner tile (1,2) below has two.
    EXPECT_EQ(coordinates(TileDataExtension::GetContactTiles(field->Tiles, TileAt(*field, 0, 1))),
              (std::vector<Vector2>{{0, 0}, {0, 2}, {1, 1}}));
    EXPECT_EQ(coordinates(TileDataExtension::GetContactTiles(field->Tiles, TileAt(*field, 1, 2))),
              (std::vector<Vector2>{{0, 2}, {1, 1}}));
    // Without tiles there are no bounds to read and no contacts.
    EXPECT_TRUE(TileDataExtension::GetContactTiles({}, TileAt(*field, 0, 0)).empty());
    EXPECT_TRUE(TileDataExtension::GetContactTiles(field->Tiles, nullptr).empty());
}

TEST(TileDataExtensionTest, SelectByKeepsFieldOrder) {
    const auto field = MakeField("S.S\n.S.\n");
    const TileList sheep = TileDataExtension::SelectBy<TileSheepType>(field->Tiles);
    ASSERT_EQ(sheep.size(), 3u);
    EXPECT_EQ(sheep[0], field->Tiles[0]);
    EXPECT_EQ(sheep[1], field->Tiles[2]);
    // With three columns, row 1 and column 1 sit at index 1 * 3 + 1 = 4.
    EXPECT_EQ(sheep[2], field->Tiles[4]);
    EXPECT_TRUE(TileDataExtension::SelectBy<TileHitType>(field->Tiles).empty());
}

}  // namespace
