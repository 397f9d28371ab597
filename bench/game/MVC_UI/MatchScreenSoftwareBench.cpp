#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/UI/DrawOrder.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

namespace {

using namespace MatchScreenTests;

// Taps the tile a player would when it is their move.
void PlayerTaps(MatchScreen& screen) {
    if (!screen.UsersMove() || !screen.OpponentField()->IsTilesInteractable()) return;
    if (const auto tile = screen.NextTarget()) {
        auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
        Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
        if (auto* view = node != nullptr ? node->GetComponent<MatchUI::TileView>() : nullptr) {
            screen.TapWorld(view->ScreenPosition().Center());
        }
    }
}

// One software frame of the booted game's match screen in play (both fields, the HUD, tiles
// opening and animating), at range(0) x range(1). The game's own step between frames is not
// timed: only drawing the frame into the headless surface is.
void BM_MatchScreenSoftwareFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    MatchScreen screen({static_cast<float>(width), static_cast<float>(height)});
    auto renderer = Engine::Render::SdlRenderer::CreateSoftware({width, height});
    if (!screen.initialized || !renderer) {
        state.SkipWithError("the game did not boot or no software renderer");
        return;
    }
    // What the app's presentation hands the scenes.
    screen.scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>());
    screen.scenes.SetTextMeasurer(Engine::UI::MeasureTextWith(*renderer));
    Engine::UI::FrameDrawer drawer;
    // The menu stays the loader's screen under this fixture; Play would have hidden it.
    if (auto* menu = screen.scenes.FindNode("UICanvasCamera/SafeArea/MainMenuView")) menu->SetActive(false);
    screen.StartMatch();
    // Into the match with a few shots taken, the caches warm.
    for (int frame = 0; frame < 1500; ++frame) {
        screen.Frame();
        PlayerTaps(screen);
        if (frame >= 1440) drawer.Draw(screen.scenes, *renderer);
    }
    for (auto _ : state) {
        state.PauseTiming();
        screen.Frame();
        PlayerTaps(screen);
        state.ResumeTiming();
        drawer.Draw(screen.scenes, *renderer);
    }
    const auto stats = renderer->Stats();
    state.counters["pictures"] = static_cast<double>(stats.Textures);
    state.counters["stretched_copies"] = static_cast<double>(stats.StretchedCopies);
    state.counters["cache_KiB"] = static_cast<double>(stats.TotalBytes()) / 1024.0;
    state.counters["clears_skipped"] = static_cast<double>(stats.ClearsSkipped);
    state.counters["match_ended"] = screen.ended ? 1.0 : 0.0;
}

BENCHMARK(BM_MatchScreenSoftwareFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
