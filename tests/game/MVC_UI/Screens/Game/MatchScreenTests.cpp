#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/UI/DrawOrder.h"
#include "game/GamePlay/Data/TileTypes.h"
#include "game/MVC_UI/Popups/Settings/SettingsController.h"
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
        const auto size = screen.match->BoardSize();
        const auto tiles = static_cast<std::size_t>(size.x * size.y);
        if (fieldsCreated == 0 && tiles > 0 && screen.PlayerField()->TileViews().size() == tiles &&
            screen.OpponentField()->TileViews().size() == tiles) {
            fieldsCreated = 1;
        }
        // A person taps once the field is there.
        if (!screen.UsersMove() || !screen.OpponentField()->IsTilesInteractable() || fieldsCreated == 0) continue;
        const auto field = screen.match->GetActiveField();
        ASSERT_NE(field, nullptr);
        if (const auto tile = screen.NextTarget()) {
            MatchUI::TileView* view = ViewOf(tile);
            if (view == nullptr) {
                ADD_FAILURE() << "a drawn tile points at its view";
                screen.ended = true;
                break;
            }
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

namespace {

using namespace MatchScreenTests;

// The versus screen prepares and shows the game screen; the pause button asks
// for the settings popup during a local match, and nothing once hidden.
TEST(MatchScreen, PrepareShowsTheScreenAndPauseOpensTheSettingsInALocalMatch) {
    MatchScreen screen;
    ASSERT_TRUE(screen.initialized);
    auto* view = screen.View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    auto prepare = screen.controller->Prepare();
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    auto tapPause = [&] {
        screen.Frame();
        const auto& pause = view->PauseButton()->GetNode();
        const auto centre = Engine::UI::LocalToScreen(pause, pause.LocalRect().Center());
        for (auto kind : {Engine::Platform::PointerSample::Kind::Down, Engine::Platform::PointerSample::Kind::Up}) {
            Engine::Platform::PointerSample sample;
            sample.What = kind;
            sample.X = centre.X;
            sample.Y = screen.screenSize.Y - centre.Y;
            screen.input.ProcessPointer(sample);
        }
        screen.Frame();
    };
    const auto settings = screen.scene->Resolve<QuorvexGames::Ramfold::MVC::Popups::SettingsController>();
    ASSERT_NE(settings->View(), nullptr);
    const auto settingsShown = [&] { return settings->View()->GetNode().ActiveSelf(); };
    tapPause();
    EXPECT_FALSE(settingsShown()) << "not bound before Show";
    screen.controller->Show("VS_Screen");
    tapPause();
    EXPECT_TRUE(settingsShown());
    settings->CloseSettings();
    screen.controller->Hide();
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    screen.controller->Show("VS_Screen");
    screen.controller->Hide();
    tapPause();
    EXPECT_FALSE(settingsShown());
}

}  // namespace
