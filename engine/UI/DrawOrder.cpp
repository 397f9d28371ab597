/*
 * Flattens the active node hierarchy into a back-to-front list of draw items, hit tests points
 * against that list from its end, and plays it to a renderer. BuildDrawOrder works from scratch,
 * while DrawOrderCache keeps a plan of what the hierarchy alone decides and recomputes matrices,
 * sizes, alpha and clips on each Build. The two routes must stay in step, since both promise the
 * same list. FrameDrawer updates the layout, builds the list and draws it, either straight to a
 * renderer with Draw or into a recording with Record. Present then replays that recording, and can
 * leave out a frame equal to the one last shown.
 */
#include "engine/UI/DrawOrder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/UI/CanvasGroup.h"

namespace Engine::UI {
namespace {

using Scene::KIND_CANVAS;
using Scene::KIND_CANVAS_GROUP;
using Scene::KIND_CLIP;
using Scene::KIND_GRAPHIC;
using Scene::KIND_SPRITE;

// One unit of sorting: a whole canvas or a single sprite. Exactly one of the two pointers is set,
// and later code tells the kinds apart by testing SpritePtr.
struct Batch {
    int Layer = 0;
    int Order = 0;
    std::uint64_t Creation = 0;
    Scene::Canvas* CanvasPtr = nullptr;
    Scene::SpriteRenderer* SpritePtr = nullptr;
};

// GetComponentsInChildren<Canvas>, asking only the nodes that carry one.
void CollectCanvases(const Scene::Node& node, std::vector<Scene::Canvas*>& out) {
    // An inactive node hides its whole subtree, so the descent stops here. Disabled canvases are
    // still collected, and the caller filters them.
    if (!node.ActiveSelf()) return;
    if ((node.ComponentKinds() & KIND_CANVAS) != 0) {
        for (auto* c : node.GetComponents<Scene::Canvas>()) out.push_back(c);
    }
    for (const auto& child : node.Children()) CollectCanvases(*child, out);
}

// Gathers unsorted batches below one root. An enabled canvas ends the descent, because WalkCanvas
// later visits what lies below it. A disabled canvas does not, so a canvas further down can still
// become a batch of its own.
void CollectBatches(Scene::Node& node, std::vector<Batch>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    const auto kinds = node.ComponentKinds();
    if ((kinds & KIND_CANVAS) != 0) {
        if (Scene::Canvas* canvas = node.CanvasOnNode(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
            out.push_back({canvas->SortingLayerIndex(), canvas->SortingOrder(), canvas->CreationIndex(), canvas, nullptr});
            // Nested override canvases are their own batches.
            std::vector<Scene::Canvas*> nested;
            // This reaches nested canvases at any depth in one pass, which is why the early return
            // below loses none of them. The list includes the canvas on this node too, hence the c
            // != canvas test.
            CollectCanvases(node, nested);
            for (Scene::Canvas* c : nested) {
                if (c != canvas && c->OverrideSorting() && c->IsActiveAndEnabled()) {
                    out.push_back({c->SortingLayerIndex(), c->SortingOrder(), c->CreationIndex(), c, nullptr});
                }
            }
            return;
        }
    }
    if ((kinds & KIND_SPRITE) != 0) {
        for (auto* sprite : node.GetComponents<Scene::SpriteRenderer>()) {
            if (sprite->IsActiveAndEnabled()) {
                out.push_back({sprite->SortingLayerIndex(), sprite->SortingOrder(), sprite->CreationIndex(), nullptr, sprite});
            }
        }
    }
    for (const auto& child : node.Children()) CollectBatches(*child, out);
}

// Sorts by layer, then order, then creation, lowest first, and what comes first is drawn first.
// Layer 0 with order 5 therefore lies below layer 1 with order -3. Batches equal in all three keep
// the order they were collected in.
void SortBatches(std::vector<Batch>& batches) {
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Order != b.Order) return a.Order < b.Order;
        return a.Creation < b.Creation;
    });
}

// What a node hands down to its children. Size, Pivot and IsRect are the inputs for placing a
// child; Alpha and Blocks accumulate the canvas groups; Clip is in screen space and means
// something only while Clipped is true.
struct WalkState {
    Affine2D Matrix;
    Vec2 Size;
    Vec2 Pivot;
    bool IsRect = false;
    float Alpha = 1.0F;
    bool Blocks = true;
    bool Clipped = false;
    RectF Clip;
};

// A mask on node: its rectangle narrows the walk's clip, and the item that pushes it.
DrawItem PushClip(Scene::Node& node, WalkState& s) {
    // The local origin is the pivot: a 200 by 100 node with pivot (0.5, 0.5) covers x from -100 to
    // 100 and y from -50 to 50.
    const RectF local{-s.Pivot.X * s.Size.X, -s.Pivot.Y * s.Size.Y, s.Size.X, s.Size.Y};
    const RectF rect = s.Matrix.Bounds(local);
    // The walk state keeps the intersection of the masks so far, which later graphics carry for
    // hit testing. The item below gets this mask's own rectangle instead.
    s.Clip = s.Clipped ? RectF::Intersect(s.Clip, rect) : rect;
    s.Clipped = true;
    DrawItem push;
    push.What = DrawItem::Kind::PushClip;
    push.NodePtr = &node;
    push.Clip = rect;
    return push;
}

// Applies the groups in component order on top of the inherited values. With an inherited alpha of
// 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its parent groups.
void ApplyGroups(const Scene::Node& node, float& alpha, bool& blocks) {
    for (const auto* g : node.GetComponents<CanvasGroup>()) ApplyGroup(*g, alpha, blocks);
}

// Emits a node's own graphics, then its children in order, so children are drawn over their parent
// and later siblings over earlier ones. The state is copied per node, so what one child changes
// does not leak into its siblings.
void WalkCanvas(Scene::Node& node, const Scene::Canvas& batchCanvas, const WalkState& parent, bool isBatchRoot,
                const Affine2D& rootMatrix, std::vector<DrawItem>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    const auto kinds = node.ComponentKinds();
    if (!isBatchRoot && (kinds & KIND_CANVAS) != 0) {
        const Scene::Canvas* c = node.CanvasOnNode();
        // This test must match the one CollectBatches uses for nested canvases. If they differed,
        // a canvas could be drawn twice or not at all.
        if (c != nullptr && c->OverrideSorting() && c->IsActiveAndEnabled()) return;  // drawn as its own batch
    }
    WalkState s = parent;
    // The root takes its matrix from the caller and its size from the node itself. The parent
    // state supplies only the alpha and blocking of the groups above.
    if (isBatchRoot) {
        s.Matrix = rootMatrix;
        s.Size = node.Size();
    } else {
        s.Matrix = parent.Matrix * node.LocalMatrixIn(parent.Size, parent.Pivot, parent.IsRect);
        s.Size = node.SizeIn(parent.Size);
    }
    // Node::Size, which takes no size from a parent that is not a rect.
    const Vec2 ownSize = isBatchRoot || parent.IsRect ? s.Size : node.SizeIn({});
    s.Pivot = node.Pivot();
    s.IsRect = node.IsRect();
    // Groups come before the graphics, so a group also fades and gates the graphics on its own
    // node.
    if ((kinds & KIND_CANVAS_GROUP) != 0) ApplyGroups(node, s.Alpha, s.Blocks);
    if ((kinds & KIND_GRAPHIC) != 0) {
        for (const auto& c : node.Components()) {
            if ((c->Kinds() & KIND_GRAPHIC) == 0 || !c->IsActiveAndEnabled()) continue;
            DrawItem item;
            item.What = DrawItem::Kind::Graphic;
            item.NodePtr = &node;
            // The cast relies on the rule that a component with the KIND_GRAPHIC bit derives from
            // Graphic.
            item.GraphicPtr = static_cast<Graphic*>(c.get());
            item.CanvasPtr = const_cast<Scene::Canvas*>(&batchCanvas);
            item.ScreenFromLocal = s.Matrix;
            item.Alpha = s.Alpha;
            item.Size = ownSize;
            item.BlocksRaycasts = s.Blocks;
            item.Clipped = s.Clipped;
            item.Clip = s.Clip;
            out.push_back(item);
        }
    }
    bool pushed = false;
    // The mask comes after this node's graphics, so it clips the children but not what the node
    // itself draws.
    if ((kinds & KIND_CLIP) != 0) {
        const auto* mask = node.GetComponent<RectMask2D>();
        if (mask != nullptr && mask->IsActiveAndEnabled()) {
            // PushClip also narrows s, which is the state the children receive below.
            out.push_back(PushClip(node, s));
            pushed = true;
        }
    }
    const auto& children = node.Children();
    for (const auto& child : children) WalkCanvas(*child, batchCanvas, s, false, rootMatrix, out);
    // The pop follows the whole subtree, so pushes and pops pair up and nest like the nodes.
    if (pushed) {
        DrawItem pop;
        pop.What = DrawItem::Kind::PopClip;
        pop.NodePtr = &node;
        out.push_back(pop);
    }
}

// CollectCanvases does not look at IsDestroyed, so a nested canvas's node is checked for it here,
// along with the activity of its ancestors.
bool ActiveInTree(const Scene::Node& node) { return node.ActiveInHierarchy() && !node.IsDestroyed(); }

}  // namespace

// Uses the nearest canvas on the node or above it, then the main camera, and with neither leaves
// the point in world space. Collect and Build repeat these choices for sprites and must follow any
// change here.
Affine2D ScreenFromLocal(const Scene::Node& node) {
    for (const Scene::Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const Scene::Canvas* c = n->CanvasOnNode()) return c->ScreenFromWorld() * node.WorldMatrix();
    }
    const Scene::Scene* scene = node.GetScene();
    if (scene != nullptr) {
        if (const Scene::Camera* cam = scene->Manager().MainCamera()) return cam->ScreenFromWorld() * node.WorldMatrix();
    }
    return node.WorldMatrix();
}

Vec2 ScreenToLocal(const Scene::Node& node, Vec2 screenPoint) { return ScreenFromLocal(node).Inverse().Apply(screenPoint); }
Vec2 LocalToScreen(const Scene::Node& node, Vec2 localPoint) { return ScreenFromLocal(node).Apply(localPoint); }

// Replaces the contents of out with the list in drawing order. It walks the whole hierarchy on
// each call and keeps nothing between calls.
void BuildDrawOrder(const Scene::SceneManager& scenes, std::vector<DrawItem>& out) {
    out.clear();
    std::vector<Batch> batches;
    scenes.ForEachRoot([&batches](Scene::Node& root) { CollectBatches(root, batches); });
    SortBatches(batches);
    for (const Batch& b : batches) {
        if (b.SpritePtr != nullptr) {
            Scene::Node& node = b.SpritePtr->GetNode();
            if (!ActiveInTree(node)) continue;
            // Sprite items get no alpha, blocking or clip from the walk: canvas groups and masks
            // are not applied to them.
            DrawItem item;
            item.What = DrawItem::Kind::Sprite;
            item.NodePtr = &node;
            item.SpritePtr = b.SpritePtr;
            item.ScreenFromLocal = ScreenFromLocal(node);
            out.push_back(item);
            continue;
        }
        Scene::Node& node = b.CanvasPtr->GetNode();
        if (!ActiveInTree(node)) continue;
        // The walk starts unclipped, so masks above a nested override canvas do not reach into it,
        // unlike the groups gathered next.
        WalkState start;
        // Groups above a nested override canvas still fade and gate it.
        for (const Scene::Node* p = node.Parent(); p != nullptr; p = p->Parent()) {
            if ((p->ComponentKinds() & KIND_CANVAS_GROUP) != 0) ApplyGroups(*p, start.Alpha, start.Blocks);
        }
        WalkCanvas(node, *b.CanvasPtr, start, true, b.CanvasPtr->ScreenFromWorld() * node.WorldMatrix(), out);
    }
}

// ---------------------------------------------------------------- DrawOrderCache

// What BuildDrawOrder decides from the hierarchy alone, flattened: the sorted
// batches and, for each canvas batch, the nodes WalkCanvas visits in the same
// order with what they carry.
struct DrawOrderCache::Plan {
    // One visited node, stored parent first, so a subtree is the contiguous range from its own
    // index to End. For a root with children A and B, where A has a child A1, the entries are root
    // 0 (End 4), A 1 (End 3), A1 2 (End 3) and B 3 (End 4).
    struct Entry {
        Scene::Node* NodePtr = nullptr;
        int Parent = -1;  // entry of the parent node; -1 for the batch root
        int End = 0;      // one past the last entry of its subtree
        std::uint32_t Kinds = 0;
        // Half-open ranges into the plan's shared Graphics and Groups vectors; equal ends mean the
        // node has none.
        std::uint32_t GraphicsBegin = 0;
        std::uint32_t GraphicsEnd = 0;
        std::uint32_t GroupsBegin = 0;
        std::uint32_t GroupsEnd = 0;
        // Kept even when the mask is disabled, because Build tests its enabled state on each call.
        const RectMask2D* Mask = nullptr;
    };
    // The planned form of a Batch, in sorted order. Batches left out by ActiveInTree do not
    // appear.
    struct PlannedBatch {
        Scene::Canvas* CanvasPtr = nullptr;
        Scene::SpriteRenderer* SpritePtr = nullptr;
        const Scene::Canvas* SpriteCanvas = nullptr;  // a canvas on or above the sprite's node
        int World = -1;                               // its node in WorldNodes, without such a canvas
        int Begin = 0;                                // entries of a canvas batch
        int End = 0;
        std::uint32_t AboveGroupsBegin = 0;  // groups above a nested canvas, nearest first
        std::uint32_t AboveGroupsEnd = 0;
    };

    // The plan holds plain pointers into the scene and owns none of what they point to, so it may
    // be used only while Stale says it is current.
    std::vector<PlannedBatch> Batches;
    std::vector<Entry> Entries;
    std::vector<Graphic*> Graphics;
    std::vector<const CanvasGroup*> Groups;
    // The world sprites' nodes and their ancestors, parents first, so each
    // world matrix is worked out once a call even where sprites share ancestors.
    struct WorldNode {
        const Scene::Node* NodePtr = nullptr;
        int Parent = -1;
    };
    std::vector<WorldNode> WorldNodes;
    // Runs parallel to WorldNodes: the matrix at index i belongs to the node at index i.
    std::vector<Affine2D> WorldMatrices;
    std::unordered_map<const Scene::Node*, int> WorldIndex;  // scratch of Collect

    // Adds the ancestors first, so a parent's index is always lower than its child's. Two sprites
    // under one root give the root index 0 and the sprites 1 and 2, both with parent 0. The index
    // is read after the recursion because the recursion grows the vector.
    int AddWorldNode(const Scene::Node& node) {
        if (const auto it = WorldIndex.find(&node); it != WorldIndex.end()) return it->second;
        const int parent = node.Parent() != nullptr ? AddWorldNode(*node.Parent()) : -1;
        const int index = static_cast<int>(WorldNodes.size());
        WorldNodes.push_back({&node, parent});
        WorldIndex.emplace(&node, index);
        return index;
    }
    // Scratch of each call, kept for its capacity.
    std::vector<WalkState> States;
    std::vector<std::pair<int, Scene::Node*>> OpenClips;  // subtree end, node

    // Disabled groups are recorded as well; ApplyGroup skips them when Build runs.
    void AddGroups(const Scene::Node& node) {
        for (const auto* g : node.GetComponents<CanvasGroup>()) Groups.push_back(g);
    }

    // Visits the same nodes in the same order as WalkCanvas, with the same early exits, but stores
    // only structure. A change to the visiting rules of one must be made in the other.
    void Walk(Scene::Node& node, int parent, bool isBatchRoot) {
        if (!node.ActiveSelf() || node.IsDestroyed()) return;
        const auto kinds = node.ComponentKinds();
        if (!isBatchRoot && (kinds & KIND_CANVAS) != 0) {
            const Scene::Canvas* c = node.CanvasOnNode();
            if (c != nullptr && c->OverrideSorting() && c->IsActiveAndEnabled()) return;
        }
        const int index = static_cast<int>(Entries.size());
        Entry e;
        e.NodePtr = &node;
        e.Parent = parent;
        e.Kinds = kinds;
        e.GroupsBegin = static_cast<std::uint32_t>(Groups.size());
        if ((kinds & KIND_CANVAS_GROUP) != 0) AddGroups(node);
        e.GroupsEnd = static_cast<std::uint32_t>(Groups.size());
        e.GraphicsBegin = static_cast<std::uint32_t>(Graphics.size());
        if ((kinds & KIND_GRAPHIC) != 0) {
            for (const auto& c : node.Components()) {
                // Disabled graphics are kept in the plan and filtered in Build, where WalkCanvas
                // filters them at once.
                if ((c->Kinds() & KIND_GRAPHIC) != 0) Graphics.push_back(static_cast<Graphic*>(c.get()));
            }
        }
        e.GraphicsEnd = static_cast<std::uint32_t>(Graphics.size());
        if ((kinds & KIND_CLIP) != 0) e.Mask = node.GetComponent<RectMask2D>();
        Entries.push_back(e);
        for (const auto& child : node.Children()) Walk(*child, index, false);
        // The subtree's end is known only after the children are added. The entry is reached by
        // index because e was copied into the vector, and the recursion may have moved the
        // vector's storage.
        Entries[static_cast<std::size_t>(index)].End = static_cast<int>(Entries.size());
    }
};

DrawOrderCache::DrawOrderCache() : _plan(std::make_unique<Plan>()) {}
// Defaulted here, where Plan is a complete type, so the owned plan can be destroyed.
DrawOrderCache::~DrawOrderCache() = default;

// The managers are compared by address. HierarchyVersion takes no manager, so its number is not
// tied to the one passed in.
bool DrawOrderCache::Stale(const Scene::SceneManager& scenes) const {
    return &scenes != _scenes || _version != Scene::HierarchyVersion();
}

// Rebuilds the plan. Sorting keys, active nodes and enabled canvases and sprites are fixed here,
// so Build sees a change in them only once Stale reports it. The vectors are cleared rather than
// replaced to keep their capacity.
void DrawOrderCache::Collect(const Scene::SceneManager& scenes) {
    Plan& plan = *_plan;
    plan.Batches.clear();
    plan.Entries.clear();
    plan.Graphics.clear();
    plan.Groups.clear();
    plan.WorldNodes.clear();
    plan.WorldIndex.clear();
    std::vector<Batch> batches;
    scenes.ForEachRoot([&](Scene::Node& root) { CollectBatches(root, batches); });
    SortBatches(batches);
    for (const Batch& b : batches) {
        Plan::PlannedBatch planned;
        if (b.SpritePtr != nullptr) {
            Scene::Node& node = b.SpritePtr->GetNode();
            if (!ActiveInTree(node)) continue;
            planned.SpritePtr = b.SpritePtr;
            // The same search as in ScreenFromLocal, done once per plan instead of once per frame.
            for (const Scene::Node* n = &node; n != nullptr; n = n->Parent()) {
                if (const Scene::Canvas* c = n->CanvasOnNode()) {
                    planned.SpriteCanvas = c;
                    break;
                }
            }
            // Only sprites without a canvas need an entry in WorldNodes; for the others World
            // stays -1 and is not read.
            if (planned.SpriteCanvas == nullptr) planned.World = plan.AddWorldNode(node);
            plan.Batches.push_back(planned);
            continue;
        }
        Scene::Node& node = b.CanvasPtr->GetNode();
        if (!ActiveInTree(node)) continue;
        planned.CanvasPtr = b.CanvasPtr;
        planned.AboveGroupsBegin = static_cast<std::uint32_t>(plan.Groups.size());
        for (const Scene::Node* p = node.Parent(); p != nullptr; p = p->Parent()) {
            if ((p->ComponentKinds() & KIND_CANVAS_GROUP) != 0) plan.AddGroups(*p);
        }
        // This range must be closed before Walk, which appends the canvas's own groups to the same
        // vector.
        planned.AboveGroupsEnd = static_cast<std::uint32_t>(plan.Groups.size());
        planned.Begin = static_cast<int>(plan.Entries.size());
        plan.Walk(node, -1, true);
        planned.End = static_cast<int>(plan.Entries.size());
        plan.Batches.push_back(planned);
    }
    // Recorded only after the plan is complete; these two values are what Stale compares on the
    // next call.
    _scenes = &scenes;
    _version = Scene::HierarchyVersion();
    ++_rebuilds;
}

namespace {

// An empty range leaves alpha and blocks as they were.
void ApplyGroupList(const CanvasGroup* const* begin, const CanvasGroup* const* end, float& alpha, bool& blocks) {
    for (const CanvasGroup* const* it = begin; it != end; ++it) ApplyGroup(**it, alpha, blocks);
}

}  // namespace

// Gives the list BuildDrawOrder would, replaying the plan with fresh matrices, sizes, alphas and
// enabled states. The returned reference is to a member that the next Build overwrites, so callers
// must not hold items across calls.
const std::vector<DrawItem>& DrawOrderCache::Build(const Scene::SceneManager& scenes) {
    if (Stale(scenes)) Collect(scenes);
    Plan& plan = *_plan;
    _items.clear();
    // Taken after Collect, which may have moved the vector's storage.
    const CanvasGroup* const* groups = plan.Groups.data();
    // The main camera is asked once a call; every world sprite shares it.
    bool cameraKnown = false;
    Affine2D cameraFromWorld;
    bool hasCamera = false;
    // Node::WorldMatrix, parents first, with the same products in the same order.
    plan.WorldMatrices.resize(plan.WorldNodes.size());
    // A parent has a lower index than its child, so its matrix is already from this call when the
    // child multiplies by it.
    for (std::size_t i = 0; i < plan.WorldNodes.size(); ++i) {
        const auto& w = plan.WorldNodes[i];
        const Affine2D local = w.NodePtr->LocalMatrix();
        plan.WorldMatrices[i] = w.Parent >= 0 ? plan.WorldMatrices[static_cast<std::size_t>(w.Parent)] * local : local;
    }
    for (const Plan::PlannedBatch& b : plan.Batches) {
        if (b.SpritePtr != nullptr) {
            Scene::Node& node = b.SpritePtr->GetNode();
            DrawItem item;
            item.What = DrawItem::Kind::Sprite;
            item.NodePtr = &node;
            item.SpritePtr = b.SpritePtr;
            if (b.SpriteCanvas != nullptr) {
                item.ScreenFromLocal = b.SpriteCanvas->ScreenFromWorld() * node.WorldMatrix();
            } else {
                // Looked up at the first world sprite, through that sprite's scene, so a list of
                // canvases alone does not ask for it. Without a scene or a main camera the world
                // matrix is used as it stands.
                if (!cameraKnown) {
                    cameraKnown = true;
                    const Scene::Scene* scene = node.GetScene();
                    const Scene::Camera* cam = scene != nullptr ? scene->Manager().MainCamera() : nullptr;
                    hasCamera = cam != nullptr;
                    if (hasCamera) cameraFromWorld = cam->ScreenFromWorld();
                }
                const Affine2D& world = plan.WorldMatrices[static_cast<std::size_t>(b.World)];
                item.ScreenFromLocal = hasCamera ? cameraFromWorld * world : world;
            }
            _items.push_back(item);
            continue;
        }
        Scene::Node& root = b.CanvasPtr->GetNode();
        WalkState start;
        ApplyGroupList(groups + b.AboveGroupsBegin, groups + b.AboveGroupsEnd, start.Alpha, start.Blocks);
        // Elements may hold values from an earlier batch or call. That does no harm, as an entry's
        // state is assigned in full before it is read.
        plan.States.resize(static_cast<std::size_t>(b.End - b.Begin));
        plan.OpenClips.clear();
        for (int i = b.Begin; i < b.End; ++i) {
            // Closes the masks whose subtree ended before this entry. A mask at entry 1 with End 3
            // is popped on reaching entry 3, ahead of that entry's graphics. Inner masks sit at
            // the back, so they close before outer ones.
            while (!plan.OpenClips.empty() && plan.OpenClips.back().first <= i) {
                DrawItem pop;
                pop.What = DrawItem::Kind::PopClip;
                pop.NodePtr = plan.OpenClips.back().second;
                _items.push_back(pop);
                plan.OpenClips.pop_back();
            }
            const Plan::Entry& e = plan.Entries[static_cast<std::size_t>(i)];
            Scene::Node& node = *e.NodePtr;
            WalkState& s = plan.States[static_cast<std::size_t>(i - b.Begin)];
            if (e.Parent < 0) {
                s = start;
                s.Matrix = b.CanvasPtr->ScreenFromWorld() * root.WorldMatrix();
                s.Size = node.Size();
            } else {
                // Parent is an index into the whole plan, while States covers this batch only:
                // with Begin 10, parent 12 is state 2. Parents precede their children, so that
                // state is already filled.
                const WalkState& parent = plan.States[static_cast<std::size_t>(e.Parent - b.Begin)];
                s = parent;
                s.Matrix = parent.Matrix * node.LocalMatrixIn(parent.Size, parent.Pivot, parent.IsRect);
                s.Size = node.SizeIn(parent.Size);
            }
            // The batch root counts as having a rect parent, matching the isBatchRoot case in
            // WalkCanvas.
            const bool parentIsRect = e.Parent < 0 || plan.States[static_cast<std::size_t>(e.Parent - b.Begin)].IsRect;
            const Vec2 ownSize = parentIsRect ? s.Size : node.SizeIn({});
            s.Pivot = node.Pivot();
            s.IsRect = node.IsRect();
            if ((e.Kinds & KIND_CANVAS_GROUP) != 0) ApplyGroupList(groups + e.GroupsBegin, groups + e.GroupsEnd, s.Alpha, s.Blocks);
            for (std::uint32_t g = e.GraphicsBegin; g < e.GraphicsEnd; ++g) {
                Graphic* graphic = plan.Graphics[g];
                if (!graphic->IsActiveAndEnabled()) continue;
                DrawItem& item = _items.emplace_back();
                item.What = DrawItem::Kind::Graphic;
                item.NodePtr = &node;
                item.GraphicPtr = graphic;
                item.CanvasPtr = b.CanvasPtr;
                item.ScreenFromLocal = s.Matrix;
                item.Alpha = s.Alpha;
                item.Size = ownSize;
                item.BlocksRaycasts = s.Blocks;
                item.Clipped = s.Clipped;
                item.Clip = s.Clip;
            }
            // Placed after the graphics for the same reason as in WalkCanvas: the mask must not
            // clip its own node. The subtree's End is stored so the loop knows when to pop.
            if (e.Mask != nullptr && e.Mask->IsActiveAndEnabled()) {
                _items.push_back(PushClip(node, s));
                plan.OpenClips.emplace_back(e.End, &node);
            }
        }
        // Masks whose subtree runs to the batch's last entry are still open here. They must be
        // closed before the next batch, or its items would be clipped too.
        while (!plan.OpenClips.empty()) {
            DrawItem pop;
            pop.What = DrawItem::Kind::PopClip;
            pop.NodePtr = plan.OpenClips.back().second;
            _items.push_back(pop);
            plan.OpenClips.pop_back();
        }
    }
    return _items;
}

// Goes through the list backwards, so the first graphic that accepts the point is the topmost one.
// Sprites are passed over, and so are clip items, because a graphic carries the combined clip
// itself.
RaycastHit Raycast(const std::vector<DrawItem>& order, Vec2 p) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const DrawItem& item = *it;
        if (item.What != DrawItem::Kind::Graphic || !item.BlocksRaycasts) continue;
        if (!item.GraphicPtr->RaycastTarget) continue;
        if (item.Clipped && !item.Clip.Contains(p)) continue;
        // The graphic tests the point in its own local space, so rotation and scale are already
        // undone by the inverse.
        const Vec2 local = item.ScreenFromLocal.Inverse().Apply(p);
        if (!item.GraphicPtr->Raycast(local)) continue;
        RaycastHit hit;
        hit.HitNode = item.NodePtr;
        hit.HitGraphic = item.GraphicPtr;
        // For overlay canvases EventCamera keeps its initial value.
        if (item.CanvasPtr != nullptr && item.CanvasPtr->Mode != Scene::RenderMode::ScreenSpaceOverlay) {
            hit.EventCamera = item.CanvasPtr->EffectiveCamera();
        }
        return hit;
    }
    return {};
}

// Builds a fresh list for a single query. With several points to test in one frame, build the list
// once and use the overload above.
RaycastHit Raycast(const Scene::SceneManager& scenes, Vec2 screenPoint) {
    std::vector<DrawItem> order;
    BuildDrawOrder(scenes, order);
    return Raycast(order, screenPoint);
}

// The returned function holds the renderer by reference, so the renderer must outlive it.
Scene::TextMeasurer MeasureTextWith(Render::IRenderer& renderer) {
    return [&renderer](const std::string& text, float size, float maxWidth, bool wrap, bool bold) {
        const auto v = renderer.MeasureText(text, size, maxWidth, wrap, bold);
        return Vec2{v.X, v.Y};
    };
}

// Shared by Draw and Record, which differ only in the renderer they pass in.
FrameDrawer::Stats FrameDrawer::DrawItems(Scene::SceneManager& scenes, Render::IRenderer& renderer) {
    Stats stats;
    const auto size = renderer.OutputSize();
    // The screen size and the layout must be settled before Build, which reads sizes and matrices
    // from the nodes.
    scenes.SetScreenSize({static_cast<float>(size.Width), static_cast<float>(size.Height)});
    scenes.UpdateLayout();
    const Scene::Camera* camera = scenes.MainCamera();
    // Without a main camera the frame is cleared to opaque black.
    renderer.BeginFrame(camera != nullptr ? camera->Background : Render::Color{0.0F, 0.0F, 0.0F, 1.0F});
    const std::vector<DrawItem>& items = _order.Build(scenes);
    const float height = static_cast<float>(size.Height);
    Render::ISpriteLibrary* sprites = scenes.Sprites();
    for (const DrawItem& item : items) {
        switch (item.What) {
            case DrawItem::Kind::Graphic: {
                const GraphicDrawContext ctx{renderer, sprites, item.ScreenFromLocal, item.Alpha, height, item.Size};
                item.GraphicPtr->Draw(ctx);
                ++stats.Graphics;
                break;
            }
            case DrawItem::Kind::Sprite: {
                const Scene::SpriteRenderer& s = *item.SpritePtr;
                const auto sprite = s.ResolveSprite(sprites);
                Vec2 world = s.Size;
                // If either side is zero or negative, both come from the picture: a 200 by 100
                // texture at 100 pixels per unit becomes 2 by 1. With no sprite, or no positive
                // PixelsPerUnit, the size stays as set.
                if ((world.X <= 0.0F || world.Y <= 0.0F) && sprite && s.PixelsPerUnit > 0.0F) {
                    world = Vec2{sprite->TextureRect.Width, sprite->TextureRect.Height} / s.PixelsPerUnit;
                }
                const Vec2 pivot = sprite ? Vec2{sprite->Pivot.X, sprite->Pivot.Y} : Vec2{0.5F, 0.5F};
                const RectF local{-pivot.X * world.X, -pivot.Y * world.Y, world.X, world.Y};
                Affine2D m = item.ScreenFromLocal;
                // Multiplying on the right applies the flip in local space, where the pivot is the
                // origin, so the sprite mirrors about its pivot and does not shift.
                if (s.FlipX) m = m * Affine2D::Scale({-1.0F, 1.0F});
                if (s.FlipY) m = m * Affine2D::Scale({1.0F, -1.0F});
                const auto place = PlaceForRenderer(m, local, height);
                if (sprite) {
                    Render::SpriteDraw draw;
                    draw.Picture = sprite;
                    draw.Dest = place.Dest;
                    draw.Tint = s.Color;
                    draw.RotationDegrees = place.RotationDegrees;
                    draw.Pivot = place.Pivot;
                    renderer.DrawSprite(draw);
                } else {
                    // Without a picture the sprite is drawn as a plain rectangle in its colour.
                    renderer.FillRect(place.Dest, s.Color);
                }
                ++stats.Sprites;
                break;
            }
            case DrawItem::Kind::PushClip:
                renderer.PushClip(ToRendererRect(item.Clip, height));
                // Counts pushes only, so a push and its pop together count as one.
                ++stats.Clips;
                break;
            case DrawItem::Kind::PopClip:
                renderer.PopClip();
                break;
        }
    }
    renderer.EndFrame();
    return stats;
}


// ---------------------------------------------------------------- FrameDrawer's recorded frames

namespace {

// These comparisons are exact, with no tolerance, so the slightest movement makes a frame count as
// changed. A NaN never equals itself, so a frame holding one always counts as changed.
bool Same(const Render::Rect& a, const Render::Rect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}
bool Same(const Render::Color& a, const Render::Color& b) { return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A; }
bool Same(const Render::Vector2& a, const Render::Vector2& b) { return a.X == b.X && a.Y == b.Y; }
bool Same(const Render::SliceBorders& a, const Render::SliceBorders& b) {
    return a.Left == b.Left && a.Right == b.Right && a.Top == b.Top && a.Bottom == b.Bottom;
}
// A field added to SpriteDraw must be compared here as well, or Present would skip a frame that
// differs only in that field. The same goes for TextDraw below.
bool Same(const Render::SpriteDraw& a, const Render::SpriteDraw& b) {
    return a.Picture == b.Picture && Same(a.Dest, b.Dest) && Same(a.Tint, b.Tint) && a.RotationDegrees == b.RotationDegrees &&
           Same(a.Pivot, b.Pivot) && Same(a.Slice, b.Slice) && a.SliceScale == b.SliceScale && a.Fill == b.Fill &&
           a.FillAmount == b.FillAmount && a.FillFromEnd == b.FillFromEnd;
}
bool Same(const Render::TextDraw& a, const Render::TextDraw& b) {
    return a.Text == b.Text && a.SizePixels == b.SizePixels && Same(a.Tint, b.Tint) && Same(a.Box, b.Box) &&
           a.Horizontal == b.Horizontal && a.Vertical == b.Vertical && a.Wrap == b.Wrap && a.BestFit == b.BestFit &&
           a.MinSizePixels == b.MinSizePixels && a.Bold == b.Bold;
}

// One frame's calls as a renderer got them. Elements are reused from frame to
// frame, so a steady screen records without allocating.
struct RecordedFrame {
    enum class Kind { Sprite, Rect, Text, PushClip, PopClip };
    // One struct serves all kinds of call. Only the fields that belong to What are current; the
    // others may be left over from an earlier frame.
    struct Call {
        Kind What = Kind::Rect;
        Render::SpriteDraw Sprite;
        Render::TextDraw Text;
        Render::Rect Area;
        Render::Color Fill;
    };
    Render::SizeI Size;
    Render::Color Clear;
    std::vector<Call> Calls;
    // The number of calls in use, which can be less than Calls.size(). After a frame of 40 calls,
    // one of 25 leaves 15 old elements beyond Count, and these must not be read.
    std::size_t Count = 0;

    // Hands out the next element, growing the vector only when the earlier ones are used up. The
    // caller must fill in the fields for that kind before calling again, since growth can move the
    // elements.
    Call& Next(Kind kind) {
        if (Count == Calls.size()) Calls.emplace_back();
        Call& c = Calls[Count++];
        c.What = kind;
        return c;
    }
    // Compares calls position by position, so the same calls in another order count as different.
    // The cheap checks of count, size and clear colour come first.
    bool SameAs(const RecordedFrame& o) const {
        if (Count != o.Count || Size.Width != o.Size.Width || Size.Height != o.Size.Height || !Same(Clear, o.Clear)) {
            return false;
        }
        for (std::size_t i = 0; i < Count; ++i) {
            const Call& a = Calls[i];
            const Call& b = o.Calls[i];
            if (a.What != b.What) return false;
            switch (a.What) {
                case Kind::Sprite:
                    if (!Same(a.Sprite, b.Sprite)) return false;
                    break;
                case Kind::Text:
                    if (!Same(a.Text, b.Text)) return false;
                    break;
                case Kind::Rect:
                    if (!Same(a.Area, b.Area) || !Same(a.Fill, b.Fill)) return false;
                    break;
                case Kind::PushClip:
                    if (!Same(a.Area, b.Area)) return false;
                    break;
                case Kind::PopClip: break;
            }
        }
        return true;
    }
    // Issues the recorded calls in order between BeginFrame and EndFrame, stopping at Count.
    void Replay(Render::IRenderer& r) const {
        r.BeginFrame(Clear);
        for (std::size_t i = 0; i < Count; ++i) {
            const Call& c = Calls[i];
            switch (c.What) {
                case Kind::Sprite: r.DrawSprite(c.Sprite); break;
                case Kind::Text: r.DrawText(c.Text); break;
                case Kind::Rect: r.FillRect(c.Area, c.Fill); break;
                case Kind::PushClip: r.PushClip(c.Area); break;
                case Kind::PopClip: r.PopClip(); break;
            }
        }
        r.EndFrame();
    }
};

// Notes calls instead of drawing them; sizes and text measures come from the real renderer.
class Recorder final : public Render::IRenderer {
public:
    // Keeps references to both, so the recorder must not outlive the renderer or the frame.
    Recorder(Render::IRenderer& target, RecordedFrame& frame) : _target(target), _frame(frame) {}
    Render::SizeI OutputSize() const override { return _target.OutputSize(); }
    void BeginFrame(Render::Color clear) override {
        // Resetting the count is enough to start over, and it leaves the old elements in place for
        // Next to reuse.
        _frame.Count = 0;
        _frame.Size = _target.OutputSize();
        _frame.Clear = clear;
    }
    void DrawSprite(const Render::SpriteDraw& draw) override { _frame.Next(RecordedFrame::Kind::Sprite).Sprite = draw; }
    void FillRect(const Render::Rect& dest, Render::Color color) override {
        auto& c = _frame.Next(RecordedFrame::Kind::Rect);
        c.Area = dest;
        c.Fill = color;
    }
    void DrawText(const Render::TextDraw& draw) override { _frame.Next(RecordedFrame::Kind::Text).Text = draw; }
    Render::Vector2 MeasureText(const std::string& text, float sizePixels, float maxWidth, bool wrap, bool bold) override {
        return _target.MeasureText(text, sizePixels, maxWidth, wrap, bold);
    }
    void PushClip(const Render::Rect& clip) override { _frame.Next(RecordedFrame::Kind::PushClip).Area = clip; }
    void PopClip() override { _frame.Next(RecordedFrame::Kind::PopClip); }
    void EndFrame() override {}
    // No picture exists while recording, so there is nothing to save.
    bool SaveScreenshot(const std::filesystem::path& /*file*/) override { return false; }

private:
    Render::IRenderer& _target;
    RecordedFrame& _frame;
};

}  // namespace

// The two recordings that Present compares and swaps.
struct FrameDrawer::Frames {
    RecordedFrame Recorded;
    RecordedFrame Shown;  // what Present last drew, on ShownOn
    // Null means that what is on screen is not known, which makes Changed and Present treat a
    // recording as new. Otherwise it is compared by address and never dereferenced.
    const Render::IRenderer* ShownOn = nullptr;
    // True from Record until Present has drawn the recording.
    bool HasRecord = false;
};

FrameDrawer::FrameDrawer() : _frames(std::make_unique<Frames>()) {}
FrameDrawer::~FrameDrawer() = default;

FrameDrawer::Stats FrameDrawer::Draw(Scene::SceneManager& scenes, Render::IRenderer& renderer) {
    // Drawn past the recordings, so the next Present cannot take the renderer's frame as known.
    _frames->ShownOn = nullptr;
    // A recording still waiting is left alone and can be presented afterwards.
    return DrawItems(scenes, renderer);
}

// Runs the full layout and drawing pass, but the renderer is asked only for its size and for text
// measures. Recording again before Present overwrites the waiting frame.
FrameDrawer::Stats FrameDrawer::Record(Scene::SceneManager& scenes, Render::IRenderer& renderer) {
    Recorder recorder(renderer, _frames->Recorded);
    const Stats stats = DrawItems(scenes, recorder);
    _frames->HasRecord = true;
    return stats;
}

// False without a waiting recording. It does not know which renderer comes next, so Present may
// still draw when this is false, if given another renderer.
bool FrameDrawer::Changed() const {
    const Frames& f = *_frames;
    return f.HasRecord && (f.ShownOn == nullptr || !f.Recorded.SameAs(f.Shown));
}

// Returns true only if it drew. With evenIfUnchanged it redraws an equal frame, but it still needs
// a recording.
bool FrameDrawer::Present(Render::IRenderer& renderer, bool evenIfUnchanged) {
    Frames& f = *_frames;
    if (!f.HasRecord) return false;
    // Skipping leaves HasRecord set, so the same recording can still be drawn later, by force or
    // on another renderer.
    if (!evenIfUnchanged && f.ShownOn == &renderer && f.Recorded.SameAs(f.Shown)) return false;
    f.Recorded.Replay(renderer);
    // Swapped, not copied: the next recording overwrites the older frame's elements in place.
    std::swap(f.Recorded, f.Shown);
    // After the swap Recorded holds the frame shown before; zeroing Count empties it while its
    // elements stay for reuse.
    f.Recorded.Count = 0;
    f.HasRecord = false;
    f.ShownOn = &renderer;
    return true;
}

}  // namespace Engine::UI
