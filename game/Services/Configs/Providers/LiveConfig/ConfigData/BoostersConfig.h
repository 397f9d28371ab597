#pragma once

#include <map>
#include <string>

#include "game/Services/Configs/Interfaces/IBoostersConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Booster caps and coin offers of the level's band: the first record whose
// BarNumber is at least the level; levels past the last band keep its values.
class BoostersConfig : public IBoostersConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const std::map<int, BoosterConfigParameters>& BoostersParameters() const override { return _boostersParameters; }
    int GetSlotCapByBoosterId(int boosterId) const override { return Find(boosterId).Cap; }
    int GetOfferAmountByBoosterId(int boosterId) const override { return Find(boosterId).OfferAmount; }
    int GetOfferPriceByBoosterId(int boosterId) const override { return Find(boosterId).OfferPrice; }

private:
    BoosterConfigParameters Find(int boosterId) const;

    std::map<int, BoosterConfigParameters> _boostersParameters;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
