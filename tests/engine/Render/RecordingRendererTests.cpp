/*
 * Checks the renderer that records draw calls in place of painting them. Calls made between
 * BeginFrame and EndFrame collect in the current frame, and EndFrame turns them into the last
 * frame and updates the counts. Clip pushes and pops are recorded as calls too, so they take up
 * positions in the list, and the clip in force decides whether a drawing is marked visible.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log/Log.h"
#include "engine/Render/RecordingRenderer.h"

using Engine::Render::Color;
using Engine::Render::Rect;
using Engine::Render::RecordingRenderer;
using Engine::Render::Sprite;
using Engine::Render::SpriteDraw;
using Engine::Render::TextDraw;
using Kind = RecordingRenderer::CallKind;

namespace {

// Gives the draw an empty Sprite so that Picture is not null; these tests look at the destination
// and the counts, not at the image.
SpriteDraw SpriteAt(const Rect& dest) {
    SpriteDraw draw;
    draw.Picture = std::make_shared<Sprite>();
    draw.Dest = dest;
    return draw;
}

}  // namespace

TEST(RecordingRenderer, CountsPerKindAndKeepsTheLastFrame) {
    RecordingRenderer renderer({540, 960});
    renderer.BeginFrame({});
    renderer.DrawSprite(SpriteAt({0, 0, 10, 10}));
    renderer.DrawSprite(SpriteAt({10, 0, 10, 10}));
    renderer.FillRect({0, 0, 5, 5}, {1, 0, 0, 1});
    renderer.PushClip({0, 0, 100, 100});
    renderer.DrawText(TextDraw{.Text = "Hi", .Box = {0, 0, 50, 20}});
    renderer.PopClip();
    renderer.EndFrame();

    renderer.BeginFrame({0.5F, 0.5F, 0.5F, 1});
    renderer.DrawSprite(SpriteAt({0, 0, 10, 10}));
    EXPECT_EQ(renderer.CurrentFrame().size(), 1U);
    // The finished frame stays readable while the next is being recorded. Its six calls are two
    // sprites, a rectangle, a push, a text and a pop.
    EXPECT_EQ(renderer.LastFrame().size(), 6U);
    renderer.EndFrame();

    const auto& last = renderer.LastFrameCounts();
    EXPECT_EQ(last.Sprites, 1U);
    EXPECT_EQ(last.Rects, 0U);
    const auto& total = renderer.Total();
    EXPECT_EQ(total.Frames, 2U);
    EXPECT_EQ(total.Sprites, 3U);
    EXPECT_EQ(total.Rects, 1U);
    EXPECT_EQ(total.Texts, 1U);
    // One push and one pop give 1, so a clip is counted once per pair.
    EXPECT_EQ(total.Clips, 1U);
    ASSERT_EQ(renderer.LastFrame().size(), 1U);
    EXPECT_EQ(renderer.LastFrame()[0].Kind, Kind::Sprite);
    EXPECT_FLOAT_EQ(renderer.LastClearColor().R, 0.5F);
}

TEST(RecordingRenderer, NestedClipsIntersectAndHideWhatFallsOutside) {
    RecordingRenderer renderer({200, 200});
    renderer.BeginFrame({});
    renderer.PushClip({0, 0, 100, 100});
    renderer.PushClip({50, 50, 100, 100});
    ASSERT_EQ(renderer.ClipStack().size(), 2U);
    // The outer clip spans 0 to 100 and the inner one 50 to 150 on both axes, so the part they
    // share is 50 to 100.
    const Rect clip = renderer.CurrentClip();
    EXPECT_FLOAT_EQ(clip.X, 50);
    EXPECT_FLOAT_EQ(clip.Y, 50);
    EXPECT_FLOAT_EQ(clip.Width, 50);
    EXPECT_FLOAT_EQ(clip.Height, 50);
    renderer.DrawSprite(SpriteAt({0, 0, 40, 40}));    // outside the inner clip
    renderer.DrawSprite(SpriteAt({90, 90, 40, 40}));  // overlaps it
    renderer.PopClip();
    renderer.DrawSprite(SpriteAt({0, 0, 40, 40}));    // inside the outer clip again
    renderer.PopClip();
    renderer.EndFrame();

    const auto& calls = renderer.LastFrame();
    // Pushes take positions 0 and 1, the sprites under both clips 2 and 3, the pop 4, the last
    // sprite 5 and the final pop 6. The indexes below rely on this order.
    ASSERT_EQ(calls.size(), 7U);
    EXPECT_FALSE(calls[2].Visible);
    EXPECT_TRUE(calls[3].Visible);
    EXPECT_TRUE(calls[5].Visible);
    EXPECT_FLOAT_EQ(calls[5].Clip.Width, 100);
    EXPECT_TRUE(renderer.ClipStack().empty());
}

TEST(RecordingRenderer, UnbalancedClipsAreLoggedAndDoNotLeakIntoTheNextFrame) {
    Engine::Log::Capture log;
    RecordingRenderer renderer({100, 100});
    renderer.BeginFrame({});
    renderer.PopClip();
    renderer.PushClip({0, 0, 10, 10});
    renderer.EndFrame();
    // One error is for the pop with nothing pushed, the other for the clip still open at EndFrame.
    EXPECT_EQ(log.Errors().size(), 2U);
    EXPECT_TRUE(renderer.ClipStack().empty());
    renderer.BeginFrame({});
    // The 10 px clip left open must be gone, so the whole 100 px surface counts again.
    EXPECT_FLOAT_EQ(renderer.CurrentClip().Width, 100);
    renderer.EndFrame();
}

TEST(RecordingRenderer, MeasureAgreesWithItsOwnLayoutAndWraps) {
    RecordingRenderer renderer;
    const auto one = renderer.MeasureText("Sheep", 20.0F, 0.0F, false, false);
    EXPECT_GT(one.X, 0.0F);
    const auto bold = renderer.MeasureText("Sheep", 20.0F, 0.0F, false, true);
    EXPECT_GT(bold.X, one.X);
    // The limit of one and a half words holds one word but not two, so three words take three
    // lines, each as wide as a single word.
    const auto wrapped = renderer.MeasureText("Sheep Sheep Sheep", 20.0F, one.X * 1.5F, true, false);
    EXPECT_NEAR(wrapped.X, one.X, 0.01F);
    EXPECT_NEAR(wrapped.Y, one.Y * 3.0F, 0.01F);
    const auto unwrapped = renderer.MeasureText("Sheep Sheep Sheep", 20.0F, one.X * 1.5F, false, false);
    EXPECT_NEAR(unwrapped.Y, one.Y, 0.01F);
}

TEST(RecordingRenderer, CountOnlyModeKeepsNoCalls) {
    RecordingRenderer renderer;
    renderer.SetRecordCalls(false);
    renderer.BeginFrame({});
    renderer.DrawSprite(SpriteAt({0, 0, 1, 1}));
    renderer.EndFrame();
    // Switching recording off drops the list of calls, but the counters go on working.
    EXPECT_TRUE(renderer.LastFrame().empty());
    EXPECT_EQ(renderer.LastFrameCounts().Sprites, 1U);
}
