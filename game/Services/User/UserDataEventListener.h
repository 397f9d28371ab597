/*
 * Keeps a snapshot of the player's last seen balances and level, and offers events for changes
 * measured against it. Initialize does not wait for the user record, so the snapshot holds its
 * defaults until that record arrives. Dispose ends both the wait and the level-up subscription.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::User {

class UserDataEventListener final : public IUserDataEventListener {
public:
    using BoostersData = Configs::Providers::LocalConfig::ScriptableData::BoostersData;

    UserDataEventListener(std::shared_ptr<IUserService> userService,
                          std::shared_ptr<LevelStars::ILevelService> levelService,
                          std::shared_ptr<const BoostersData> boostersData);
    ~UserDataEventListener() override;

    // Waits (not awaited) for the user record, then fills the cache and listens to level-ups.
    void Initialize() override;
    void Dispose() override;

    Engine::Reactive::Event<const CurrencyData&>& CurrencyChanged() override { return _currencyChanged; }
    Engine::Reactive::Event<int>& LevelChanged() override { return _levelChanged; }
    void BalanceChanged(Configs::RewardTypeId balanceType, BalanceChangeReason reason,
                        const std::string& source) override;
    void BoosterBalanceChanged(int boosterID, BalanceChangeReason reason, int changeAmount,
                               const std::string& source) override;
    // Returns a copy, so a caller holding on to it does not see later changes.
    CachedUserData UserData() const override { return _cachedUserData; }

private:
    Engine::Tasks::Task<void> Start();
    void LevelChange();
    std::shared_ptr<Data::IUserProfile> Profile() const;

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<LevelStars::ILevelService> _levelService;
    // May be null; each booster change is then logged as an unknown id and raises no event.
    std::shared_ptr<const BoostersData> _boostersData;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    // Coins and Energy here are the baseline for the next difference, so they must change only
    // when a balance is seeded or reported.
    CachedUserData _cachedUserData;
    Engine::Reactive::Event<const CurrencyData&> _currencyChanged;
    Engine::Reactive::Event<int> _levelChanged;
    // Its handler captures this object, so it must not outlive it.
    Engine::Reactive::Event<>::Subscription _levelUpSubscription;
};

}  // namespace QuorvexGames::Ramfold::Services::User
