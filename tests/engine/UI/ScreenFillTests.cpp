#include <gtest/gtest.h>

#include "engine/UI/ScreenFill.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using Engine::UI::ScreenFill;
using SceneTesting::SceneFixture;

namespace {

// A view inside a safe-area panel that leaves out a notch band at the top, as the
// game's canvases hold their views; its veil and its background fill the screen.
TEST(ScreenFillTest, VeilsAndBackgroundsCoverTheScreenFromInsideTheSafeArea) {
    struct Case {
        Vec2 screen;
        float topInset;  // output pixels
        float artScale;  // how much the 1440 x 2400 art is blown up
    };
    for (const Case& c : {Case{{540, 960}, 0, 1.0F}, Case{{1170, 2532}, 140, 1.0F}, Case{{1536, 2048}, 0, 1.0F},
                          Case{{1080, 2520}, 0, 2520.0F / 2400.0F}, Case{{2732, 2048}, 0, 2561.25F / 1440.0F}}) {
        SceneFixture f;
        f.scenes.SetScreenSize(c.screen);
        Node& canvas = f.AddCanvas("Canvas");
        canvas.GetComponent<CanvasScaler>()->Expand = true;
        const float scale = canvas.GetComponent<Canvas>()->ScaleFactor();
        Node& panel = canvas.CreateChild("SafeArea");
        panel.SetAnchors({0, 0}, {1, 1});
        panel.SetOffsetMin({0, 0});
        panel.SetOffsetMax({0, -c.topInset / scale});
        Node& view = panel.CreateChild("View");
        view.SetAnchors({0, 0}, {1, 1});
        view.SetSizeDelta({0, 0});
        Node& veil = SceneFixture::AddRect(view, "Veil", 0, 0, 10, 10);
        veil.AddComponent<ScreenFill>();
        Node& art = SceneFixture::AddRect(view, "Background", 0, 0, 1440, 2400);
        art.SetPivot({0.5F, 1.0F});  // the pivot plays no part
        art.AddComponent<ScreenFill>().ArtSize = {1440, 2400};
        f.scenes.UpdateLayout();

        const RectF screen = canvas.WorldRect();
        const RectF v = veil.WorldRect();
        const std::string at = std::to_string(static_cast<int>(c.screen.X)) + "x" + std::to_string(static_cast<int>(c.screen.Y));
        EXPECT_NEAR(v.X, screen.X, 0.05F) << at;
        EXPECT_NEAR(v.Y, screen.Y, 0.05F) << at;
        EXPECT_NEAR(v.Width, screen.Width, 0.05F) << at;
        EXPECT_NEAR(v.Height, screen.Height, 0.05F) << at;

        const RectF b = art.WorldRect();
        EXPECT_LE(b.X, screen.X + 0.05F) << at;
        EXPECT_LE(b.Y, screen.Y + 0.05F) << at;
        EXPECT_GE(b.XMax(), screen.XMax() - 0.05F) << at;
        EXPECT_GE(b.YMax(), screen.YMax() - 0.05F) << at;
        EXPECT_NEAR(b.Center().X, screen.Center().X, 0.05F) << at;
        EXPECT_NEAR(b.Center().Y, screen.Center().Y, 0.05F) << at;
        // The art's own size in canvas units, scaled up only to cover, its aspect kept.
        EXPECT_NEAR(art.Size().X, 1440.0F * c.artScale, 0.5F) << at;
        EXPECT_NEAR(art.Size().Y, 2400.0F * c.artScale, 0.5F) << at;
    }
}

TEST(ScreenFillTest, WithoutACanvasAboveItNothingMoves) {
    SceneFixture f;
    Node& root = f.scene->CreateRoot("Plain", true);
    Node& node = SceneFixture::AddRect(root, "Veil", 5, 6, 10, 10);
    node.AddComponent<ScreenFill>();
    f.scenes.UpdateLayout();
    EXPECT_EQ(node.AnchoredPosition().X, 5.0F);
    EXPECT_EQ(node.SizeDelta().Y, 10.0F);
}

}  // namespace
