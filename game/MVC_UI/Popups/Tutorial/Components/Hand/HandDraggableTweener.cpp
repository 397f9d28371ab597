/*
 * Runs the looping drag of the tutorial hand. Each cycle puts the hand at its start, waits, moves
 * it to the end point and, on completion, goes through Restart into the next cycle until StopDrag
 * kills the sequence.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandDraggableTweener.h"

#include "engine/UI/NodeTweens.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/TutorialScreenPoints.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

void HandDraggableTweener::StartDragCycle() {
    Engine::Scene::Node* body = bodyRect.Get();
    if (body == nullptr || !_tweens) return;
    if (auto* animator = _handAnimator.Get(); animator != nullptr && animator->Animator() != nullptr) {
        animator->Animator()->SetTrigger(START_DRAG_TRIGGER);
    }
    // The anchored position is the fallback; a start node that is found overrides it just below.
    body->SetAnchoredPosition(_startPosition);
    if (const Engine::Scene::Node* start = FindSceneNode(GetNode(), _startAt)) {
        PlaceAtScreenPoint(*body, ScreenCentre(*start));
    }
    // The end lies in the match camera's world; the hand moves in its canvas.
    Engine::Scene::Vec3 to = body->Position();
    // Without a main camera the target stays the hand's own position, so the cycle runs without
    // visible movement.
    if (const auto screen = WorldToScreen(GetNode(), _endPosition)) to = CanvasWorldAt(*body, *screen);
    // Two live sequences would both move the same node.
    _tweenSequence.Kill();
    auto sequence = _tweens->CreateSequence();
    // With the default values a cycle lasts 0.3 + 1.5 = 1.8 seconds.
    sequence.AppendInterval(_moveDelay);
    sequence.Append(Engine::UI::NodeTweens::Move(*_tweens, *body, {to.X, to.Y, to.Z}, _animationDuration));
    sequence.OnComplete([this] { Restart(); });
    sequence.SetLink(Life());
    _tweenSequence = sequence;
}

void HandDraggableTweener::StopDrag() {
    _tweenSequence.Kill();
    _tweenSequence = {};
}

void HandDraggableTweener::Restart() {
    if (_isContinued) StartDragCycle();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
