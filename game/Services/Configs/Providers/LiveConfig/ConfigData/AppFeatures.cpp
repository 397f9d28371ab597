/*
 * Reads the feature switches from the first record of the collection and logs the result; later
 * records are ignored.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/AppFeatures.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigAppFeatures.h"

namespace QuorvexGames::Ramfold::Services::Configs {

void AppFeatures::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    const auto records = service.GetConfigurationCollection<Providers::LiveConfig::LiveConfigAppFeatures>();
    // Without a record the switch stays off, nothing is logged and MissingData stays empty.
    if (!records || records->empty()) return;
    _isTutorialActive = records->front()->IsTutorialActive;
    DebugManager::WriteLog(std::string("AppFeatures =>> IsTutorialActive = ") + (_isTutorialActive ? "True" : "False"));
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
