/*
 * Orders level-up rewards and runs the two waiting steps behind a Collect: the delayed permission
 * signal and the grant that is retried until the service takes it. Both waits treat cancellation
 * as a normal end, so a caller can start them without handling it.
 */
#include "game/MVC_UI/Popups/LevelUp/LevelUpPopupSupport.h"

#include <exception>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Signals/PushNotificationPermissionSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp::LevelUpPopupSupport {

using Engine::Tasks::Task;
using RewardList = Services::Rewards::IRewardService::RewardList;
using Services::Rewards::RewardTypes::BoosterReward;

namespace {
// False for a null pointer as well, since dynamic_cast of null gives null.
bool IsBooster(const Services::Rewards::IRewardService::RewardPtr& reward) {
    return dynamic_cast<const BoosterReward*>(reward.get()) != nullptr;
}
}  // namespace

RewardList OrderRewards(const RewardList& rewards) {
    RewardList ordered;
    RewardList boosters;
    // Two lists keep the order within each group: booster A, reward X, null, booster B becomes X,
    // A, B.
    for (const auto& reward : rewards) {
        if (!reward) continue;
        (IsBooster(reward) ? boosters : ordered).push_back(reward);
    }
    ordered.insert(ordered.end(), boosters.begin(), boosters.end());
    return ordered;
}

RewardList BoosterRewards(const RewardList& rewards) {
    RewardList boosters;
    for (const auto& reward : rewards)
        if (reward && IsBooster(reward)) boosters.push_back(reward);
    return boosters;
}

Task<void> FirePermissionSignalAfterDelay(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                          Engine::Tasks::CancellationToken token) {
    try {
        auto wait = Engine::Tasks::Delay(CoreUtilities::TimeUtils::ToMilliseconds(PERMISSION_REQUEST_DELAY_SECONDS), token);
        co_await std::move(wait);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        co_return;
    }
    if (signalBus) signalBus->Fire(Signals::PushNotificationPermissionSignal{});
}

Task<void> PerformRewardsWhenFree(std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                                  std::function<void()> onGranted, Engine::Tasks::CancellationToken token) {
    if (!rewardService) co_return;
    // Tells a call the service took from one it ignored: the awaited task ends in both cases, but
    // the callback alone sets the flag. It is shared so that the callback holds its own reference.
    const auto granted = std::make_shared<bool>(false);
    try {
        for (;;) {
            auto perform = rewardService->PerformRewards([granted, onGranted] {
                *granted = true;
                if (onGranted) onGranted();
            });
            co_await std::move(perform);
            if (*granted) co_return;
            // Yields a frame so the earlier batch can proceed; retrying at once could spin without
            // letting the frame loop run. The token is passed here and not to PerformRewards, so
            // cancelling ends the wait between attempts.
            auto next = Engine::Tasks::NextFrame(token);
            co_await std::move(next);
        }
    } catch (const Engine::Tasks::OperationCanceledException&) {
        co_return;
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp::LevelUpPopupSupport
