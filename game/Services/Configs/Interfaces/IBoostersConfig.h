#pragma once

#include <map>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/BoosterConfigParameters.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Booster caps and coin offers.
class IBoostersConfig : public IConfig {
public:
    virtual const std::map<int, BoosterConfigParameters>& BoostersParameters() const = 0;  // by booster id
    virtual int GetSlotCapByBoosterId(int boosterId) const = 0;  // 0 for an id without parameters
    virtual int GetOfferAmountByBoosterId(int boosterId) const = 0;  // 0 for an id without parameters
    virtual int GetOfferPriceByBoosterId(int boosterId) const = 0;  // 0 for an id without parameters
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
