/*
 * Checks layout arithmetic against numbers worked out by hand: anchored rectangles, nested and
 * turned nodes, canvas scaling and the orthographic camera. The first tests build nodes without a
 * scene, while those needing roots, a screen size or a camera use the scene fixture. World
 * coordinates have y pointing up, so a rectangle's X and Y are its lower-left corner. Results are
 * compared within small tolerances because they are floats.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using SceneTesting::SceneFixture;

namespace {

void ExpectRect(const RectF& r, float x, float y, float w, float h, const std::string& label) {
    EXPECT_NEAR(r.X, x, 1e-3) << label;
    EXPECT_NEAR(r.Y, y, 1e-3) << label;
    EXPECT_NEAR(r.Width, w, 1e-3) << label;
    EXPECT_NEAR(r.Height, h, 1e-3) << label;
}

struct AnchorCase {
    const char* label;
    Vec2 parentSize;
    // The table rows fill these by position, and five neighbours share one type: swapping two
    // values in a row still compiles and only shows as a wrong rectangle.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    RectF expected;  // in the parent's space, the parent's pivot at its centre
};

}  // namespace

// The anchor model: the rectangle's place inside a parent of any size.
TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    // Take the top-left row: the anchor is at (-200, 150), the offset (10, -10) puts the pivot at
    // (-190, 140), and since the pivot is the top-left corner, a height of 40 puts the lower edge
    // at 100.
    const AnchorCase cases[] = {
        {"centred fixed size", {400, 300}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"moved", {400, 300}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {30, -20}, {100, 50}, {-20, -45, 100, 50}},
        {"stretch all, inset 10", {400, 300}, {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-20, -20}, {-190, -140, 380, 280}},
        {"top-left corner, pivot top-left", {400, 300}, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}, {-190, 100, 80, 40}},
        {"bottom stripe", {400, 300}, {0, 0}, {1, 0}, {0.5F, 0}, {0, 5}, {0, 60}, {-200, -145, 400, 60}},
        {"right half", {1000, 500}, {0.5F, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {0, 0}, {0, -250, 500, 500}},
        {"pivot right, bigger parent", {1080, 1920}, {1, 0.5F}, {1, 0.5F}, {1, 0.5F}, {-40, 0}, {200, 100}, {300, -50, 200, 100}},
    };
    for (const auto& c : cases) {
        // With no parent of its own, the node's size is simply its size delta, which gives each
        // case its exact parent size.
        Node parent("Parent", true);
        parent.SetSizeDelta(c.parentSize);
        auto& child = parent.CreateChild("Child");
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ExpectRect(child.WorldRect(), c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height, c.label);
        // Offsets describe the same rectangle from the anchors.
        const Vec2 offMin = child.OffsetMin();
        const Vec2 offMax = child.OffsetMax();
        auto& twin = parent.CreateChild("Twin");
        twin.SetAnchors(c.anchorMin, c.anchorMax);
        twin.SetPivot(c.pivot);
        // The twin gets neither position nor size delta, so the two offsets alone must rebuild the
        // rectangle. In the "moved" row they are (-20, -45) and (80, 5), the corners measured from
        // the centre anchor.
        twin.SetOffsetMin(offMin);
        twin.SetOffsetMax(offMax);
        ExpectRect(twin.WorldRect(), c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height,
                   std::string(c.label) + " (offsets)");
    }
}

TEST(RectTransformTest, SizeFollowsTheParentAndNestedRectsCompose) {
    Node root("Root", true);
    root.SetSizeDelta({1000, 800});
    auto& panel = root.CreateChild("Panel");
    panel.SetAnchors({0, 0}, {1, 1});
    // An inset of 100 on each side leaves the panel 800 x 600 with its upper-right corner at (400,
    // 300); the corner node hangs there by its own upper-right pivot, hence (350, 250).
    panel.SetOffsetMin({100, 100});
    panel.SetOffsetMax({-100, -100});
    auto& corner = panel.CreateChild("Corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    ExpectRect(corner.WorldRect(), 350, 250, 50, 50, "corner of the inset panel");

    root.SetSizeDelta({600, 800});  // the parent shrinks: stretched children follow
    ExpectRect(panel.WorldRect(), -200, -300, 400, 600, "panel after resize");
    ExpectRect(corner.WorldRect(), 150, 250, 50, 50, "corner after resize");

    // Axis 0 is the width. The anchors span 600, so a width of 300 needs a size delta of 300 - 600
    // = -300.
    panel.SetSizeWithCurrentAnchors(0, 300);
    EXPECT_NEAR(panel.Size().X, 300, 1e-3);
    EXPECT_NEAR(panel.SizeDelta().X, -300, 1e-3);
}

TEST(RectTransformTest, ScaleAndRotationMoveTheWorldCorners) {
    Node root("Root", true);
    root.SetSizeDelta({100, 100});
    auto& child = root.CreateChild("Child");
    child.SetSizeDelta({20, 10});
    child.SetAnchoredPosition({10, 0});
    child.SetLocalScale({2, 2, 7});  // z plays no part
    child.SetLocalRotation(90.0F);
    Vec2 c[4];
    child.GetWorldCorners(c);
    // Lower-left local (-10,-5) scaled (-20,-10), rotated 90 degrees (10,-20), moved by (10,0).
    EXPECT_NEAR(c[0].X, 20, 1e-3);
    EXPECT_NEAR(c[0].Y, -20, 1e-3);
    // Corner 2 is the upper right. It lies at world (0, 20), and the inverse must undo move, turn
    // and scale to give back the local (10, 5).
    EXPECT_NEAR(child.InverseTransformPoint(c[2]).X, 10, 1e-3);
    EXPECT_NEAR(child.InverseTransformPoint(c[2]).Y, 5, 1e-3);
}

TEST(RectTransformTest, PlainTransformsComposeAndKeepTheWorldPositionWhenAsked) {
    SceneFixture f;
    auto& a = f.scene->CreateRoot("A");
    a.SetLocalPosition({10, 20, 1});
    a.SetLocalScale({2, 2, 1});
    auto& b = a.CreateChild("B", false);
    b.SetLocalPosition({5, 0, 0});
    // The parent's scale applies to the child's offset: 10 + 2 * 5 = 20.
    EXPECT_NEAR(b.Position().X, 20, 1e-4);
    EXPECT_NEAR(b.Position().Y, 20, 1e-4);
    auto& other = f.scene->CreateRoot("Other");
    other.SetLocalPosition({-100, 0, 0});
    Node* moved = &b;
    // True keeps the world position, so the local x becomes 20 - (-100) = 120 under the new
    // parent.
    ASSERT_TRUE(moved->SetParent(&other, true));
    EXPECT_EQ(moved->Parent(), &other);
    EXPECT_NEAR(moved->Position().X, 20, 1e-4);
    EXPECT_NEAR(moved->LocalPosition().X, 120, 1e-4);
    moved->SetPosition({0, 0, 0});
    EXPECT_NEAR(moved->LocalPosition().X, 100, 1e-4);
    EXPECT_FALSE(other.SetParent(moved)) << "a node cannot go under its own child";
}

// The width ratio to 1080 and the height ratio to 1920 are blended through their logarithms. For
// 1080 x 2400 they are 1 and 1.25, so a match of 0.5 gives the square root of 1.25, about 1.118,
// and not the plain average 1.125.
TEST(CanvasScalerTest, MatchesWidthOrHeightOnALogScale) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } const cases[] = {
        {{1080, 1920}, 0.0F, 1.0F},   {{540, 960}, 0.0F, 0.5F},  {{540, 960}, 1.0F, 0.5F},
        {{1080, 2400}, 0.0F, 1.0F},   {{1080, 2400}, 1.0F, 1.25F}, {{1080, 2400}, 0.5F, std::sqrt(1.25F)},
        {{2160, 1920}, 1.0F, 1.0F},   {{2160, 1920}, 0.0F, 2.0F},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.scenes.SetScreenSize(c.screen);
        auto& node = f.AddCanvas("Canvas");
        node.GetComponent<CanvasScaler>()->MatchWidthOrHeight = c.match;
        const float scale = node.GetComponent<Canvas>()->ScaleFactor();
        EXPECT_NEAR(scale, c.scale, 1e-4) << c.screen.X << "x" << c.screen.Y << " match " << c.match;
        // The canvas spans the screen in its own units.
        EXPECT_NEAR(node.Size().X * scale, c.screen.X, 1e-2);
        // The tolerance is wider here because multiplying by sizes in the thousands also enlarges
        // the rounding error.
        EXPECT_NEAR(node.Size().Y * scale, c.screen.Y, 1e-2);
    }
}

TEST(CameraTest, ScreenAndWorldConvertBothWaysAndCameraCanvasesFillTheView) {
    SceneFixture f;
    f.scenes.SetScreenSize({540, 960});
    auto& camNode = f.scene->CreateRoot("Camera");
    camNode.SetLocalPosition({3, -2, -10});
    auto& cam = camNode.AddComponent<Camera>();
    cam.OrthographicSize = 8.0F;  // 960 px over 16 units: 60 px a unit
    EXPECT_EQ(f.scenes.MainCamera(), &cam);
    const Vec3 centre = cam.ScreenToWorldPoint({270, 480, 0});
    EXPECT_NEAR(centre.X, 3, 1e-4);
    EXPECT_NEAR(centre.Y, -2, 1e-4);
    // The view is 540 / 60 = 9 units wide and 16 high, so its upper-right corner is 4.5 and 8 from
    // the camera, and screen y counts from the bottom.
    const Vec3 corner = cam.WorldToScreenPoint({3 + 4.5F, -2 + 8, 0});
    EXPECT_NEAR(corner.X, 540, 1e-3);
    EXPECT_NEAR(corner.Y, 960, 1e-3);

    auto& canvasNode = f.AddCanvas("Canvas");
    canvasNode.GetComponent<Canvas>()->Mode = RenderMode::ScreenSpaceCamera;
    auto& area = SceneFixture::AddRect(canvasNode, "Area", 0, 0, 0, 0);
    // Full anchors with a zero size delta make the area exactly as large as the canvas, so its
    // corners stand for the canvas's own.
    area.SetAnchors({0, 0}, {1, 1});
    Vec2 c[4];
    area.GetWorldCorners(c);
    // Around the camera at (3, -2) the view runs from (-1.5, -10) to (7.5, 6).
    const RectF view = cam.ViewRect();
    EXPECT_NEAR(c[0].X, view.X, 1e-3);
    EXPECT_NEAR(c[0].Y, view.Y, 1e-3);
    EXPECT_NEAR(c[2].X, view.XMax(), 1e-3);
    EXPECT_NEAR(c[2].Y, view.YMax(), 1e-3);
}
