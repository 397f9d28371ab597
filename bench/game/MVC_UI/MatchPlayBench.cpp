#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Render/RecordingRenderer.h"
#include "engine/UI/DrawOrder.h"
#include "game/GamePlay/Data/TileTypes.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

namespace {

using namespace MatchScreenTests;

// A whole match by taps on the booted game's own match screen, headless on the manual clock,
// from the search to MatchEnded: the player taps next to a found sheep, else the first open tile,
// whenever it is their move. range(0): 0 steps the game only, 1 also draws every frame through
// the recording back end, so the two rows show what drawing adds to a match; 2 records every
// frame and draws only those that changed, as the window does. The boot is not timed.
void BM_MatchByTaps(benchmark::State& state) {
    const bool draw = state.range(0) == 1;
    const bool changesOnly = state.range(0) == 2;
    std::int64_t drawn = 0;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    std::int64_t matches = 0;
    std::uint64_t rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<MatchScreen>();
        if (!screen->initialized) {
            state.SkipWithError("the game did not boot");
            break;
        }
        Engine::Render::RecordingRenderer renderer({1080, 1920});
        Engine::UI::FrameDrawer drawer;
        const double started = screen->game.loop.UnscaledTime();
        state.ResumeTiming();

        screen->StartMatch();
        for (int frame = 0; frame < 60 * 60 * 30 && !screen->ended; ++frame) {
            screen->Frame();
            if (draw) drawer.Draw(screen->scenes, renderer);
            if (changesOnly) {
                drawer.Record(screen->scenes, renderer);
                drawn += drawer.Present(renderer) ? 1 : 0;
            }
            ++frames;
            if (!screen->UsersMove() || !screen->OpponentField()->IsTilesInteractable()) continue;
            if (const auto tile = screen->NextTarget()) {
                auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
                Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
                if (auto* view = node != nullptr ? node->GetComponent<MatchUI::TileView>() : nullptr) {
                    screen->TapWorld(view->ScreenPosition().Center());
                }
            }
        }

        state.PauseTiming();
        if (!screen->ended) state.SkipWithError("the match did not end");
        gameSeconds += screen->game.loop.UnscaledTime() - started;
        rebuilds += drawer.Order().Rebuilds();
        ++matches;
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_match"] = matches > 0 ? static_cast<double>(frames) / static_cast<double>(matches) : 0.0;
    state.counters["game_s_per_match"] = matches > 0 ? gameSeconds / static_cast<double>(matches) : 0.0;
    // Matches differ in length, so the time per frame is the figure to compare between the rows
    // (microseconds, though the console prints it with an "s": it is an inverted rate).
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["drawn_per_frame"] =
        frames > 0 ? static_cast<double>(draw ? frames : drawn) / static_cast<double>(frames) : 0.0;
    state.counters["order_rebuilds_per_frame"] = frames > 0 ? static_cast<double>(rebuilds) / static_cast<double>(frames) : 0.0;
}

BENCHMARK(BM_MatchByTaps)->ArgName("draw")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
