#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Scene/Math.h"

namespace Engine::Scene {

class Node;
class Scene;
class Canvas;

// Bumped by every change of what the frame passes walk: parents and child
// order, activity, destruction, components added, enabled or freed, sorting
// of canvases and sprites, scenes loaded or unloaded. Transforms and sizes do
// not bump it. Caches of the hierarchy compare it to know they are stale.
std::uint64_t HierarchyVersion();
void MarkHierarchyChanged();

// Bumped by every change a world matrix or size can depend on: any transform or rect
// setter, any hierarchy change, a root canvas's placement seen to differ. Each node keeps
// its world matrix and size for as long as it stands.
std::uint64_t TransformEpoch();
void MarkTransformChanged();

// What the frame passes look for on a component, set once by its class so
// the draw walk skips nodes without a dynamic_cast per component. Only
// components of KIND_TICK are ticked; every component is asked for pointer
// handlers; layout controllers are recognised when added.
enum ComponentKind : std::uint32_t {
    KIND_NONE = 0,
    KIND_GRAPHIC = 1U << 0,
    KIND_CANVAS_GROUP = 1U << 1,
    KIND_CLIP = 1U << 2,
    KIND_CANVAS = 1U << 3,
    KIND_LAYOUT_CONTROLLER = 1U << 4,
    KIND_SPRITE = 1U << 5,
    KIND_LAYOUT_ELEMENT = 1U << 6,
    KIND_TICK = 1U << 7,  // asks for Tick every frame
};

// A small behaviour owned by a node. Hooks: OnAwake once when added, OnEnable
// and OnDisable as the node becomes active in the hierarchy (and the
// component enabled), Tick every frame while both hold (for classes that ask
// with WantTicks in their constructor), and OnDestroy once before it is freed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *_node; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    std::uint32_t Kinds() const { return _kinds; }
    // A weak token: expires when the component is freed.
    std::weak_ptr<const void> Life() const { return _life; }
    // Destroys this component at the end of the frame.
    void Destroy();
    bool IsDestroyed() const;

protected:
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Tick(float /*deltaTime*/) {}
    virtual void OnDestroy() {}
    void AddKinds(std::uint32_t kinds) { _kinds |= kinds; }
    void WantTicks() { _kinds |= KIND_TICK; }

private:
    friend class Node;
    friend class SceneManager;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _live = false;  // OnEnable ran without a matching OnDisable
    bool _destroyPending = false;
    bool _destroyed = false;
    std::uint32_t _kinds = KIND_NONE;
    std::shared_ptr<const char> _life = std::make_shared<const char>('c');
};

// A weak handle to a node: Get() is null once the node is freed.
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(Node* node);
    Node* Get() const { return _life.expired() ? nullptr : _node; }
    // Null when freed or marked for destruction.
    Node* Live() const;
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.Get() == b.Get(); }

private:
    std::weak_ptr<const void> _life;
    Node* _node = nullptr;
};

// A weak handle to a component.
template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) : _component(component) {  // NOLINT: implicit on purpose
        if (component != nullptr) _life = component->Life();
    }
    T* Get() const { return _life.expired() ? nullptr : _component; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<const void> _life;
    T* _component = nullptr;
};

// One object of the scene graph. It owns its children and its components.
// A node is either a plain transform (position, rotation, scale) or a rect
// transform (anchors, pivot, anchored position, size delta), y up as in a
// canvas. Main thread only.
class Node {
public:
    explicit Node(std::string name = "Node", bool isRect = false);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The template key this tree was built from ("" when built in code).
    const std::string& TemplateKey() const { return _templateKey; }
    void SetTemplateKey(std::string key) { _templateKey = std::move(key); }

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy
    Node* Parent() const { return _parent; }
    Scene* GetScene() const { return _scene; }
    // The scene's hidden root holds the scene's top nodes; it has no parent.
    bool IsSceneRoot() const { return _sceneRootOf != nullptr; }
    std::size_t ChildCount() const { return _children.size(); }
    Node* Child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    // Takes the child in (at index, or last when out of range).
    Node& AddChild(std::unique_ptr<Node> child, int index = -1);
    Node& CreateChild(std::string name, bool isRect = true);
    // Moves this node under another parent (which takes ownership). With
    // worldPositionStays the world position is kept. Refused (false) for a
    // cycle, a destroyed side, or a node without a parent (nobody to take it from).
    bool SetParent(Node* parent, bool worldPositionStays = false);
    // Hands the node out of its parent; null without a parent.
    std::unique_ptr<Node> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Node* ancestor) const;
    // "A/B/C" below this node; empty path is this node.
    Node* Find(std::string_view path) const;
    // Path from the top node of the tree ("Canvas/Panel/Ok").
    std::string Path() const;
    NodeRef Ref() { return NodeRef(this); }
    std::weak_ptr<const void> Life() const { return _life; }

    // --- components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyed) out.push_back(t);
        }
        return out;
    }
    // Depth first, this node first; inactive nodes only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_active) return nullptr;  // relative to the node asked
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_active) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->_parent) {
            if (auto* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    std::uint32_t ComponentKinds() const { return _kindMask; }
    // The kinds on this node and every node below it, kept until the hierarchy changes.
    std::uint32_t SubtreeKinds() const;

    // --- lifetime
    // Marks this node and its subtree; they are freed at the end of the frame
    // (hooks OnDisable and OnDestroy run then). Until then they draw nothing
    // and receive no input.
    void Destroy();
    bool IsDestroyed() const { return _destroyPending; }

    // --- transform (both kinds)
    bool IsRect() const { return _isRect; }
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return _scale; }  // z is kept but plays no part
    void SetLocalScale(Vec3 scale) {
        _scale = scale;
        MarkTransformChanged();
    }
    float LocalRotation() const { return _rotation; }  // degrees about z
    void SetLocalRotation(float degrees) {
        _rotation = degrees;
        MarkTransformChanged();
    }
    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // --- rect transform (plain nodes report a zero rect)
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v) {
        _anchorMin = v;
        MarkTransformChanged();
    }
    void SetAnchorMax(Vec2 v) {
        _anchorMax = v;
        MarkTransformChanged();
    }
    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
        MarkTransformChanged();
    }
    void SetPivot(Vec2 v) {
        _pivot = v;
        MarkTransformChanged();
    }
    void SetAnchoredPosition(Vec2 v) {
        _anchoredPosition = v;
        MarkTransformChanged();
    }
    void SetSizeDelta(Vec2 v) {
        _sizeDelta = v;
        MarkTransformChanged();
    }
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size on one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    Vec2 Size() const;           // the rect's size in its own units
    RectF LocalRect() const;     // in its own space, pivot at the origin
    // Lower-left, upper-left, upper-right, lower-right in world space.
    void GetWorldCorners(Vec2 (&corners)[4]) const;
    RectF WorldRect() const;     // bounds of the world corners
    Vec2 ParentSize() const;
    // The same, given the parent's size and pivot (the frame walks pass them down).
    Vec2 SizeIn(Vec2 parentSize) const {
        return _isRect ? (_anchorMax - _anchorMin) * parentSize + _sizeDelta : Vec2{};
    }
    Affine2D LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot, bool parentIsRect) const {
        const Vec2 p = _isRect ? LocalRectPosition(parentSize, parentPivot, parentIsRect) : _position.XY();
        return Affine2D::Trs(p, _rotation, {_scale.X, _scale.Y});
    }

    // Set by the canvas on its node: the node's world matrix and size come from it.
    Canvas* CanvasOnNode() const { return _canvas; }

private:
    friend class Component;
    friend class SceneManager;
    friend class Scene;
    friend class Canvas;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyed();
    void RunDestroyHooks();
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c);
    Vec2 LocalRectPosition(Vec2 parentSize, Vec2 parentPivot, bool parentIsRect) const;
    // The root canvases above (and on) this node looked at, so a placement of theirs that
    // changed through their settings or the screen moves the epoch before anything is read.
    void NoteRootCanvases() const;
    // The kept world matrix and size, worked out again when the epoch moved.
    const Affine2D& KeptWorldMatrix() const;
    Vec2 KeptSize() const;
    Affine2D KeptLocalMatrix() const;

    std::string _name;
    std::string _templateKey;
    bool _isRect;
    bool _active = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _hooksDone = false;
    Node* _parent = nullptr;
    Scene* _scene = nullptr;
    Scene* _sceneRootOf = nullptr;
    Canvas* _canvas = nullptr;

    Vec3 _position{};  // plain nodes; rect nodes keep only z here
    Vec3 _scale{1.0F, 1.0F, 1.0F};
    float _rotation = 0.0F;
    Vec2 _anchorMin{0.5F, 0.5F};
    Vec2 _anchorMax{0.5F, 0.5F};
    Vec2 _pivot{0.5F, 0.5F};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100.0F, 100.0F};
    mutable Affine2D _world;
    mutable Vec2 _size;
    mutable std::uint64_t _worldEpoch = 0;
    mutable std::uint64_t _sizeEpoch = 0;

    std::uint32_t _kindMask = KIND_NONE;
    mutable std::uint32_t _subtreeKinds = KIND_NONE;
    mutable std::uint64_t _subtreeVersion = 0;
    std::shared_ptr<const char> _life = std::make_shared<const char>('n');
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<Node>> _children;  // last: freed first
};

}  // namespace Engine::Scene
