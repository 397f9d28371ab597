/*
 * Shows a reward's object for a set time and then hides it. OnAwake creates the cancellation
 * source that Wait takes its tokens from, and OnDestroy cancels it.
 */
#include "game/Services/Rewards/Animations/RewardAnimationBase.h"

#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/TimeUtils.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

void RewardAnimationBase::OnAwake() {
    _cancellationTokenSource = std::make_shared<Engine::Tasks::CancellationTokenSource>();
    SetObjectActive(false);
}

void RewardAnimationBase::SetObjectAnimation(Engine::Scene::Node* node) {
    _objectAnimation = Engine::Scene::NodeRef(node);
    // Hides the new object at once, because OnAwake could only hide the one known at that time.
    SetObjectActive(false);
}

void RewardAnimationBase::OnDestroy() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

void RewardAnimationBase::SetObjectActive(bool active) const {
    if (Engine::Scene::Node* node = _objectAnimation.Live()) node->SetActive(active);
}

Engine::Tasks::Task<void> RewardAnimationBase::Wait(int milliseconds) const {
    // Without a source, before OnAwake or after OnDestroy, the empty token leaves the wait
    // uncancellable.
    return Engine::Tasks::Delay(milliseconds,
                                _cancellationTokenSource ? _cancellationTokenSource->Token() : Engine::Tasks::CancellationToken{});
}

Engine::Tasks::Task<void> RewardAnimationBase::PlayAnimation(std::shared_ptr<RewardTypes::IReward> /*reward*/) {
    // Taken before the wait, so that afterwards the coroutine can tell whether the component still
    // exists before touching its members.
    const auto life = Life();
    SetObjectActive(true);
    auto wait = Wait(CoreUtilities::TimeUtils::ToMilliseconds(_duration));
    co_await std::move(wait);
    if (!life.expired()) SetObjectActive(false);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
