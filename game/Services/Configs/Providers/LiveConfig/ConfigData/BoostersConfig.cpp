/*
 * Picks the band of records that covers the level and stores the cap, offer amount and offer price
 * of three boosters under their integer ids. The getters go through Find, so they depend on
 * AcquireData having filled the map. With no records the map stays empty and MissingData says so.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BoostersConfig.h"

#include <string>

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
        // Takes the first match, so the bands must be in ascending order: with bands 5, 10 and 20,
        // level 7 gets band 10, and level 10 still does.
        if (record->BarNumber >= level) {
            band = record;
            break;
        }
    }
    // Past the last band the last band still holds: caps of 0 would lock the boosters away.
    if (!band) band = records->back();
    // A negative cap, amount or price would take boosters or coins from the player.
    using Providers::LiveConfig::LiveConfigText;
    const std::string where = LiveConfigText::RecordAt(Record::KEY, band->BarNumber);
    // Holds each number to the range from 0 to AMOUNT_LIMIT, passing the band and field name along
    // with it.
    const auto value = [&where](const char* name, int v) {
        return LiveConfigText::Checked(where, name, v, 0, LiveConfigText::AMOUNT_LIMIT);
    };
    _boostersParameters[static_cast<int>(BoosterName::TrimmerStrike)] = {
        value("TrimmerStriker_Cap", band->TrimmerStrikerCap),
        value("TrimmerStriker_offer_Amount", band->TrimmerStrikerOfferAmount),
        value("TrimmerStriker_offer_Price", band->TrimmerStrikerOfferPrice)};
    _boostersParameters[static_cast<int>(BoosterName::BladeRunner)] = {
        value("BladeRunner_Cap", band->BladeRunnerCap), value("BladeRunner_offer_Amount", band->BladeRunnerOfferAmount),
        value("BladeRunner_offer_Price", band->BladeRunnerOfferPrice)};
    _boostersParameters[static_cast<int>(BoosterName::MowMentum)] = {
        value("Mowmentum_Cap", band->MowmentumCap), value("Mowmentum_offer_Amount", band->MowmentumOfferAmount),
        value("Mowmentum_offer_Price", band->MowmentumOfferPrice)};
}

BoosterConfigParameters BoostersConfig::Find(int boosterId) const {
    const auto found = _boostersParameters.find(boosterId);
    // An id without an entry gets default parameters instead of an exception; find is used because
    // operator[] would insert and cannot run in a const method.
    return found == _boostersParameters.end() ? BoosterConfigParameters{} : found->second;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
