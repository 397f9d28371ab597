#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Render/RecordingRenderer.h"
#include "engine/UI/DrawOrder.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

using namespace MatchScreenTests;
using Engine::Render::RecordingRenderer;

namespace {

bool SameRect(const Engine::Render::Rect& a, const Engine::Render::Rect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

bool SameColor(const Engine::Render::Color& a, const Engine::Render::Color& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// The first call where two frames differ, or "" when they are the same.
std::string FirstDifference(const std::vector<RecordingRenderer::Call>& a, const std::vector<RecordingRenderer::Call>& b) {
    if (a.size() != b.size()) return "calls: " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        const bool same = x.Kind == y.Kind && SameRect(x.Area, y.Area) && SameRect(x.Clip, y.Clip) && x.Visible == y.Visible &&
                          SameColor(x.Fill, y.Fill) && x.Sprite.Picture == y.Sprite.Picture && SameColor(x.Sprite.Tint, y.Sprite.Tint) &&
                          x.Sprite.RotationDegrees == y.Sprite.RotationDegrees && x.Sprite.SliceScale == y.Sprite.SliceScale &&
                          x.Sprite.Pivot.X == y.Sprite.Pivot.X && x.Sprite.Pivot.Y == y.Sprite.Pivot.Y &&
                          x.Sprite.Fill == y.Sprite.Fill && x.Sprite.FillAmount == y.Sprite.FillAmount &&
                          x.Text.Text == y.Text.Text && x.Text.SizePixels == y.Text.SizePixels && SameColor(x.Text.Tint, y.Text.Tint) &&
                          x.Text.Bold == y.Text.Bold && x.Text.BestFit == y.Text.BestFit;
        if (!same) return "call " + std::to_string(i);
    }
    return "";
}

}  // namespace

// A whole match by taps on the booted game: every frame drawn with the order kept since the
// match began is the frame an order collected from scratch draws, call for call. A window that
// draws only changed frames shows, on every frame, what drawing every frame shows.
TEST(DrawOrderMatchTest, AKeptOrderDrawsWhatAFreshOneDrawsThroughAWholeMatch) {
    MatchScreen screen;
    ASSERT_TRUE(screen.initialized);
    Engine::UI::FrameDrawer drawer;
    RecordingRenderer kept({1080, 1920});
    RecordingRenderer fresh({1080, 1920});
    Engine::UI::FrameDrawer changesOnly;
    RecordingRenderer shown({1080, 1920});
    std::vector<RecordingRenderer::Call> previous;  // the frame before, drawn every frame
    screen.StartMatch();
    int frames = 0;
    int changed = 0;
    for (; frames < 60 * 60 * 30 && !screen.ended; ++frames) {
        screen.Frame();
        drawer.Draw(screen.scenes, kept);
        Engine::UI::FrameDrawer once;
        once.Draw(screen.scenes, fresh);
        std::string difference = FirstDifference(kept.LastFrame(), fresh.LastFrame());
        if (!difference.empty()) {
            ADD_FAILURE() << "frame " << frames << ": " << difference;
            break;
        }
        changesOnly.Record(screen.scenes, shown);
        const bool drew = changesOnly.Present(shown);
        const bool differs = frames == 0 || !FirstDifference(previous, fresh.LastFrame()).empty();
        changed += differs ? 1 : 0;
        difference = FirstDifference(shown.LastFrame(), fresh.LastFrame());
        if (drew != differs || !difference.empty()) {
            ADD_FAILURE() << "frame " << frames << ": drawn " << drew << ", changed " << differs << " " << difference;
            break;
        }
        previous = fresh.LastFrame();
        if (!screen.UsersMove() || !screen.OpponentField()->IsTilesInteractable()) continue;
        if (const auto tile = screen.NextTarget()) {
            auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
            Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
            if (auto* view = node != nullptr ? node->GetComponent<MatchUI::TileView>() : nullptr) {
                screen.TapWorld(view->ScreenPosition().Center());
            }
        }
    }
    EXPECT_TRUE(screen.ended) << "the match did not end in " << frames << " frames";
    // It was kept: collected again only on the frames the hierarchy changed.
    EXPECT_GT(drawer.Order().Rebuilds(), 1U);
    EXPECT_LT(drawer.Order().Rebuilds(), static_cast<std::uint64_t>(frames) / 4);
    // The busy match changes on most frames and still has still ones.
    EXPECT_GT(changed, frames / 4);
    EXPECT_LT(changed, frames);
}
