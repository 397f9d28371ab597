/*
 * Builds one tween sequence from the component's settings and plays it on its own node. Play
 * records the current pose, ends an earlier sequence, checks its inputs, inserts the enabled
 * position, scale and rotation tweens side by side, and returns a task for the end. The recorded
 * pose is what the Reset methods restore. Enabling can start a play, while disabling or destroying
 * stops it through the shared sequence handle.
 */
#include "game/CoreUtilities/AToBTool.h"

#include "engine/Log/Log.h"
#include "engine/UI/NodeTweens.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

using Engine::Tween::Tween;
namespace NodeTweens = Engine::UI::NodeTweens;

// None sets Linear outright, so such a tween does not depend on a default ease.
template <typename T>
void AToBTool::ApplyEase(T& tween, AnimationSource source, Engine::Tween::Ease ease,
                         const Engine::Tween::AnimationCurve& curve) const {
    switch (source) {
        case AnimationSource::Curve: tween.SetEase(curve); break;
        case AnimationSource::Ease: tween.SetEase(ease); break;
        case AnimationSource::None: tween.SetEase(Engine::Tween::Ease::Linear); break;
    }
}

Engine::Tasks::Task<bool> AToBTool::Play() {
    Engine::Scene::Node& node = GetNode();
    // Read before a running sequence is ended, so replaying halfway through records the position
    // and scale of that moment for the resets.
    _originalPosition = node.Position();
    _originalScale = node.LocalScale();
    _originalRotation = NodeTweens::WorldRotation(node);

    // A handle whose sequence is gone does nothing, so a later play starts from the pose the object has.
    if (_tweenSequence.IsActive()) _tweenSequence.Kill(true);
    _tweenSequence = {};

    Engine::Scene::Node* start = _startPosition.Get();
    Engine::Scene::Node* end = _endPosition.Get();
    // Both nodes are required even when only scale or rotation is animated, because this check
    // comes before those flags are looked at.
    if (start == nullptr || end == nullptr) {
        Engine::Log::Error("A to B script must have a start and end position");
        return Engine::Tasks::FromResult(false);
    }
    if (!_tweens) {
        Engine::Log::Error("[AToBTool] " + node.Path() + " has no tween manager; nothing plays");
        return Engine::Tasks::FromResult(false);
    }
    Engine::Tween::Sequence sequence = _tweens->CreateSequence();
    sequence.SetLink(Life()).SetTarget(&node);

    if (_isPositionAnimated) {
        // The end points are read once per play; moving the start or end node afterwards does not
        // bend a running animation.
        const auto from = start->Position();
        const auto to = end->Position();
        // Builds the tween for one axis. X and y get separate tweens so that they can use
        // different eases or curves.
        auto axis = [&](bool isX) {
            const float a = isX ? from.X : from.Y;
            const float b = isX ? to.X : to.Y;
            Tween tween;
            if (_useAdditive) {
                // The offset follows the tween's own progress, read from its handle on every step.
                auto handle = std::make_shared<Tween>();
                const Engine::Tween::AnimationCurve curve = isX ? _additiveXAnimation : _additiveYAnimation;
                Engine::Scene::Node* n = &node;
                const float duration = _animationTime;
                tween = _tweens->FromTo(
                    [n, handle, curve, duration, isX](float value) {
                        // With a duration of 2 and 0.5 elapsed, progress is 0.25; if the curve
                        // gives 3 there, a tween value of 10 is written as 13. A zero duration
                        // counts as finished, which avoids the division.
                        const float progress = duration > 0.0F ? handle->Elapsed() / duration : 1.0F;
                        // The position is read afresh on every step and one component replaced, so
                        // the other axis keeps what its own tween wrote.
                        auto p = n->Position();
                        (isX ? p.X : p.Y) = value + curve.Evaluate(progress);
                        n->SetPosition(p);
                    },
                    a, b, _animationTime, true);
                tween.SetLink(node.Life());
                *handle = tween;
            } else {
                tween = isX ? NodeTweens::MoveX(*_tweens, node, a, b, _animationTime, true)
                            : NodeTweens::MoveY(*_tweens, node, a, b, _animationTime, true);
            }
            ApplyEase(tween, _positionMultiplicativeSource, isX ? _xPositionEase : _yPositionEase,
                      isX ? _xPositionCurve : _yPositionCurve);
            // Every tween is inserted at time 0, so position, scale and rotation run together
            // rather than in turn.
            sequence.Insert(0.0F, tween);
        };
        axis(true);
        axis(false);
    }
    if (_isScaleAnimated) {
        Tween tween = NodeTweens::Scale(*_tweens, node, {_scaleStartValue.X, _scaleStartValue.Y, 0.0F},
                                        {_scaleEndValue.X, _scaleEndValue.Y, 0.0F}, _animationTime);
        ApplyEase(tween, _scaleAnimationSource, _scaleEase, _scaleCurve);
        sequence.Insert(0.0F, tween);
    }
    if (_isRotationAnimated) {
        // Taken again after the earlier sequence was ended; this reading replaces the one from the
        // top of Play.
        _originalRotation = NodeTweens::WorldRotation(node);
        Tween tween = NodeTweens::Rotate(*_tweens, node, _rotationStartValue, _rotationEndValue, _animationTime);
        ApplyEase(tween, _rotationAnimationSource, _rotationEase, _rotationCurve);
        sequence.Insert(0.0F, tween);
    }
    // Added after the tweens so the delay goes in front of them all as one shared wait.
    sequence.PrependInterval(_delay);
    // The sequence is linked to this component, so these never run after it is freed.
    sequence.OnStart([this] { MoveStarted(); });
    sequence.OnComplete([this] { MoveComplete(); });
    sequence.Play();
    _tweenSequence = sequence;
    return sequence.AwaitCompletion();
}

// Each part does nothing until a first Play has recorded a pose. A running sequence is not stopped
// here and can overwrite the restored values on its next step.
void AToBTool::Reset() {
    ResetPosition();
    ResetScale();
    ResetRotation();
}

void AToBTool::ResetPosition() {
    if (_originalPosition) GetNode().SetPosition(*_originalPosition);
}

void AToBTool::ResetScale() {
    if (_originalScale) GetNode().SetLocalScale(*_originalScale);
}

void AToBTool::ResetRotation() {
    if (_originalRotation) NodeTweens::SetWorldRotation(GetNode(), *_originalRotation);
}

void AToBTool::HandleSequenceReset() {
    if (_tweenSequence.IsActive()) _tweenSequence.Kill(true);
    _tweenSequence = {};
}

void AToBTool::MoveStarted() {
    if (OnMoveStarted) OnMoveStarted();
}

void AToBTool::MoveComplete() {
    if (OnMoveComplete) OnMoveComplete();
    _onAnimationComplete.Raise();
}

void AToBTool::Stop() {
    // Clearing the handle makes a repeated Stop harmless, as when the component is disabled and
    // then destroyed.
    _tweenSequence.Kill(false);
    _tweenSequence = {};
}

void AToBTool::OnEnable() {
    // The task's result is dropped, and every enable starts a new play from a newly recorded pose.
    if (_playOnActivate) Engine::Tasks::Forget(Play());
}

void AToBTool::OnDisable() { Stop(); }

void AToBTool::OnDestroy() { Stop(); }

}  // namespace QuorvexGames::Ramfold::CoreUtilities
