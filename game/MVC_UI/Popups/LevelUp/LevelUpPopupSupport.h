#pragma once

#include <functional>
#include <memory>

#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Rewards/IRewardService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// The parts of the level-up popups that do not depend on their model and view.
namespace LevelUpPopupSupport {

inline constexpr float PERMISSION_REQUEST_DELAY_SECONDS = 1.5F;

// Non-booster rewards first, then the booster rewards, each group in its given order; null entries dropped.
Services::Rewards::IRewardService::RewardList OrderRewards(const Services::Rewards::IRewardService::RewardList& rewards);

// The booster rewards of the list, in order.
Services::Rewards::IRewardService::RewardList BoosterRewards(const Services::Rewards::IRewardService::RewardList& rewards);

// Fires the permission signal after 1500 ms on the frame loop; a cancelled wait fires nothing.
// Holds its own references, so it may outlive whoever started it.
Engine::Tasks::Task<void> FirePermissionSignalAfterDelay(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                                         Engine::Tasks::CancellationToken token);

// Grants the pending rewards and then runs onGranted. An earlier batch still being granted makes
// the service ignore a call; then the call is repeated every frame until the service takes it, so a
// Collect during another grant is never lost. Ends quietly when the token is cancelled.
Engine::Tasks::Task<void> PerformRewardsWhenFree(std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                                                 std::function<void()> onGranted,
                                                 Engine::Tasks::CancellationToken token);

}  // namespace LevelUpPopupSupport

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
