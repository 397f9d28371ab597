#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GamePlay/Data/TileTypes.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

namespace {

using namespace MatchScreenTests;
using Play::Data::TileDrawerType;

// The tile view a tile's TileTransform points at.
MatchUI::TileView* ViewOf(const Play::Data::TileDataPtr& tile) {
    auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
    Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
    return node != nullptr ? node->GetComponent<MatchUI::TileView>() : nullptr;
}

// The whole match on screen: the game screen is built from its template, the
// match service builds and draws both fields, and the player taps opponent
// tiles through the input system until the bot's or the player's flock is gone.
TEST(MatchScreen, AMatchIsPlayedByTapsOnTheOpponentFieldToItsEnd) {
    MatchScreen screen;
    ASSERT_TRUE(screen.boot.IsCompletedSuccessfully());
    ASSERT_TRUE(screen.initialized);
    screen.StartMatch();

    int taps = 0;
    int fieldsCreated = 0;
    for (int frame = 0; frame < 60 * 60 * 30 && !screen.ended; ++frame) {
        screen.Frame();
        if (fieldsCreated == 0 && screen.PlayerField()->Initialized() && screen.OpponentField()->Initialized()) {
            fieldsCreated = 1;
            const auto size = screen.match->BoardSize();
            EXPECT_EQ(screen.PlayerField()->TileViews().size(), static_cast<std::size_t>(size.x * size.y));
        }
        if (!screen.UsersMove() || !screen.OpponentField()->IsTilesInteractable()) continue;
        const auto field = screen.match->GetActiveField();
        ASSERT_NE(field, nullptr);
        if (const auto tile = screen.NextTarget()) {
            MatchUI::TileView* view = ViewOf(tile);
            if (view == nullptr) { ADD_FAILURE() << "a drawn tile points at its view"; screen.ended = true; break; }
            const int before = screen.match->GameOverData().PlayerShots;
            screen.TapWorld(view->ScreenPosition().Center());
            ++taps;
            (void)before;
        }
    }
    ASSERT_TRUE(screen.ended) << "the match did not end after " << taps << " taps";
    EXPECT_GT(taps, 0);
    EXPECT_GT(screen.match->GameOverData().PlayerShots, 0);
    EXPECT_EQ(fieldsCreated, 1);
    screen.Frames(300);
    // The booted game logs its own missing pieces (no game-over popup yet); the screen logs none.
    for (const auto& e : screen.log.Errors()) {
        for (const char* mine : {"Match", "Tile", "Field", "Sheep", "Templates", "Anim", "[Scene]"}) {
            if (e.find(mine) != std::string::npos && e.find("EndMatchState") == std::string::npos) {
                ADD_FAILURE() << e;
                break;
            }
        }
    }
}

}  // namespace
