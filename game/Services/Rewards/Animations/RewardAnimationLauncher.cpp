/*
 * Picks the animation that matches a reward's class and completes when it has played, so the
 * reward service can wait for it. Construct hands the service a small registration object that
 * forwards to this component, and OnDestroy withdraws it. SetRewardAnimations supplies the
 * candidates, and a reward without one gets a plain pause instead.
 */
#include "game/Services/Rewards/Animations/RewardAnimationLauncher.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Rewards/RewardRegistry.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// Stands between the service and the component so that the service needs no ownership of a scene
// object. Once the launcher is gone, a call finishes at once instead of reaching a dead component.
class RewardAnimationLauncher::Registration final : public IRewardAnimationLauncher {
public:
    explicit Registration(RewardAnimationLauncher* launcher) : _launcher(launcher) {}
    Engine::Tasks::Task<void> PerformAnimation(std::shared_ptr<RewardTypes::IReward> reward) override {
        if (auto* launcher = _launcher.Get()) return launcher->PerformAnimation(std::move(reward));
        return Engine::Tasks::CompletedTask();
    }

private:
    Engine::Scene::ComponentRef<RewardAnimationLauncher> _launcher;
};

void RewardAnimationLauncher::Construct(std::shared_ptr<IRewardService> rewardService) {
    _rewardService = std::move(rewardService);
    _registration = std::make_shared<Registration>(this);
    // The service keeps only a weak hold, so _registration must stay a member; as a local it would
    // vanish when Construct returns.
    if (_rewardService) _rewardService->SetAnimationLauncher(_registration);
    _cancellationTokenSource = std::make_shared<Engine::Tasks::CancellationTokenSource>();
}

// Replaces the whole list. Its order matters, since the first animation that matches wins.
void RewardAnimationLauncher::SetRewardAnimations(const std::vector<RewardAnimationBase*>& animations) {
    _rewardAnimations.clear();
    for (auto* animation : animations) _rewardAnimations.emplace_back(animation);
}

void RewardAnimationLauncher::OnDestroy() {
    // Otherwise the service would wait on a launcher that is gone.
    if (_rewardService) _rewardService->SetAnimationLauncher(nullptr);
    _registration.reset();
    // Cancels a default pause still in progress; matched animations have their own source.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

Engine::Tasks::Task<void> RewardAnimationLauncher::PerformAnimation(std::shared_ptr<RewardTypes::IReward> reward) {
    std::string rewardType;
    const std::type_info* rewardClass = nullptr;
    if (reward) {
        const RewardTypes::IReward& value = *reward;
        // Applied to a reference, typeid gives the reward's actual class and not the interface.
        rewardClass = &typeid(value);
        rewardType = RewardRegistry::FullNameOf(value).value_or(rewardClass->name());
    }
    DebugManager::WriteLog("Perform animation for reward type = " + rewardType);

    RewardAnimationBase* rewardAnimation = nullptr;
    if (rewardClass != nullptr) {
        for (const auto& candidate : _rewardAnimations) {
            auto* animation = candidate.Get();
            // The comparison is exact, so a class derived from the one an animation names does not
            // match it. Destroyed entries stay in the list and are passed over here.
            if (animation != nullptr && !animation->IsDestroyed() &&
                animation->GetAnimationType() == std::type_index(*rewardClass)) {
                rewardAnimation = animation;
                break;
            }
        }
    }
    DebugManager::WriteLog("rewardAnimation = " +
                           (rewardAnimation != nullptr ? rewardAnimation->GetNode().Path() : std::string()));

    if (rewardAnimation != nullptr) {
        auto play = rewardAnimation->PlayAnimation(std::move(reward));
        co_await std::move(play);
    } else {
        // Also reached for a null reward: the pause of 1000 milliseconds keeps the sequence's pace
        // although nothing is shown.
        auto wait = Engine::Tasks::Delay(_defaultAnimationMillisecondsDelay, _cancellationTokenSource
                                                                                 ? _cancellationTokenSource->Token()
                                                                                 : Engine::Tasks::CancellationToken{});
        co_await std::move(wait);
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
