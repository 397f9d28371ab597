/*
 * Times drawing one fixed, crowded frame, once through the software renderer and once through a
 * renderer that records calls. BusyScreen prepares its sprite and text draws once, in its
 * constructor, and Draw replays them without changing them, so each iteration sends the same
 * calls. Both benchmarks share that screen, which makes their timings comparable.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Render/RecordingRenderer.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"

using namespace Engine::Render;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// A busy screen at half the reference size: a 14 x 14 field twice over (392
// tiles), a few panels and buttons, and 60 texts (labels, counters, a wrapped line).
struct BusyScreen {
    std::vector<SpriteDraw> Sprites;
    std::vector<TextDraw> Texts;

    explicit BusyScreen(SpriteLibrary& library) {
        const char* tiles[] = {"ui/white", "ui/star", "ui/badge"};
        const Color tints[] = {{0.49F, 0.70F, 0.26F, 1}, {1, 1, 1, 1}, {0.98F, 0.98F, 0.96F, 1}};
        for (int field = 0; field < 2; ++field) {
            for (int i = 0; i < 196; ++i) {
                const int col = i % 14;
                const int row = i / 14;
                // Columns start at x = 20 to 488 and the last ends at 516, inside the 540 width.
                // The second field starts 450 lower and its last row covers y 900 to 928, so the
                // clip at 920 in Draw cuts it. Shifting the sprite by field but not the tint gives
                // six sprite and tint pairs instead of three.
                auto draw = library.Draw(tiles[(i + field) % 3], {20.0F + col * 36.0F, 60.0F + field * 450.0F + row * 30.0F, 28, 28});
                draw.Tint = tints[i % 3];
                Sprites.push_back(draw);
            }
        }
        for (int i = 0; i < 8; ++i) {
            auto panel = library.Draw(i % 2 == 0 ? "ui/panel" : "ui/button", {20.0F + (i % 4) * 128.0F, 10.0F + (i / 4) * 900.0F, 116, 44});
            panel.SliceScale = 0.5F;
            Sprites.push_back(panel);
        }
        for (int i = 0; i < 60; ++i) {
            TextDraw text;
            // Six of the 60 share the long line; the other 54 each carry their own number, so they
            // cannot share one cached picture.
            text.Text = i % 10 == 0 ? "Find the last sheep before the timer runs out" : "Level " + std::to_string(i + 1);
            text.SizePixels = i % 10 == 0 ? 18.0F : 14.0F;
            text.Box = {20.0F + (i % 6) * 84.0F, 480.0F + (i / 6) * 2.0F, 80, 40};
            text.Tint = {0.36F, 0.25F, 0.22F, 1};
            text.Bold = i % 3 == 0;
            Texts.push_back(text);
        }
    }

    void Draw(IRenderer& renderer) const {
        renderer.BeginFrame({1.0F, 0.96F, 0.86F, 1});
        // The clip ends 40 pixels above the bottom edge and is popped before the texts, which
        // therefore draw unclipped.
        renderer.PushClip({0, 0, WIDTH, HEIGHT - 40.0F});
        for (const auto& s : Sprites) renderer.DrawSprite(s);
        renderer.PopClip();
        for (const auto& t : Texts) renderer.DrawText(t);
        renderer.EndFrame();
    }
};

void BM_FrameSoftware(benchmark::State& state) {
    SpriteLibrary library;
    BusyScreen screen(library);
    auto renderer = SdlRenderer::CreateSoftware({WIDTH, HEIGHT});
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    screen.Draw(*renderer);  // rasterise and fill the caches first
    for (auto _ : state) screen.Draw(*renderer);
    state.counters["sprites"] = static_cast<double>(screen.Sprites.size());
    state.counters["texts"] = static_cast<double>(screen.Texts.size());
    state.counters["cached_pictures"] = static_cast<double>(renderer->Stats().Textures);
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond);

// The same frame's calls only counted: what per-frame scene work costs without rasterising.
void BM_FrameRecording(benchmark::State& state) {
    SpriteLibrary library;
    BusyScreen screen(library);
    RecordingRenderer renderer({WIDTH, HEIGHT});
    // Runs with 0 and 1, so the cost of keeping the calls shows beside that of counting them.
    renderer.SetRecordCalls(state.range(0) != 0);
    for (auto _ : state) screen.Draw(renderer);
    state.counters["calls"] = static_cast<double>(renderer.LastFrameCounts().Sprites + renderer.LastFrameCounts().Texts);
}
BENCHMARK(BM_FrameRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
