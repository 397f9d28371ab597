#include "game/Services/Rewards/RewardTypes/StarsReward.h"

#include "engine/Tasks/Task.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void StarsReward::ApplyRewardToPlayer() {
    if (!_levelService) {
        DebugManager::WriteError("You forgot to assign level service SetLevelService()");
        return;
    }
    // The level bar animates the stars on its own; the run does not wait for it.
    Engine::Tasks::Forget(_levelService->GainStars(_amount));
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
