/*
 * Adds boosters to the inventory through the booster service, which has to be set beforehand;
 * without it the apply logs an error and grants nothing.
 */
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void BoosterReward::ApplyRewardToPlayer() {
    if (!_boosterService) {
        DebugManager::WriteError("You forgot to assign booster service SetBoosterService()");
        return;
    }
    // Boosters in a locked slot could never be used.
    if (_boosterService->IsFirstBoosterSlotLocked()) {
        DebugManager::WriteLog("First booster slot is locked - open it");
        _boosterService->TryUnlockNextSlot();
    }
    // Runs whatever TryUnlockNextSlot did, so the boosters are added in either case.
    _boosterService->AddBoosterToInventory(_boosterId, _amount);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
