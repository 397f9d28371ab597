#pragma once

#include "engine/Scene/Node.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI {

// Tweens on node and graphic properties. Each tween is linked to the life of
// what it writes, so a destroyed node or graphic ends its tweens without a
// write or a callback, and is its tween target (kill by target with &node or
// &graphic). "From" overloads start from the given value; the others from
// the value the property has when the tween starts.
namespace NodeTweens {

using Tween::TweenManager;
using Tween::Vector2;
using Tween::Vector3;

// A 2D node turns about z only: the world rotation is the sum of the local
// rotations up to the root.
float WorldRotation(const Scene::Node& node);
void SetWorldRotation(Scene::Node& node, float degrees);

Tween::Tween Move(TweenManager& tweens, Scene::Node& node, Vector3 to, float duration);
Tween::Tween MoveX(TweenManager& tweens, Scene::Node& node, float to, float duration);
Tween::Tween MoveY(TweenManager& tweens, Scene::Node& node, float to, float duration);
// applyNow writes `from` at once rather than when the tween starts.
Tween::Tween MoveX(TweenManager& tweens, Scene::Node& node, float from, float to, float duration, bool applyNow);
Tween::Tween MoveY(TweenManager& tweens, Scene::Node& node, float from, float to, float duration, bool applyNow);
Tween::Tween LocalMove(TweenManager& tweens, Scene::Node& node, Vector3 to, float duration);
Tween::Tween LocalMoveX(TweenManager& tweens, Scene::Node& node, float to, float duration);
Tween::Tween LocalMoveY(TweenManager& tweens, Scene::Node& node, float to, float duration);
Tween::Tween AnchorPos(TweenManager& tweens, Scene::Node& node, Vector2 to, float duration);
Tween::Tween AnchorPosX(TweenManager& tweens, Scene::Node& node, float to, float duration);
Tween::Tween AnchorPosY(TweenManager& tweens, Scene::Node& node, float to, float duration);
// The whole vector is written, z too; drawing ignores z.
Tween::Tween Scale(TweenManager& tweens, Scene::Node& node, Vector3 to, float duration);
Tween::Tween Scale(TweenManager& tweens, Scene::Node& node, Vector3 from, Vector3 to, float duration);
// Euler degrees in world space, each axis the short way; only z turns the node.
Tween::Tween Rotate(TweenManager& tweens, Scene::Node& node, Vector3 to, float duration);
Tween::Tween Rotate(TweenManager& tweens, Scene::Node& node, Vector3 from, Vector3 to, float duration);
Tween::Tween LocalRotate(TweenManager& tweens, Scene::Node& node, float to, float duration);

Tween::Tween Color(TweenManager& tweens, Graphic& graphic, Render::Color to, float duration);
Tween::Tween Fade(TweenManager& tweens, Graphic& graphic, float alpha, float duration);
Tween::Tween Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration);

}  // namespace NodeTweens
}  // namespace Engine::UI
