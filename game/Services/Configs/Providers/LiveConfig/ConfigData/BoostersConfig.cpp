#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BoostersConfig.h"

#include "game/Services/Configs/Interfaces/BoosterName.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoosters.h"

namespace QuorvexGames::Ramfold::Services::Configs {

void BoostersConfig::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigBoosters;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records || records->empty()) {
        _missingData = Providers::LiveConfig::LiveConfigText::NoRecords(Record::KEY);
        return;
    }
    std::shared_ptr<const Record> band;
    for (const auto& record : *records) {
        if (record->BarNumber >= level) {
            band = record;
            break;
        }
    }
    // Past the last band the last band still holds: caps of 0 would lock the boosters away.
    if (!band) band = records->back();
    _boostersParameters[static_cast<int>(BoosterName::TrimmerStrike)] = {
        band->TrimmerStrikerCap, band->TrimmerStrikerOfferAmount, band->TrimmerStrikerOfferPrice};
    _boostersParameters[static_cast<int>(BoosterName::BladeRunner)] = {
        band->BladeRunnerCap, band->BladeRunnerOfferAmount, band->BladeRunnerOfferPrice};
    _boostersParameters[static_cast<int>(BoosterName::MowMentum)] = {
        band->MowmentumCap, band->MowmentumOfferAmount, band->MowmentumOfferPrice};
}

BoosterConfigParameters BoostersConfig::Find(int boosterId) const {
    const auto found = _boostersParameters.find(boosterId);
    return found == _boostersParameters.end() ? BoosterConfigParameters{} : found->second;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
