#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Task.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenManager.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

enum class AnimationSource { None = 0, Ease = 1, Curve = 2 };

// Moves, scales and rotates its object from a start to an end pose with one
// tween sequence; set up in templates. The sequence belongs to this
// component: it ends without callbacks when the component or its object is
// destroyed, so nothing is ever written into a freed node.
class AToBTool : public Engine::Scene::Component {
public:
    explicit AToBTool(std::shared_ptr<Engine::Tween::TweenManager> tweens) : _tweens(std::move(tweens)) {}

    bool _playOnActivate = false;
    float _animationTime = 2.0F;
    float _delay = 0.0F;
    bool _isPositionAnimated = false;
    Engine::Scene::NodeRef _startPosition;
    Engine::Scene::NodeRef _endPosition;
    AnimationSource _positionMultiplicativeSource = AnimationSource::None;
    Engine::Tween::Ease _xPositionEase = Engine::Tween::DEFAULT_EASE;
    Engine::Tween::Ease _yPositionEase = Engine::Tween::DEFAULT_EASE;
    Engine::Tween::AnimationCurve _xPositionCurve;
    Engine::Tween::AnimationCurve _yPositionCurve;
    bool _useAdditive = false;
    Engine::Tween::AnimationCurve _additiveXAnimation = Engine::Tween::AnimationCurve::Linear(0.0F, 0.0F, 0.0F, 0.0F);
    Engine::Tween::AnimationCurve _additiveYAnimation = Engine::Tween::AnimationCurve::Linear(0.0F, 0.0F, 0.0F, 0.0F);
    bool _isScaleAnimated = false;
    AnimationSource _scaleAnimationSource = AnimationSource::None;
    Engine::Tween::Vector2 _scaleStartValue{0.0F, 0.0F};
    Engine::Tween::Vector2 _scaleEndValue{0.0F, 0.0F};
    Engine::Tween::Ease _scaleEase = Engine::Tween::DEFAULT_EASE;
    Engine::Tween::AnimationCurve _scaleCurve;
    bool _isRotationAnimated = false;
    AnimationSource _rotationAnimationSource = AnimationSource::None;
    Engine::Tween::Vector3 _rotationStartValue{};
    Engine::Tween::Vector3 _rotationEndValue{};
    Engine::Tween::Ease _rotationEase = Engine::Tween::DEFAULT_EASE;
    Engine::Tween::AnimationCurve _rotationCurve;

    std::function<void()> OnMoveStarted;
    std::function<void()> OnMoveComplete;
    // Raised after OnMoveComplete.
    Engine::Reactive::Event<>& OnAnimationComplete() { return _onAnimationComplete; }

    // Ends true when the sequence completes, false when it is stopped first or nothing plays.
    Engine::Tasks::Task<bool> Play();
    void Reset();
    void ResetPosition();
    void ResetScale();
    void ResetRotation();
    void HandleSequenceReset();
    void MoveStarted();
    void MoveComplete();

    const Engine::Tween::Sequence& Sequence() const { return _tweenSequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    template <typename T>
    void ApplyEase(T& tween, AnimationSource source, Engine::Tween::Ease ease,
                   const Engine::Tween::AnimationCurve& curve) const;

    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Reactive::Event<> _onAnimationComplete;
    Engine::Tween::Sequence _tweenSequence;
    std::optional<Engine::Scene::Vec3> _originalPosition;
    std::optional<Engine::Scene::Vec3> _originalScale;
    std::optional<float> _originalRotation;
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
