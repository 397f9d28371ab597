/*
 * Implements the scene tree: ownership and activity of nodes, the hooks of their components, and
 * local and world placement. Tree and transform changes bump global counters, and a node reuses
 * its kept size, world matrix and subtree kinds while the stored stamp still matches. Activity
 * flows from parent to child and becomes paired OnEnable and OnDisable calls. Destruction first
 * marks, then runs hooks and frees later. Public size and matrix reads let the root canvases above
 * note their placement before the kept values are used.
 */
#include "engine/Scene/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/Scene/Canvas.h"
#include "engine/Scene/LayoutController.h"
#include "engine/Scene/SceneManager.h"

namespace Engine::Scene {
namespace {
// Both counters start at 1 while the stamps in a new node start at 0, so an empty cache can't pass
// for a current one.
std::atomic<std::uint64_t> hierarchyVersion{1};
std::atomic<std::uint64_t> transformEpoch{1};
}  // namespace

std::uint64_t HierarchyVersion() { return hierarchyVersion.load(std::memory_order_relaxed); }
// Parents, activity and canvases on nodes all play into world matrices and sizes.
void MarkHierarchyChanged() {
    hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
    transformEpoch.fetch_add(1, std::memory_order_relaxed);
}
std::uint64_t TransformEpoch() { return transformEpoch.load(std::memory_order_relaxed); }
void MarkTransformChanged() { transformEpoch.fetch_add(1, std::memory_order_relaxed); }

// ---------------------------------------------------------------- Component

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    MarkHierarchyChanged();
    // On an inactive node the flag is enough: UpdateActiveInHierarchy calls EnableComponent later,
    // which checks it.
    if (_node == nullptr || !_node->ActiveInHierarchy()) return;
    if (enabled) {
        Node::EnableComponent(*this);
    } else {
        Node::DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyPending && _node != nullptr && _node->ActiveInHierarchy() && !_node->IsDestroyed();
}

void Component::Destroy() {
    if (_destroyPending) return;
    // Only a mark. The component stays in its node's list, so code walking that list meanwhile
    // keeps valid pointers, and IsActiveAndEnabled turns false at once.
    _destroyPending = true;
    MarkHierarchyChanged();
    if (_node != nullptr && _node->GetScene() != nullptr) _node->GetScene()->Manager().RequestFlush();
}

bool Component::IsDestroyed() const { return _destroyPending || (_node != nullptr && _node->IsDestroyed()); }

// ---------------------------------------------------------------- NodeRef

NodeRef::NodeRef(Node* node) : _node(node) {
    if (node != nullptr) _life = node->Life();
}

Node* NodeRef::Live() const {
    Node* n = Get();
    return n != nullptr && !n->IsDestroyed() ? n : nullptr;
}

// ---------------------------------------------------------------- Node

Node::Node(std::string name, bool isRect) : _name(std::move(name)), _isRect(isRect) {}

Node::~Node() {
    MarkHierarchyChanged();
    // Hooks must run while the components and children still exist. Children are then freed before
    // this node's own components.
    if (!_hooksDone) RunDestroyHooks();
    _children.clear();
    _components.clear();
}

void Node::EnableComponent(Component& c) {
    if (c._live || !c._enabled || c._destroyPending) return;
    // Set before the hook, so an OnEnable that disables its own component finds it live and gets
    // the matching OnDisable. DisableComponent clears it first for the same reason.
    c._live = true;
    c.OnEnable();
}

void Node::DisableComponent(Component& c) {
    if (!c._live) return;
    c._live = false;
    c.OnDisable();
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._node = this;
    // The cast needs the finished object, which is why the kind is added here and not in the
    // Component constructor.
    if (dynamic_cast<ILayoutController*>(&c) != nullptr) c._kinds |= KIND_LAYOUT_CONTROLLER;
    _kindMask |= c._kinds;
    _components.push_back(std::move(component));
    MarkHierarchyChanged();
    // The component is already in the list and knows its node, so OnAwake can call GetNode and
    // look up its siblings. If the hook itself led to enabling, the EnableComponent below does
    // nothing because _live is set.
    c.OnAwake();
    if (_activeInHierarchy && !_destroyPending) EnableComponent(c);
}

void Node::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    MarkHierarchyChanged();
    // Without a parent only a scene root counts as active, so a tree built or held outside a scene
    // stays inactive and gets no OnEnable until it is added.
    const bool parentActive = _parent != nullptr ? _parent->_activeInHierarchy : IsSceneRoot();
    UpdateActiveInHierarchy(parentActive);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = _active && parentActive;
    // Children depend on this result alone, so an unchanged value ends the walk here. A child
    // switched off by itself likewise stays off when its parent is activated.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    MarkHierarchyChanged();
    // By index: hooks may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (now) {
            EnableComponent(*_components[i]);
        } else {
            DisableComponent(*_components[i]);
        }
        if (_activeInHierarchy != now) return;  // a hook flipped us back; that call finished the work
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy(now);
}

std::uint32_t Node::SubtreeKinds() const {
    const std::uint64_t version = HierarchyVersion();
    // The stamp covers the whole subtree: adding a component or moving a node anywhere bumps the
    // version and makes each node gather again on its next request.
    if (_subtreeVersion == version) return _subtreeKinds;
    std::uint32_t kinds = _kindMask;
    for (const auto& child : _children) kinds |= child->SubtreeKinds();
    _subtreeKinds = kinds;
    _subtreeVersion = version;
    return kinds;
}

void Node::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    child->_parent = this;
    MarkHierarchyChanged();
    // The default of -1, any other negative index and any index past the end append.
    if (index < 0 || static_cast<std::size_t>(index) >= _children.size()) {
        _children.push_back(std::move(child));
    } else {
        _children.insert(_children.begin() + index, std::move(child));
    }
    // The scene is set before activation, so OnEnable hooks in the new subtree already see it
    // through GetScene.
    ref.SetSceneRecursive(_scene);
    // A node destroyed outside a scene had no manager to ask for a flush, so the request is made
    // up for here.
    if (_scene != nullptr && ref._destroyPending) _scene->Manager().RequestFlush();
    ref.UpdateActiveInHierarchy(_activeInHierarchy);
    return ref;
}

Node& Node::CreateChild(std::string name, bool isRect) { return AddChild(std::make_unique<Node>(std::move(name), isRect)); }

std::unique_ptr<Node> Node::Detach() {
    if (_parent == nullptr) return nullptr;
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Ownership leaves the slot before the erase. Erasing a filled slot would free this node in
    // the middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    MarkHierarchyChanged();
    SetSceneRecursive(nullptr);
    // Runs after the parent and scene are cleared, so OnDisable hooks of a detached node see
    // neither.
    UpdateActiveInHierarchy(false);
    return self;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        if (p == ancestor) return true;
    }
    return false;
}

bool Node::SetParent(Node* parent, bool worldPositionStays) {
    // Moving a node below itself or a descendant would form a cycle that owns itself, so it is
    // refused before anything changes.
    if (parent == nullptr || _parent == nullptr || parent == this || parent->IsChildOf(this)) return false;
    if (_destroyPending || parent->_destroyPending) return false;
    if (parent == _parent) return true;
    // Read while the old ancestors are still attached, since the world position depends on them.
    // The move goes through Detach and AddChild, so an active subtree gets OnDisable and then
    // OnEnable.
    const Vec3 world = Position();
    auto self = Detach();
    Node& placed = parent->AddChild(std::move(self));
    if (worldPositionStays) placed.SetPosition(world);
    return true;
}

int Node::SiblingIndex() const {
    if (_parent == nullptr) return 0;
    const auto& s = _parent->_children;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    auto& s = _parent->_children;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    MarkHierarchyChanged();
    auto self = std::move(s[static_cast<std::size_t>(from)]);
    // The target is the final index, counted after removal: moving A in A B C D to 2 leaves B C D,
    // and inserting at 2 gives B C A D.
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

// The oversized index is clamped to the last slot by SetSiblingIndex.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B/" finds the same node as "A/B".
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            // The first live child of that name wins, inactive ones included. The search doesn't
            // go back to try a later sibling of the same name when a deeper part is missing.
            if (!child->_destroyPending && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string path = _name;
    for (const Node* p = _parent; p != nullptr && !p->IsSceneRoot(); p = p->_parent) path = p->_name + "/" + path;
    return path;
}

void Node::MarkDestroyed() {
    _destroyPending = true;
    MarkHierarchyChanged();
    // Marking the whole subtree lets IsDestroyed answer from one flag without walking up the
    // parents.
    for (auto& child : _children) child->MarkDestroyed();
}

void Node::Destroy() {
    if (_destroyPending || IsSceneRoot()) return;
    MarkDestroyed();
    if (_scene != nullptr) _scene->Manager().RequestFlush();
}

void Node::RunDestroyHooks() {
    if (_hooksDone) return;
    // Set first, so a hook that leads back here, or the destructor later, doesn't run the hooks
    // again.
    _hooksDone = true;
    for (std::size_t i = 0; i < _components.size(); ++i) DisableComponent(*_components[i]);
    // The children finish all their hooks between this node's OnDisable and OnDestroy calls, so
    // their OnDestroy runs before that of the parent's components.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroyHooks();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (!c._destroyed) {
            c._destroyed = true;
            c.OnDestroy();
        }
    }
}

// ---------------------------------------------------------------- transform

void Node::NoteRootCanvases() const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (n->_canvas != nullptr) n->_canvas->NoteRootPlacement();
    }
}

Vec2 Node::ParentSize() const {
    if (_parent == nullptr || !_parent->_isRect) return {};
    NoteRootCanvases();
    return _parent->KeptSize();
}

Vec2 Node::Size() const {
    NoteRootCanvases();
    return KeptSize();
}

Vec2 Node::KeptSize() const {
    // A canvas that drives its node decides the size itself, ahead of both the rect fields and the
    // kept value.
    if (_canvas != nullptr && _canvas->DrivesRoot()) return _canvas->RootSize();
    if (!_isRect) return {};
    // Read before working it out: a change meanwhile leaves the kept size stale, not wrong.
    const std::uint64_t epoch = TransformEpoch();
    if (_sizeEpoch == epoch) return _size;
    const Vec2 parent = _parent != nullptr && _parent->_isRect ? _parent->KeptSize() : Vec2{};
    // The anchors take a share of the parent and the delta is added: anchors 0 to 1 in a parent
    // 800 wide with a delta of -20 give 780. With equal anchors the delta is the size.
    _size = (_anchorMax - _anchorMin) * parent + _sizeDelta;
    _sizeEpoch = epoch;
    return _size;
}

RectF Node::LocalRect() const {
    const Vec2 size = Size();
    return {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
}

Vec2 Node::LocalRectPosition(Vec2 parentSize, Vec2 parentPivot, bool parentIsRect) const {
    if (!parentIsRect) return _anchoredPosition;
    const Vec2 parentMin{-parentPivot.X * parentSize.X, -parentPivot.Y * parentSize.Y};
    // The pivot picks the reference point between the anchors. For a parent 200 wide with pivot
    // 0.5, anchors 0.25 to 0.75, own pivot 0 and anchored x 10: parentMin is -100, anchor is 0.25,
    // and the result is -100 + 50 + 10 = -40.
    const Vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentMin + parentSize * anchor + _anchoredPosition;
}

Vec3 Node::LocalPosition() const {
    if (!_isRect) return _position;
    const bool parentIsRect = _parent != nullptr && _parent->_isRect;
    const Vec2 p = LocalRectPosition(parentIsRect ? _parent->Size() : Vec2{}, parentIsRect ? _parent->_pivot : Vec2{},
                                     parentIsRect);
    return {p.X, p.Y, _position.Z};
}

void Node::SetLocalPosition(Vec3 position) {
    // Bumping before the write works because nothing below refills this node's own kept values:
    // LocalPosition reads the parent's size. A read of this node's Size or WorldMatrix put in
    // between would keep the old state under the new epoch.
    MarkTransformChanged();
    if (!_isRect) {
        _position = position;
        return;
    }
    const Vec3 now = LocalPosition();
    // Moves by the difference and leaves the anchors alone: from local x 30 to 50, an anchored x
    // of 10 becomes 30.
    _anchoredPosition = _anchoredPosition + (position.XY() - now.XY());
    _position.Z = position.Z;
}

Affine2D Node::LocalMatrix() const {
    const Vec3 p = LocalPosition();
    return Affine2D::Trs(p.XY(), _rotation, {_scale.X, _scale.Y});
}

Affine2D Node::KeptLocalMatrix() const {
    if (!_isRect) return Affine2D::Trs(_position.XY(), _rotation, {_scale.X, _scale.Y});
    const bool parentIsRect = _parent != nullptr && _parent->_isRect;
    // Uses KeptSize rather than Size because WorldMatrix has already asked the canvases once.
    // Asking again at each level would repeat the walk up the ancestors.
    const Vec2 p = LocalRectPosition(parentIsRect ? _parent->KeptSize() : Vec2{}, parentIsRect ? _parent->_pivot : Vec2{},
                                     parentIsRect);
    return Affine2D::Trs(p, _rotation, {_scale.X, _scale.Y});
}

Affine2D Node::WorldMatrix() const {
    NoteRootCanvases();
    return KeptWorldMatrix();
}

const Affine2D& Node::KeptWorldMatrix() const {
    const std::uint64_t epoch = TransformEpoch();
    if (_worldEpoch == epoch) return _world;
    if (_canvas != nullptr && _canvas->DrivesRoot()) {
        // The canvas placement replaces both the parent's matrix and this node's own position,
        // rotation and scale.
        _world = _canvas->RootWorldMatrix();
    } else {
        const Affine2D local = KeptLocalMatrix();
        _world = _parent != nullptr ? _parent->KeptWorldMatrix() * local : local;
    }
    _worldEpoch = epoch;
    return _world;
}

Vec3 Node::Position() const {
    const Affine2D m = WorldMatrix();
    float z = 0.0F;
    // Depth is a plain sum up the tree; rotation and scale don't affect it.
    for (const Node* n = this; n != nullptr; n = n->_parent) z += n->_position.Z;
    return {m.Tx, m.Ty, z};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local = world.XY();
    float parentZ = 0.0F;
    if (_parent != nullptr) {
        // Takes the world point into the parent's space: with the parent at x 100 and scale 2,
        // world 140 becomes local 20. A parent scaled to 0 has no inverse, and the local point
        // becomes (0, 0).
        local = _parent->WorldMatrix().Inverse().Apply(local);
        parentZ = _parent->Position().Z;
    }
    SetLocalPosition({local.X, local.Y, world.Z - parentZ});
}

Vec2 Node::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
Vec2 Node::OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vec2{1.0F, 1.0F} - _pivot); }

void Node::SetOffsetMin(Vec2 v) {
    MarkTransformChanged();
    const Vec2 offset = v - OffsetMin();
    _sizeDelta = _sizeDelta - offset;
    // Shifting by the part beyond the pivot keeps OffsetMax in place. Raising the minimum from -40
    // to -20 in that example makes the delta 80 and the anchored x 20, and the maximum stays 60.
    _anchoredPosition = _anchoredPosition + offset * (Vec2{1.0F, 1.0F} - _pivot);
}

void Node::SetOffsetMax(Vec2 v) {
    MarkTransformChanged();
    const Vec2 offset = v - OffsetMax();
    _sizeDelta = _sizeDelta + offset;
    // Here the pivot itself is the weight, which holds OffsetMin: a maximum of 80 gives delta 120
    // and anchored x 20, so the minimum stays -40.
    _anchoredPosition = _anchoredPosition + offset * _pivot;
}

void Node::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parent = ParentSize();
    MarkTransformChanged();
    if (axis == 0) {
        // Solves the size formula in KeptSize for the delta: a size of 250 in a parent 400 wide
        // with anchors 0 to 0.5 needs 250 - 200 = 50. The anchored position is kept, so the rect
        // grows around its pivot.
        _sizeDelta.X = size - parent.X * (_anchorMax.X - _anchorMin.X);
    } else {
        _sizeDelta.Y = size - parent.Y * (_anchorMax.Y - _anchorMin.Y);
    }
}

void Node::GetWorldCorners(Vec2 (&corners)[4]) const {
    const RectF r = LocalRect();
    const Affine2D m = WorldMatrix();
    corners[0] = m.Apply({r.X, r.Y});
    corners[1] = m.Apply({r.X, r.YMax()});
    corners[2] = m.Apply({r.XMax(), r.YMax()});
    corners[3] = m.Apply({r.XMax(), r.Y});
}

// A rotated rect reports a larger box than its own size: a 100 by 100 square turned 45 degrees
// gives about 141 on each side.
RectF Node::WorldRect() const { return WorldMatrix().Bounds(LocalRect()); }

}  // namespace Engine::Scene
