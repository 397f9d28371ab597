/*
 * Writes one log line per reward with its run-time class name and amount, passing over null
 * entries.
 */
#include "game/MVC_UI/Popups/LevelUp/LevelUpRewardLog.h"

#include <string>
#include <typeinfo>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Base/UIBaseSupport.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

void LogRewards(const Services::Rewards::IRewardService::RewardList& rewards) {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        // typeid needs the object itself to find the derived class; given the pointer, it would
        // name the pointer's type.
        const auto& self = *reward;
        DebugManager::WriteLog("Reward is = " + std::string(Detail::ShortClassName(typeid(self))) +
                               " : amount = " + std::to_string(reward->Amount()));
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
