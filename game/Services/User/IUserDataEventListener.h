#pragma once

#include <string>

#include "engine/DI/Hooks.h"
#include "engine/Reactive/Event.h"
#include "game/Services/User/CachedUserData.h"
#include "game/Services/User/CurrencyData.h"

namespace QuorvexGames::Ramfold::Services::User {

// Turns balance and level changes into events for analytics.
class IUserDataEventListener : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    ~IUserDataEventListener() override = default;

    virtual Engine::Reactive::Event<const CurrencyData&>& CurrencyChanged() = 0;
    // Carries the level after a level-up.
    virtual Engine::Reactive::Event<int>& LevelChanged() = 0;
    // A coins or flock change that has already been applied; Coins or Sheep only.
    virtual void BalanceChanged(Configs::RewardTypeId balanceType, BalanceChangeReason reason,
                                const std::string& source) = 0;
    virtual void BoosterBalanceChanged(int boosterID, BalanceChangeReason reason, int changeAmount,
                                       const std::string& source) = 0;
    virtual CachedUserData UserData() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User
