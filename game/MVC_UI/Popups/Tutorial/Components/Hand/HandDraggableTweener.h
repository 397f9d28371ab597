#pragma once

#include <memory>
#include <string>

#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/AnimatorComponent.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

// The booster lesson's hand: it moves from its start to the end position again and again.
class HandDraggableTweener : public Engine::Scene::Component {
public:
    static constexpr const char* START_DRAG_TRIGGER = "startDrag";

    explicit HandDraggableTweener(std::shared_ptr<Engine::Tween::TweenManager> tweens) : _tweens(std::move(tweens)) {}

    void StartDragCycle();
    void StopDrag();
    void Restart();
    // World space of the match camera (where the tile views are).
    void SetEndPosition(Engine::Scene::Vec3 world) { _endPosition = world; }
    bool IsDragging() const { return _tweenSequence.IsActive(); }

    // Set by the template.
    Engine::Scene::Vec2 _startPosition{};
    // A node the drag starts over (the booster slot); when found it wins over _startPosition.
    std::string _startAt;
    Engine::Scene::Vec3 _endPosition{};
    Engine::Scene::NodeRef bodyRect;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _handAnimator;
    float _animationDuration = 1.5F;
    float _moveDelay = 0.3F;
    float _animationRepeatDelay = 2.0F;
    bool _isContinued = true;

protected:
    void OnDisable() override { StopDrag(); }
    void OnDestroy() override { StopDrag(); }

private:
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Tween::Sequence _tweenSequence;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
