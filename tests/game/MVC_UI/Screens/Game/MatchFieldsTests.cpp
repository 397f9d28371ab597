#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene/SpriteRenderer.h"
#include "game/MVC_UI/Screens/Game/Match/SheepMover.h"
#include "tests/game/MVC_UI/Screens/Game/FieldsFixture.h"

namespace {

using namespace FieldsTests;
using Play::Data::MatchState;

const std::string USER_FIELD =
    "SS..\n"
    "...~\n"
    "#..S\n";
const std::string BOT_FIELD =
    "S...\n"
    "S.~.\n"
    "..#S\n";

class MatchFields : public FieldsFixture, public ::testing::Test {};

TEST_F(MatchFields, BothFieldsAreBuiltDrawnAndPointedAtByTheirTiles) {
    StartMatch(USER_FIELD, BOT_FIELD);
    EXPECT_EQ(createdSignals, 1);
    // The HUD of this bare match world has no game configuration or opponent: its lines are its own.
    for (const auto& e : log.Errors()) {
        if (e.find("[MatchAnimatorController]") == std::string::npos && e.find("[MatchTopBarController]") == std::string::npos) {
            ADD_FAILURE() << e;
        }
    }
    ASSERT_EQ(Player()->TileViews().size(), 12U);
    ASSERT_EQ(Opponent()->TileViews().size(), 12U);
    // Row-major, row 0 first.
    EXPECT_EQ(Player()->TileViews()[5].Get()->Coordinates(), (Play::Data::Vector2{1, 1}));
    for (const auto& tile : service->FieldDatas().front()->Tiles) {
        auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
        ASSERT_TRUE(handle && handle->Get());
        EXPECT_EQ(handle->Get()->GetComponent<MatchUI::TileView>()->Coordinates(), tile->Coordinates);
    }
    // The opponent's spawn area lies one field to the right, level with the player's.
    EXPECT_GT(Controller()->FieldsDistance(), 0.0F);
    EXPECT_FLOAT_EQ(Player()->StartCorner().Y, Opponent()->StartCorner().Y);
    // The user starts: both containers stand on the opponent field.
    EXPECT_FLOAT_EQ(Player()->Root()->LocalPosition().X, -Controller()->FieldsDistance());
    EXPECT_FLOAT_EQ(Opponent()->Root()->LocalPosition().X, -Controller()->FieldsDistance());
}

// The tutorial's second match sets the player's shuffled field against a smaller fixed board:
// each grid has its own field's size, every tile is drawn, and each side, when shown, stands
// where the other stands when it is shown.
TEST_F(MatchFields, FieldsOfTwoSizesAreEachBuiltAtTheirOwnSizeAndSlideIntoTheSamePlace) {
    StartMatch("SS....\n......\n..S...\n......\n....SS\n", "....\n.S..\n.S..\n....\n");
    EXPECT_EQ(createdSignals, 1);
    EXPECT_FALSE(log.Contains("nothing is drawn"));
    ASSERT_EQ(Player()->TileViews().size(), 30U);
    ASSERT_EQ(Opponent()->TileViews().size(), 16U);
    for (const auto& field : service->FieldDatas()) {
        for (const auto& tile : field->Tiles) {
            auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
            ASSERT_TRUE(handle && handle->Get()) << field->UserId;
        }
    }
    EXPECT_GT(Opponent()->TileSize(), Player()->TileSize()) << "the smaller board gets the larger tiles";
    // The player's move shows the opponent's grid where the player's own stands on the bot's move.
    EXPECT_NEAR(Opponent()->GridCenter().X - Controller()->FieldsDistance(), Player()->GridCenter().X, 1e-3F);
    EXPECT_NEAR(Player()->GridCenter().Y, Opponent()->GridCenter().Y, 1e-3F);
}

TEST_F(MatchFields, FirstDrawingShowsOwnSheepAndObstaclesFromTheConfig) {
    StartMatch(USER_FIELD, BOT_FIELD);
    Frames(2);
    struct Case {
        MatchUI::TileView* tile;
        const char* state;
        const char* background;
    };
    for (const Case& c : {Case{PlayerTile(0, 0), "Open", "tiles/tile_miss"}, Case{PlayerTile(0, 2), "Grass", "tiles/tile_grass"},
                          Case{PlayerTile(1, 3), "Water", "tiles/tile_water"}, Case{PlayerTile(2, 0), "Rock", "tiles/tile_rock"},
                          Case{OpponentTile(0, 1), "Grass", "tiles/tile_grass"},
                          Case{OpponentTile(1, 2), "Water", "tiles/tile_water"}}) {
        ASSERT_NE(c.tile, nullptr);
        EXPECT_EQ(c.tile->GroundAnimator()->CurrentStateName(), c.state);
        EXPECT_EQ(c.tile->Background()->SpriteKey, c.background);
        EXPECT_EQ(c.tile->Drawer(), TileDrawerType::Invisible) << "the first drawing keeps the drawer";
    }
}

// Every drawer on a tile view: its ground state, background, the run of a found
// sheep and the light haptic of a hit on the opponent.
TEST_F(MatchFields, DrawingATileFollowsItsDrawer) {
    StartMatch(USER_FIELD, BOT_FIELD);
    struct Case {
        TileDrawerType drawer;
        const char* state;
        const char* background;
        bool runs;
        bool vibrates;
    };
    const std::vector<Case> cases{
        {TileDrawerType::Hidden, "Grass", "tiles/tile_grass", false, false},
        {TileDrawerType::Open, "Open", "tiles/tile_grass", false, false},
        {TileDrawerType::Miss, "Miss", "tiles/tile_grass", false, false},
        {TileDrawerType::Fence, "Fence", "tiles/tile_grass", false, false},
        {TileDrawerType::HitPlayer, "HitPlayer", "tiles/tile_miss", true, false},
        {TileDrawerType::HitOpponent, "HitOpponent", "tiles/tile_grass", false, true},
        {TileDrawerType::RevealedPlayer, "RevealedPlayer", "tiles/tile_miss", true, false},
        {TileDrawerType::RevealedOpponent, "RevealedOpponent", "tiles/tile_miss", true, false},
        {TileDrawerType::WaterBlocked, "Grass", "tiles/tile_grass", false, false},
    };
    // A fresh empty tile for each case.
    const std::vector<MatchUI::TileView*> fresh{OpponentTile(0, 1), OpponentTile(0, 2), OpponentTile(1, 1), OpponentTile(1, 3),
                                                OpponentTile(2, 0), OpponentTile(2, 1), PlayerTile(0, 2), PlayerTile(0, 3),
                                                PlayerTile(1, 0), PlayerTile(1, 1)};
    std::size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.drawer));
        MatchUI::TileView* tile = fresh[next++];
        ASSERT_NE(tile, nullptr);
        MatchUI::SheepMover* mover = tile->Mover();
        ASSERT_NE(mover, nullptr);
        // A sheep runs from where it stood in sight.
        if (c.runs) {
            tile->Draw(TileDrawerType::Open);
            Frames(2);
        }
        vibrator->Clear();
        audio->played.clear();
        tile->Draw(c.drawer);
        Frames(2);
        EXPECT_EQ(tile->GroundAnimator()->CurrentStateName(), c.state);
        EXPECT_EQ(tile->Background()->SpriteKey, c.background);
        EXPECT_EQ(mover->HasPlayed(), c.runs);
        EXPECT_EQ(audio->played, c.runs ? std::vector<std::string>{"Sfx:sheep_baa"} : std::vector<std::string>{});
        EXPECT_EQ(!vibrator->Calls().empty(), c.vibrates);
        EXPECT_EQ(tile->Drawer(), c.drawer);
        Frames(120);
        if (c.runs) EXPECT_EQ(tile->Mover(), nullptr) << "the sheep is gone after its run";
    }
    // A second hit on the same tile gives no second haptic.
    MatchUI::TileView* hit = fresh[next];
    hit->Draw(TileDrawerType::HitOpponent);
    Frames(3);
    vibrator->Clear();
    hit->Draw(TileDrawerType::HitOpponent);
    EXPECT_TRUE(vibrator->Calls().empty());
}

}  // namespace
