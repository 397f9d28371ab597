/*
 * Builds tweens whose getters and setters capture a raw pointer to a node, graphic or canvas
 * group, and ties each tween to the life of that object before handing it back. One-axis position
 * tweens go through AxisTo and AxisFromTo, which take the node's accessors as member pointers, so
 * world and local positions share one implementation. Rotations travel through the tween manager
 * as a Vector3 of which only z reaches the node. Nothing is kept here between calls; the node's
 * current values are read back through the getters.
 */
#include "engine/UI/NodeTweens.h"

namespace Engine::UI::NodeTweens {
namespace {

using Scene::Node;

// Setters hold raw pointers: the link stops every write once the owner is freed.
Tween::Tween OnNode(Tween::Tween tween, Node& node) {
    tween.SetLink(node.Life()).SetTarget(&node);
    return tween;
}

// Links to the component's own life rather than its node's, because the setters write through the
// component pointer.
Tween::Tween OnComponent(Tween::Tween tween, Scene::Component& component) {
    tween.SetLink(component.Life()).SetTarget(&component);
    return tween;
}

// The tween and scene vectors are separate types. z is carried both ways so that a tween on x and
// y does not flatten the node's depth.
Vector3 ToTween(Scene::Vec3 v) { return {v.X, v.Y, v.Z}; }
Scene::Vec3 ToScene(const Vector3& v) { return {v.X, v.Y, v.Z}; }

// One coordinate of a position: the setter reads the others at every step, so
// two tweens on x and y of one node never undo each other.
using Getter = Scene::Vec3 (Node::*)() const;
using Setter = void (Node::*)(Scene::Vec3);

// Axis 0 is x and every other value reads y; z has no one-axis tween.
auto AxisGetter(Node* n, Getter get, int axis) {
    return [n, get, axis] { return axis == 0 ? (n->*get)().X : (n->*get)().Y; };
}
// Reads, changes one coordinate and writes back: with the node at (3, 7, 1), axis 0 and value 5,
// the setter stores (5, 7, 1).
auto AxisSetter(Node* n, Getter get, Setter set, int axis) {
    return [n, get, set, axis](float value) {
        auto p = (n->*get)();
        (axis == 0 ? p.X : p.Y) = value;
        (n->*set)(p);
    };
}

Tween::Tween AxisTo(TweenManager& tweens, Node& node, Getter get, Setter set, int axis, float to, float duration) {
    return OnNode(tweens.To(AxisGetter(&node, get, axis), AxisSetter(&node, get, set, axis), to, duration), node);
}
// Needs no start getter because the start is given; the position getter is still used inside the
// setter for the other coordinates.
Tween::Tween AxisFromTo(TweenManager& tweens, Node& node, Getter get, Setter set, int axis, float from, float to,
                        float duration, bool applyNow) {
    return OnNode(tweens.FromTo(AxisSetter(&node, get, set, axis), from, to, duration, applyNow), node);
}

}  // namespace

// The scene root ends the walk and its own rotation is not added. A node at 30 under a parent at
// 45 gives 75. The sum is not wrapped, so 200 under 200 gives 400.
float WorldRotation(const Node& node) {
    float degrees = 0.0F;
    for (const Node* n = &node; n != nullptr && !n->IsSceneRoot(); n = n->Parent()) degrees += n->LocalRotation();
    return degrees;
}

// Takes the ancestors' share off: 75 under a parent whose world rotation is 45 stores 30 locally.
// Without a parent the angle is stored as it is. The ancestors are read at each call, so a tween
// through here follows a world angle even while a parent turns.
void SetWorldRotation(Node& node, float degrees) {
    const Node* parent = node.Parent();
    node.SetLocalRotation(degrees - (parent != nullptr ? WorldRotation(*parent) : 0.0F));
}

// Writes x, y and z at every step, so it competes with a MoveX or MoveY running on the same node.
Tween::Tween Move(TweenManager& tweens, Node& node, Vector3 to, float duration) {
    Node* n = &node;
    return OnNode(tweens.To([n] { return ToTween(n->Position()); },
                            [n](const Vector3& v) { n->SetPosition(ToScene(v)); }, to, duration),
                  node);
}

Tween::Tween MoveX(TweenManager& tweens, Node& node, float to, float duration) {
    return AxisTo(tweens, node, &Node::Position, &Node::SetPosition, 0, to, duration);
}

Tween::Tween MoveY(TweenManager& tweens, Node& node, float to, float duration) {
    return AxisTo(tweens, node, &Node::Position, &Node::SetPosition, 1, to, duration);
}

Tween::Tween MoveX(TweenManager& tweens, Node& node, float from, float to, float duration, bool applyNow) {
    return AxisFromTo(tweens, node, &Node::Position, &Node::SetPosition, 0, from, to, duration, applyNow);
}

Tween::Tween MoveY(TweenManager& tweens, Node& node, float from, float to, float duration, bool applyNow) {
    return AxisFromTo(tweens, node, &Node::Position, &Node::SetPosition, 1, from, to, duration, applyNow);
}

// Works in the parent's space, so the node still travels along when its parent moves during the
// tween.
Tween::Tween LocalMove(TweenManager& tweens, Node& node, Vector3 to, float duration) {
    Node* n = &node;
    return OnNode(tweens.To([n] { return ToTween(n->LocalPosition()); },
                            [n](const Vector3& v) { n->SetLocalPosition(ToScene(v)); }, to, duration),
                  node);
}

Tween::Tween LocalMoveX(TweenManager& tweens, Node& node, float to, float duration) {
    return AxisTo(tweens, node, &Node::LocalPosition, &Node::SetLocalPosition, 0, to, duration);
}

Tween::Tween LocalMoveY(TweenManager& tweens, Node& node, float to, float duration) {
    return AxisTo(tweens, node, &Node::LocalPosition, &Node::SetLocalPosition, 1, to, duration);
}

// Writes both coordinates at every step; use the one-axis versions below when x and y need
// separate tweens.
Tween::Tween AnchorPos(TweenManager& tweens, Node& node, Vector2 to, float duration) {
    Node* n = &node;
    return OnNode(tweens.To([n] { return Vector2{n->AnchoredPosition().X, n->AnchoredPosition().Y}; },
                            [n](const Vector2& v) { n->SetAnchoredPosition({v.X, v.Y}); }, to, duration),
                  node);
}

// The setter fetches y at each step instead of capturing it once, so a simultaneous AnchorPosY
// keeps its progress.
Tween::Tween AnchorPosX(TweenManager& tweens, Node& node, float to, float duration) {
    Node* n = &node;
    return OnNode(tweens.To([n] { return n->AnchoredPosition().X; },
                            [n](float x) { n->SetAnchoredPosition({x, n->AnchoredPosition().Y}); }, to, duration),
                  node);
}

Tween::Tween AnchorPosY(TweenManager& tweens, Node& node, float to, float duration) {
    Node* n = &node;
    return OnNode(tweens.To([n] { return n->AnchoredPosition().Y; },
                            [n](float y) { n->SetAnchoredPosition({n->AnchoredPosition().X, y}); }, to, duration),
                  node);
}

Tween::Tween Scale(TweenManager& tweens, Node& node, Vector3 to, float duration) {
    Node* n = &node;
    return OnNode(tweens.To([n] { return ToTween(n->LocalScale()); },
                            [n](const Vector3& v) { n->SetLocalScale(ToScene(v)); }, to, duration),
                  node);
}

// Passes no apply-now flag, so the default of FromTo decides when the start scale is first
// written.
Tween::Tween Scale(TweenManager& tweens, Node& node, Vector3 from, Vector3 to, float duration) {
    Node* n = &node;
    return OnNode(tweens.FromTo([n](const Vector3& v) { n->SetLocalScale(ToScene(v)); }, from, to, duration), node);
}

// The x and y angles start at 0 and are interpolated like z, but the setter drops them.
Tween::Tween Rotate(TweenManager& tweens, Node& node, Vector3 to, float duration) {
    Node* n = &node;
    return OnNode(tweens.Rotate([n] { return Vector3{0.0F, 0.0F, WorldRotation(*n)}; },
                                [n](const Vector3& v) { SetWorldRotation(*n, v.Z); }, to, duration),
                  node);
}

Tween::Tween Rotate(TweenManager& tweens, Node& node, Vector3 from, Vector3 to, float duration) {
    Node* n = &node;
    // The getter is read once, when the tween starts: it hands over the start angles.
    return OnNode(tweens.Rotate([from] { return from; }, [n](const Vector3& v) { SetWorldRotation(*n, v.Z); }, to,
                                duration),
                  node);
}

// The single angle is packed as z to use the same rotation path as the world version. No ancestor
// is consulted, so the result turns with the parent.
Tween::Tween LocalRotate(TweenManager& tweens, Node& node, float to, float duration) {
    Node* n = &node;
    return OnNode(tweens.Rotate([n] { return Vector3{0.0F, 0.0F, n->LocalRotation()}; },
                                [n](const Vector3& v) { n->SetLocalRotation(v.Z); }, {0.0F, 0.0F, to}, duration),
                  node);
}

// Alpha is part of the colour written, so this and a Fade on the same graphic would overwrite each
// other's alpha.
Tween::Tween Color(TweenManager& tweens, Graphic& graphic, Render::Color to, float duration) {
    Graphic* g = &graphic;
    return OnComponent(tweens.To([g] { return g->Color; }, [g](const Render::Color& c) { g->Color = c; }, to, duration),
                       graphic);
}

Tween::Tween Fade(TweenManager& tweens, Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return OnComponent(tweens.To([g] { return g->Color.A; }, [g](float a) { g->Color.A = a; }, alpha, duration),
                       graphic);
}

// Changes only the group's own alpha; the colours of the graphics are left as they are.
Tween::Tween Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return OnComponent(tweens.To([g] { return g->Alpha; }, [g](float a) { g->Alpha = a; }, alpha, duration), group);
}

}  // namespace Engine::UI::NodeTweens
