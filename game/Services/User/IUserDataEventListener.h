#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/User/BalanceChangeReason.h"
#include "game/Services/User/CachedUserData.h"
#include "game/Services/User/CurrencyData.h"

namespace QuorvexGames::Ramfold::Services::User {

// Turns balance and level changes of the profile into events for analytics.
class IUserDataEventListener {
public:
    virtual ~IUserDataEventListener() = default;

    virtual Engine::Reactive::Event<const CurrencyData&>& CurrencyChanged() = 0;
    virtual Engine::Reactive::Event<int>& LevelChanged() = 0;
    // Reports a coins or flock change that has already been applied.
    virtual void BalanceChanged(Configs::RewardTypeId balanceType, BalanceChangeReason reason,
                                const std::string& source) = 0;
    virtual void BoosterBalanceChanged(int boosterID, BalanceChangeReason reason, int changeAmount,
                                       const std::string& source) = 0;
    virtual CachedUserData UserData() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User
