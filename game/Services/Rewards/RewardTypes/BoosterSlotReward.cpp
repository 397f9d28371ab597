/*
 * Applies a slot reward with a single unlock request to the booster service; if none was set, it
 * logs an error and opens nothing.
 */
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void BoosterSlotReward::ApplyRewardToPlayer() {
    if (!_boosterService) {
        DebugManager::WriteError("You forgot to assign booster service SetBoosterService()");
        return;
    }
    _boosterService->TryUnlockNextSlot();
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
