/*
 * Checks that a draw order or layout walk kept between frames gives the same result as one
 * collected anew. The draw tests change a small scene after it has been drawn, draw again, and
 * compare the kept items field by field with a fresh BuildDrawOrder, along with the names the
 * renderer received. The rebuild counter then shows which changes are picked up without collecting
 * again. The layout tests count controller calls instead, across additions, moves, deactivation
 * and destruction, made between passes or in the middle of one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/Scene/LayoutController.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using namespace Engine::UI;
using SceneTesting::SceneFixture;

namespace {

// Back (order 0): panel > child, a masked strip > inside, a nested canvas > nested;
// Front (order 1): front; a world sprite "sheep" on the Game layer below both.
struct Screen : SceneFixture {
    // Creation order is part of the expected results: siblings draw in the order they are added,
    // so Back gives panel, child, the strip's push, inside and pop, then nested. The pointers do
    // not own their nodes and go stale once a test destroys and flushes one.
    Screen() {
        back = &AddCanvas("Back", "UI", 0);
        front = &AddCanvas("Front", "UI", 1);
        panel = &AddImage(*back, "panel", 0, 0, 400, 400).GetNode();
        child = &AddImage(*panel, "child", 0, 0, 100, 100).GetNode();
        strip = &AddRect(*back, "strip", 0, -500, 200, 100);
        strip->AddComponent<RectMask2D>();
        inside = &AddImage(*strip, "inside", 0, 0, 100, 100).GetNode();
        nestedNode = &AddRect(*back, "nestedCanvas", 0, 500, 100, 100);
        // Without override sorting this canvas draws at its place in Back's tree, which is why
        // "nested" comes before "front" until a case turns the override on.
        nested = &nestedNode->AddComponent<Canvas>();
        AddImage(*nestedNode, "nested", 0, 0, 50, 50);
        frontImage = &AddImage(*front, "front", 300, 300, 100, 100).GetNode();
        auto& world = scene->CreateRoot("World");
        sheep = &world.AddComponent<SpriteRenderer>();
        sheep->SpriteKey = "sheep";
    }

    // Draws a frame and checks the kept order against one built from scratch.
    std::vector<std::string> DrawChecked() {
        Draw();
        std::vector<DrawItem> fresh;
        BuildDrawOrder(scenes, fresh);
        const auto& kept = drawer.LastOrder();
        EXPECT_EQ(kept.size(), fresh.size());
        // The size check above does not stop the test, so the loop ends at the shorter list to
        // keep the index in range for both.
        for (std::size_t i = 0; i < std::min(kept.size(), fresh.size()); ++i) {
            const DrawItem& a = kept[i];
            const DrawItem& b = fresh[i];
            EXPECT_TRUE(a.What == b.What && a.NodePtr == b.NodePtr && a.GraphicPtr == b.GraphicPtr &&
                        a.SpritePtr == b.SpritePtr && a.CanvasPtr == b.CanvasPtr && a.Alpha == b.Alpha &&
                        a.BlocksRaycasts == b.BlocksRaycasts && a.Clipped == b.Clipped)
                << "item " << i << " (" << (b.NodePtr != nullptr ? b.NodePtr->Name() : "-") << ")";
            if (a.What == DrawItem::Kind::Graphic) {
                // Both items are held against the node's size as it is now, so a size copied on an
                // earlier frame and not refreshed fails here.
                const Vec2 size = a.NodePtr->Size();
                EXPECT_TRUE(a.Size.X == size.X && a.Size.Y == size.Y && b.Size.X == size.X && b.Size.Y == size.Y) << "item " << i;
            }
            const auto& m = a.ScreenFromLocal;
            const auto& n = b.ScreenFromLocal;
            EXPECT_TRUE(m.A == n.A && m.B == n.B && m.C == n.C && m.D == n.D && m.Tx == n.Tx && m.Ty == n.Ty) << "item " << i;
            // The clip rectangle is compared only where it applies: on a push and on clipped
            // items.
            if (a.Clipped || a.What == DrawItem::Kind::PushClip) {
                EXPECT_TRUE(a.Clip.X == b.Clip.X && a.Clip.Y == b.Clip.Y && a.Clip.Width == b.Clip.Width &&
                            a.Clip.Height == b.Clip.Height)
                    << "item " << i;
            }
        }
        return renderer.what;
    }

    Node* back = nullptr;
    Node* front = nullptr;
    Node* panel = nullptr;
    Node* child = nullptr;
    Node* strip = nullptr;
    Node* inside = nullptr;
    Node* nestedNode = nullptr;
    Canvas* nested = nullptr;
    Node* frontImage = nullptr;
    SpriteRenderer* sheep = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

// Every change of what is drawn, made after a frame was drawn, shows in the next frame.
TEST(DrawOrderCacheTest, ChangesAfterAFrameShowInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
        Names drawn;
    };
    const Case cases[] = {
        {"nothing", [](Screen&) {}, {"sheep", "panel", "child", "push", "inside", "pop", "nested", "front"}},
        {"deactivated", [](Screen& s) { s.panel->SetActive(false); },
         {"sheep", "push", "inside", "pop", "nested", "front"}},
        {"destroyed, before the flush", [](Screen& s) { s.child->Destroy(); },
         {"sheep", "panel", "push", "inside", "pop", "nested", "front"}},
        {"destroyed and freed",
         [](Screen& s) {
             // Unlike the case before, the node is already freed when the next frame is drawn, so
             // a kept order that still followed its pointer would read freed memory.
             s.child->Destroy();
             s.scenes.FlushDestroyed();
         },
         {"sheep", "panel", "push", "inside", "pop", "nested", "front"}},
        {"reparented", [](Screen& s) { s.child->SetParent(s.front); },
         {"sheep", "panel", "push", "inside", "pop", "nested", "front", "child"}},
        {"re-sorted among siblings", [](Screen& s) { s.panel->SetAsLastSibling(); },
         {"sheep", "push", "inside", "pop", "nested", "panel", "child", "front"}},
        {"canvas sorting order", [](Screen& s) { s.back->GetComponent<Canvas>()->SetSortingOrder(5); },
         {"sheep", "front", "panel", "child", "push", "inside", "pop", "nested"}},
        {"canvas sorting layer", [](Screen& s) { s.front->GetComponent<Canvas>()->SetSortingLayerName("Default"); },
         {"front", "sheep", "panel", "child", "push", "inside", "pop", "nested"}},
        {"nested canvas sorts on its own",
         [](Screen& s) {
             // Order 2 is above Front's 1, so "nested" leaves its place in Back's tree and draws
             // after "front".
             s.nested->SetOverrideSorting(true);
             s.nested->SetSortingOrder(2);
         },
         {"sheep", "panel", "child", "push", "inside", "pop", "front", "nested"}},
        {"graphic disabled", [](Screen& s) { s.frontImage->GetComponent<Image>()->SetEnabled(false); },
         {"sheep", "panel", "child", "push", "inside", "pop", "nested"}},
        {"graphic added", [](Screen& s) { SceneFixture::AddImage(*s.inside, "added", 0, 0, 10, 10); },
         {"sheep", "panel", "child", "push", "inside", "added", "pop", "nested", "front"}},
        {"mask disabled", [](Screen& s) { s.strip->GetComponent<RectMask2D>()->SetEnabled(false); },
         {"sheep", "panel", "child", "inside", "nested", "front"}},
        {"sprite sorting order",
         [](Screen& s) {
             s.sheep->SetSortingLayerName("UI");
             s.sheep->SetSortingOrder(5);
         },
         {"panel", "child", "push", "inside", "pop", "nested", "front", "sheep"}},
        {"sprite disabled", [](Screen& s) { s.sheep->SetEnabled(false); },
         {"panel", "child", "push", "inside", "pop", "nested", "front"}},
        {"group faded to nothing", [](Screen& s) { s.panel->AddComponent<CanvasGroup>().Alpha = 0.0F; },
         {"sheep", "push", "inside", "pop", "nested", "front"}},
        {"scene unloaded", [](Screen& s) { s.scenes.UnloadScene(s.scene); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        // Drawn twice before the change: the second frame finds nothing new, so the change has to
        // get through to an order that is already being reused.
        s.DrawChecked();
        s.DrawChecked();
        c.change(s);
        EXPECT_EQ(s.DrawChecked(), c.drawn);
    }
}

// Values read every frame need no rebuild: placement, group alpha, text, a mask's moving rectangle.
TEST(DrawOrderCacheTest, PlacementAlphaTextAndClipsAreFreshWithoutARebuild) {
    Screen s;
    auto& label = SceneFixture::AddRect(*s.front, "label", 0, 0, 300, 80).AddComponent<Text>();
    label.Value = "one";
    // Added before the first draw, so the rebuild it causes is part of the baseline count and not
    // blamed on the changes below.
    auto& group = s.panel->AddComponent<CanvasGroup>();
    s.DrawChecked();
    const auto rebuilds = s.drawer.Order().Rebuilds();

    s.panel->SetAnchoredPosition({120.0F, -40.0F});
    s.strip->SetSizeDelta({80.0F, 30.0F});
    s.strip->SetLocalScale({0.5F, 0.5F, 1.0F});
    group.Alpha = 0.5F;
    // The last check probes (600, 980). The moved panel is centred at (660, 1000) and spans 460 to
    // 860 across and 800 to 1200 down, so the point is inside it, yet must pass through once the
    // group stops blocking. The label lies there too, but texts take no pointer by default.
    group.BlocksRaycasts = false;
    label.Value = "two";
    s.sheep->GetNode().SetLocalPosition({1.0F, 2.0F, 0.0F});
    s.DrawChecked();

    EXPECT_EQ(s.drawer.Order().Rebuilds(), rebuilds);
    ASSERT_EQ(s.renderer.texts.size(), 1U);
    EXPECT_EQ(s.renderer.texts[0].Text, "two");
    ASSERT_EQ(s.renderer.clips.size(), 1U);
    // The strip is now 80 wide at scale 0.5, so the clip must be 40 wide; one left over from the
    // first frame would still be 200.
    EXPECT_NEAR(s.renderer.clips[0].Width, 80.0F * 0.5F, 0.01F);
    // The pointer goes through the group that stopped blocking, to what lies below.
    EXPECT_EQ(s.HitAt(540.0F + 120.0F * 0.5F, 960.0F + 40.0F * 0.5F), nullptr);
}

// The hit test sees the same change as the frame drawn right after it.
TEST(DrawOrderCacheTest, HitTestingFollowsTheDrawnOrder) {
    Screen s;
    // Cover is centred on its canvas like panel and child, so all three lie under the probe at
    // (540, 960) and only the draw order decides which is hit.
    auto& cover = SceneFixture::AddImage(*s.front, "cover", 0, 0, 600, 600);
    s.DrawChecked();
    EXPECT_EQ(s.HitAt(540.0F, 960.0F), &cover.GetNode());
    cover.GetNode().SetActive(false);
    s.DrawChecked();
    EXPECT_EQ(s.HitAt(540.0F, 960.0F), s.child);
    // Order -1 puts Front below Back's 0, so switching cover on again must not give it the
    // pointer. The frame runs sheep, front, cover, then Back's tree, where child is topmost at the
    // probe.
    s.front->GetComponent<Canvas>()->SetSortingOrder(-1);
    cover.GetNode().SetActive(true);
    const auto drawn = s.DrawChecked();
    EXPECT_EQ(drawn.front(), "sheep");
    EXPECT_EQ(drawn[2], "cover");
    EXPECT_EQ(s.HitAt(540.0F, 960.0F), s.child);
}

// A frame that changes nothing keeps the order; one scene manager's order is not another's.
TEST(DrawOrderCacheTest, RebuildsOnlyWhenTheHierarchyChangesOrTheScenesDiffer) {
    Screen s;
    s.DrawChecked();
    const auto rebuilds = s.drawer.Order().Rebuilds();
    for (int i = 0; i < 5; ++i) {
        s.Frame();
        s.DrawChecked();
    }
    EXPECT_EQ(s.drawer.Order().Rebuilds(), rebuilds);
    s.panel->SetActive(true);  // no change
    s.DrawChecked();
    EXPECT_EQ(s.drawer.Order().Rebuilds(), rebuilds);

    Screen other;
    auto& shared = s.drawer;
    shared.Draw(other.scenes, other.renderer);
    EXPECT_EQ(other.renderer.what, (Names{"sheep", "panel", "child", "push", "inside", "pop", "nested", "front"}));
    // Both screens draw the same names, so only the node's address shows that the shared drawer
    // collected from the second scene manager instead of reusing the first one's order.
    EXPECT_EQ(shared.LastOrder().front().NodePtr, &other.sheep->GetNode());
}

namespace {

// Counts its calls; can change the hierarchy from inside the layout pass.
class CountingLayout : public Component, public ILayoutController {
public:
    void SetLayoutHorizontal() override {
        ++horizontal;
        // Runs after counting, so the hook sees a count that includes this call. The test is
        // needed because calling an empty std::function throws.
        if (onHorizontal) onHorizontal();
    }
    void SetLayoutVertical() override { ++vertical; }
    int horizontal = 0;
    int vertical = 0;
    std::function<void()> onHorizontal;
};

}  // namespace

// The layout pass keeps its walk to the controllers; changes to the hierarchy reach it.
TEST(LayoutCacheTest, ControllersAddedActivatedOrMovedAreRunAndInactiveOnesAreNot) {
    Screen s;
    auto& a = s.panel->AddComponent<CountingLayout>();
    s.scenes.UpdateLayout();
    EXPECT_EQ(a.horizontal, 1);
    EXPECT_EQ(a.vertical, 1);

    // Added after a pass has already kept its walk, so the next pass must find it. That pass also
    // brings a to 2.
    auto& b = s.inside->AddComponent<CountingLayout>();
    s.scenes.UpdateLayout();
    EXPECT_EQ(b.horizontal, 1);

    s.panel->SetActive(false);
    s.scenes.UpdateLayout();
    EXPECT_EQ(a.horizontal, 2);

    s.panel->SetActive(true);
    // Switching off the strip reaches b through its parent: b stays at 2 although its own node was
    // not deactivated.
    s.strip->SetActive(false);
    s.scenes.UpdateLayout();
    EXPECT_EQ(a.horizontal, 3);
    EXPECT_EQ(b.horizontal, 2);

    s.inside->SetParent(s.front);
    s.scenes.UpdateLayout();
    EXPECT_EQ(b.horizontal, 3);
    EXPECT_EQ(a.horizontal, 4);

    a.SetEnabled(false);
    s.scenes.UpdateLayout();
    EXPECT_EQ(a.horizontal, 4);

    // After the flush b refers to a freed component, so only a is read from here on; being
    // disabled, it stays at 4.
    b.GetNode().Destroy();
    s.scenes.FlushDestroyed();
    s.scenes.UpdateLayout();  // must not touch the freed node
    EXPECT_EQ(a.horizontal, 4);
}

// A controller that builds a node with a controller of its own: the new one is laid out in the same pass.
TEST(LayoutCacheTest, AControllerChangingTheHierarchyMidPassLeavesNoControllerOut) {
    Screen s;
    auto& builder = s.panel->AddComponent<CountingLayout>();
    auto& later = s.frontImage->AddComponent<CountingLayout>();
    s.scenes.UpdateLayout();
    CountingLayout* built = nullptr;
    builder.onHorizontal = [&] {
        // The hook may run again in this pass or a later one; without this test each run would add
        // another child.
        if (built != nullptr) return;
        built = &s.child->CreateChild("built").AddComponent<CountingLayout>();
    };
    s.scenes.UpdateLayout();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->horizontal, 1);
    EXPECT_EQ(built->vertical, 1);
    EXPECT_EQ(later.vertical, 2);
    // The horizontal count may exceed one a pass, which leaves room for walking again after the
    // hierarchy changed; the vertical count above must be exact.
    EXPECT_GE(later.horizontal, 2);
}
