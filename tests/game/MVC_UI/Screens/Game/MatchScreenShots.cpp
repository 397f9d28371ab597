/*
 * Plays whole matches in the booted game at two screen sizes and writes pictures of the start, the
 * middle, a bot turn and the end. On each user move it picks a target, taps the centre of its view
 * and steps on until the match ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GamePlay/Data/TileTypes.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

namespace {

using namespace MatchScreenTests;

// Gives null when the tile's transform has expired, its node is gone or the node has no TileView;
// the caller then skips the tap.
MatchUI::TileView* ViewOf(const Play::Data::TileDataPtr& tile) {
    auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
    Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
    return node != nullptr ? node->GetComponent<MatchUI::TileView>() : nullptr;
}

// A failed ASSERT returns from this function only, so the other size still runs.
void PlayAndShoot(int width, int height) {
    MatchScreen screen({static_cast<float>(width), static_cast<float>(height)});
    ASSERT_TRUE(screen.initialized);
    RamfoldTests::ScreenShots shots(screen.scenes, {width, height}, "/tmp/shots-match");
    ASSERT_TRUE(shots.Ready());
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    screen.StartMatch();
    bool start = false, mid = false, own = false;
    int revealedBefore = 0;
    // Stops a match that never ends: 60 * 60 * 30 = 108000 passes, or 30 minutes at 60 steps a
    // second, not counting the 20 extra frames after each shot.
    for (int frame = 0; frame < 60 * 60 * 30 && !screen.ended; ++frame) {
        screen.Frame();
        if (!own && start && screen.match->ActivePlayerId() != screen.userId && frame % 97 == 0) {
            own = shots.Write("match-bot-turn-" + size + ".png");
        }
        if (!screen.UsersMove() || !screen.OpponentField()->IsTilesInteractable() ||
            screen.OpponentField()->TileViews().empty()) {
            continue;
        }
        const auto field = screen.match->GetActiveField();
        int revealed = 0;
        for (const auto& tile : field->Tiles) revealed += Play::Data::Is<Play::Data::TileRevealedType>(tile->TileType);
        if (!start) start = shots.Write("match-start-" + size + ".png");
        // Taken on the first user move that finds more revealed tiles than the previous one did.
        if (!mid && revealed > revealedBefore && revealed > 0) {
            mid = shots.Write("match-mid-" + size + ".png");
        }
        revealedBefore = revealed;
        if (const auto tile = screen.NextTarget()) {
            if (MatchUI::TileView* view = ViewOf(tile)) screen.TapWorld(view->ScreenPosition().Center());
            // Mid-shot: the sheep react while the field draws.
            for (int i = 0; i < 20; ++i) screen.Frame();
        }
    }
    // One and a half seconds for the end of the match to play out before its picture.
    screen.Frames(90);
    shots.Write("match-end-" + size + ".png");
    EXPECT_TRUE(start && mid);
}

TEST(MatchScreenShots, DISABLED_WritesTheMatchAtStartMidAndEnd) {
    PlayAndShoot(1080, 1920);
    PlayAndShoot(540, 960);
}

}  // namespace
