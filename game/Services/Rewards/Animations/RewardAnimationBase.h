#pragma once

#include <memory>
#include <typeindex>

#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Rewards/RewardTypes/IReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// The wait of a reward that has nothing to show.
inline constexpr int DEFAULT_ANIMATION_MILLISECONDS_DELAY = 1000;

// One reward kind's animation over the current screen: shows its object for
// `_duration` seconds. Waits end early (cancelled) when the component is destroyed.
class RewardAnimationBase : public Engine::Scene::Component {
public:
    // The reward class this animation shows.
    virtual std::type_index GetAnimationType() const = 0;
    virtual Engine::Tasks::Task<void> PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward);

    void SetDuration(float seconds) { _duration = seconds; }
    float Duration() const { return _duration; }
    // The object is hidden until an animation plays.
    void SetObjectAnimation(Engine::Scene::Node* node);
    Engine::Scene::Node* ObjectAnimation() const { return _objectAnimation.Get(); }

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void SetObjectActive(bool active) const;
    // Waits in game time, cancelled with the component.
    Engine::Tasks::Task<void> Wait(int milliseconds) const;

    float _duration = 1.0F;
    Engine::Scene::NodeRef _objectAnimation;
    std::shared_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
