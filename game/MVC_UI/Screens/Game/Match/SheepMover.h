#pragma once

#include <memory>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"

namespace Engine::Scene {
class SpriteRenderer;
}

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// Makes a found sheep run off its tile to the left in an arc, squeezing and
// then stretching, and removes it at the end. A sheep runs at most once.
// The arc is flattened (and the run shortened) when the sheep stands close
// below the top panel, so it never leaves the screen upwards. Main thread only.
class SheepMover : public Engine::Scene::Component {
public:
    static constexpr float _referenceResolutionX = 1080.0F;
    static constexpr float _referenceResolutionY = 1920.0F;
    static constexpr float _curveTransformToRecttransformMultiplier = 950.0F;
    static constexpr float _topPanelPosition = 600.0F;
    // World units the sheep runs to the left.
    static constexpr float RUN_DISTANCE = 15.0F;
    static constexpr int LAYER_UP_ORDER = 500;

    float _animationTime = 1.0F;
    float _moveDelay = 0.0F;
    Engine::Tween::AnimationCurve _additiveYAnimation = Engine::Tween::AnimationCurve::Constant(0.0F);
    float squeezeScale = 0.8F;
    float squeezeScaleTime = 0.2F;
    float enhancementScale = 2.0F;
    float enhancementScaleTime = 0.5F;
    // Only z turns a sheep on screen.
    Engine::Scene::Vec3 _rotationValue{};
    float _rotationDelay = 0.0F;
    // Raised to LAYER_UP_ORDER when the run starts; empty: every sprite of the sheep.
    std::vector<Engine::Scene::ComponentRef<Engine::Scene::SpriteRenderer>> _layerUpList;
    // The run's sound.
    Engine::Reactive::Event<> PlayUISound;

    void Construct(std::shared_ptr<Engine::Tween::TweenManager> tweens) { _tweens = std::move(tweens); }
    void Play();

    bool HasPlayed() const { return _played; }
    float YPosEvaluationMultiplier() const { return _yPosEvaluationMultiplier; }
    Engine::Scene::Vec3 TargetPos() const { return _targetPos; }
    const Engine::Tween::Sequence& Sequence() const { return _tweenSequence; }

    // The arc's scale for a sheep at screenY (pixels, y up) on a screen of screenSize:
    // (multiplier, time factor). Public for its table of cases.
    static std::pair<float, float> ArcScaling(Engine::Scene::Vec2 screenSize, float screenY);

protected:
    void OnDisable() override;

private:
    void Finish();

    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Scene::Vec3 _targetPos{};
    Engine::Tween::Sequence _tweenSequence;
    float _yPosEvaluationMultiplier = 1.0F;
    bool _played = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
