/*
 * Checks that nodes which keep their world matrix and size do not hand out old ones, and that
 * components are ticked only when they ask. The cache test fills the kept values of a small tree,
 * makes one change, reads the affected node and compares it with a recursive calculation up the
 * parent chain. The tick test steps frames and looks at counters and a shared list of tags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using SceneTesting::SceneFixture;

namespace {

struct Placement {
    Affine2D World;
    Vec2 Size;
};

// The world matrix and size worked out from scratch, parent by parent, with no kept values.
Placement FromScratch(const Node& node) {
    // A canvas that drives its root ends the climb: its matrix and size come from the canvas
    // itself, and whatever lies above the node is ignored.
    if (const Canvas* c = node.CanvasOnNode(); c != nullptr && c->DrivesRoot()) return {c->RootWorldMatrix(), c->RootSize()};
    const Node* parent = node.Parent();
    if (parent == nullptr) return {node.LocalMatrixIn({}, {}, false), node.SizeIn({})};
    const Placement above = FromScratch(*parent);
    // A plain parent has no rectangle, so its child is measured against a zero size.
    const Vec2 parentSize = parent->IsRect() ? above.Size : Vec2{};
    return {above.World * node.LocalMatrixIn(parentSize, parent->Pivot(), parent->IsRect()), node.SizeIn(parentSize)};
}

// Exact equality is deliberate: a small tolerance could hide an old value after a small change. A
// NaN in either matrix also counts as a difference.
bool Same(const Affine2D& a, const Affine2D& b) {
    return a.A == b.A && a.B == b.B && a.C == b.C && a.D == b.D && a.Tx == b.Tx && a.Ty == b.Ty;
}

std::string Show(const Affine2D& m, Vec2 size) {
    return "[" + std::to_string(m.A) + " " + std::to_string(m.B) + " " + std::to_string(m.C) + " " + std::to_string(m.D) +
           " " + std::to_string(m.Tx) + " " + std::to_string(m.Ty) + "] size " + std::to_string(size.X) + "x" +
           std::to_string(size.Y);
}

// Canvas > parent > child (rects), and a world tree: holder (plain) > sprite (plain).
struct Tree : SceneFixture {
    Tree() {
        canvasNode = &AddCanvas("Canvas");
        canvas = canvasNode->GetComponent<Canvas>();
        scaler = canvasNode->GetComponent<CanvasScaler>();
        parent = &AddRect(*canvasNode, "parent", 10, 20, 400, 300);
        child = &AddRect(*parent, "child", 5, 5, 100, 50);
        // The anchors span the parent's full width and half its height, 400 x 150 of its 400 x
        // 300, so the child's size as well as its place depends on the parent.
        child->SetAnchors({0.0F, 0.0F}, {1.0F, 0.5F});
        other = &AddRect(*canvasNode, "other", -200, 0, 80, 60);
        holder = &scene->CreateRoot("holder");
        holder->SetLocalPosition({3.0F, 4.0F, 0.0F});
        sprite = &holder->CreateChild("sprite", false);
        // Under the holder at (3, 4) this lands at world (4, 5); moving the holder to (-7, 2) must
        // bring it to (-6, 3).
        sprite->SetLocalPosition({1.0F, 1.0F, 0.0F});
    }
    // Plain pointers into nodes and components owned by the scene; they are valid only while this
    // fixture lives.
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    Node* parent = nullptr;
    Node* child = nullptr;
    Node* other = nullptr;
    Node* holder = nullptr;
    Node* sprite = nullptr;
};

}  // namespace

// Each change is made after the kept values were read; what is read next is what working it
// out from scratch gives, never the value from before the change.
TEST(NodeCache, AKeptWorldMatrixOrSizeIsNeverReadAfterWhatItDependsOnChanged) {
    struct Case {
        const char* change;
        std::function<Node*(Tree&)> apply;  // answers the node to read
    };
    const Case cases[] = {
        {"parent moved", [](Tree& t) { t.parent->SetAnchoredPosition({50.0F, -30.0F}); return t.child; }},
        {"parent resized", [](Tree& t) { t.parent->SetSizeDelta({600.0F, 100.0F}); return t.child; }},
        {"parent's anchors", [](Tree& t) { t.parent->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F}); return t.child; }},
        {"parent's pivot", [](Tree& t) { t.parent->SetPivot({0.0F, 1.0F}); return t.child; }},
        {"parent rotated", [](Tree& t) { t.parent->SetLocalRotation(30.0F); return t.child; }},
        {"parent scaled", [](Tree& t) { t.parent->SetLocalScale({2.0F, 0.5F, 1.0F}); return t.child; }},
        {"parent's offsets", [](Tree& t) { t.parent->SetOffsetMin({-300.0F, -100.0F}); return t.child; }},
        {"parent's width", [](Tree& t) { t.parent->SetSizeWithCurrentAnchors(0, 700.0F); return t.child; }},
        {"child's anchors", [](Tree& t) { t.child->SetAnchorMax({0.5F, 1.0F}); return t.child; }},
        {"child placed at a world point", [](Tree& t) { t.child->SetPosition({100.0F, 100.0F, 0.0F}); return t.child; }},
        {"reparented", [](Tree& t) { t.child->SetParent(t.other); return t.child; }},
        {"screen size", [](Tree& t) { t.scenes.SetScreenSize({720.0F, 1600.0F}); return t.child; }},
        {"scaler's reference", [](Tree& t) { t.scaler->ReferenceResolution = {540.0F, 960.0F}; return t.child; }},
        {"canvas to world space", [](Tree& t) { t.canvas->Mode = RenderMode::WorldSpace; return t.child; }},
        {"plain parent moved", [](Tree& t) { t.holder->SetLocalPosition({-7.0F, 2.0F, 0.0F}); return t.sprite; }},
        {"plain parent rotated", [](Tree& t) { t.holder->SetLocalRotation(90.0F); return t.sprite; }},
    };
    for (const auto& c : cases) {
        // A new tree for each case, so one change cannot affect the next.
        Tree t;
        // Every node read once, so each keeps its values.
        for (Node* n : {t.canvasNode, t.parent, t.child, t.other, t.holder, t.sprite}) {
            (void)n->WorldMatrix();
            (void)n->Size();
        }
        // The node read is often not the one changed: moving the parent answers the child, which
        // has to notice a change above it.
        Node* read = c.apply(t);
        // Despite its name, this holds what is read after the change. It is taken before the
        // from-scratch walk, so nothing that walk calls can refresh the kept values first.
        const Placement before{read->WorldMatrix(), read->Size()};
        const Placement expected = FromScratch(*read);
        EXPECT_TRUE(Same(before.World, expected.World) && before.Size.X == expected.Size.X &&
                    before.Size.Y == expected.Size.Y)
            << c.change << ": read " << Show(before.World, before.Size) << ", from scratch "
            << Show(expected.World, expected.Size);
        // Read twice, the kept answer is the same.
        EXPECT_TRUE(Same(read->WorldMatrix(), expected.World)) << c.change;
    }
}

namespace {

class Ticker : public Component {
public:
    explicit Ticker(bool asks, std::vector<std::string>* log = nullptr, std::string tag = "")
        : _log(log), _tag(std::move(tag)) {
        // Asking is optional here so that a test can hold a component that never asked and show
        // that its count stays at 0.
        if (asks) WantTicks();
    }
    int ticks = 0;

protected:
    void Tick(float) override {
        ++ticks;
        if (_log != nullptr) _log->push_back(_tag);
    }

private:
    std::vector<std::string>* _log;
    std::string _tag;
};

struct TickTest : ::testing::Test, SceneFixture {};

}  // namespace

TEST_F(TickTest, OnlyComponentsThatAskAreTickedInTreeOrder) {
    // The tickers outlive this local list, which is harmless because only Tick writes to it and no
    // frame runs after the test body.
    std::vector<std::string> log;
    auto& root = scene->CreateRoot("Root");
    auto& quiet = root.AddComponent<Ticker>(false);
    auto& deep = root.CreateChild("A", false).CreateChild("B", false);
    deep.AddComponent<Ticker>(true, &log, "deep");
    // Added after the deeper one on purpose: the expected order, root then deep, can then come
    // only from the tree and not from the order of adding.
    root.AddComponent<Ticker>(true, &log, "root");
    Frame();
    EXPECT_EQ(quiet.ticks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "deep"}));

    // One added to a branch that held none is ticked from the next frame on.
    auto& late = scene->CreateRoot("Quiet").CreateChild("Leaf", false).AddComponent<Ticker>(true);
    Frame();
    EXPECT_EQ(late.ticks, 1);
    // Disabled after one tick, so the count must stay at 1 through the next frame.
    late.SetEnabled(false);
    Frame();
    EXPECT_EQ(late.ticks, 1);
}
