/*
 * Declares a shop item cooldown whose whole state is one float: above zero the item is cooling
 * down, otherwise it is available. StartTimer fills it from the interval, Tick drains it, and the
 * private methods exchange it with the player's record when the subscribed events fire.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/Services/Timer/IItemTimer.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Timer {

// Restores the cooldown left at the last exit minus the time away, counts it down and saves
// what is left into the item's shop limits ("CooldownTimestamp", a remaining duration).
class ShopItemTimer final : public IItemTimer {
public:
    ShopItemTimer(std::int32_t itemId, float itemIntervalTimeInSeconds, std::shared_ptr<ITimerService> timerService,
                  std::shared_ptr<User::IUserService> userService);
    ~ShopItemTimer() override { Dispose(); }
    // A copy would hold subscriptions whose handlers still point at the original object.
    ShopItemTimer(const ShopItemTimer&) = delete;
    ShopItemTimer& operator=(const ShopItemTimer&) = delete;

    Engine::Reactive::Event<Duration>& TimeRestoreLeft() override { return _timeRestoreLeft; }
    Engine::Reactive::Event<>& ItemAvailableStatusChanged() override { return _itemAvailableStatusChanged; }
    void StartTimer() override;
    void SetNewInterval(float seconds) override { _itemIntervalTimeInSeconds = seconds; }
    bool IsItemAvailable() const override { return _getSecondsLeft <= 0.0F; }
    void Tick(float deltaTime) override;

    Duration GetTimeLeftToRestore() const { return Duration(_getSecondsLeft); }
    void Dispose();

private:
    void InitializeItemTimer();
    void SaveItemTimer();
    // Null when the user service, its data or the profile is absent, so callers check before use.
    std::shared_ptr<User::Data::IShopItemLimitData> ShopItems() const;

    // Must stay declared before _itemKey, which is initialised from it.
    std::int32_t _itemId;
    std::string _itemKey;  // _itemId as the profile's shop-limit key
    float _itemIntervalTimeInSeconds;
    // Zero at first, so an item with no saved cooldown starts out available. A restore or tick
    // that falls below zero stores zero.
    float _getSecondsLeft = 0.0F;
    std::shared_ptr<ITimerService> _timerService;
    std::shared_ptr<User::IUserService> _userService;
    Engine::Reactive::Event<Duration> _timeRestoreLeft;
    Engine::Reactive::Event<> _itemAvailableStatusChanged;
    Engine::Reactive::Event<>::Subscription _initSubscription;
    Engine::Reactive::Event<>::Subscription _saveSubscription;
    Engine::Reactive::Event<>::Subscription _userDataSaving;
};

}  // namespace QuorvexGames::Ramfold::Services::Timer
