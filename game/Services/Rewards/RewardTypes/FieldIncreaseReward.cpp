/*
 * Applying this reward only writes a log line; neither the amount nor the profile is touched.
 */
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void FieldIncreaseReward::ApplyRewardToPlayer() { DebugManager::WriteLog("NOT IMPLEMENTED"); }

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
