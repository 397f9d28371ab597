#pragma once

#include "game/Services/Rewards/IRewardService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// One information line per reward: "Reward is = <class> : amount = <n>".
void LogRewards(const Services::Rewards::IRewardService::RewardList& rewards);

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
