/*
 * Keeps one item's cooldown as a number of seconds left and moves it between the player's record
 * and the frame loop. The constructor subscribes to the clock and record events and restores at
 * once; each later clock start restores again from the record, replacing the running value. In
 * between, Tick counts down and both save events write the rest back. With a service absent, the
 * steps that need it are skipped and StartTimer and Tick still work.
 */
#include "game/Services/Timer/ShopItemTimer.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Timer/ClockRange.h"

namespace QuorvexGames::Ramfold::Services::Timer {

ShopItemTimer::ShopItemTimer(std::int32_t itemId, float itemIntervalTimeInSeconds,
                             std::shared_ptr<ITimerService> timerService,
                             std::shared_ptr<User::IUserService> userService)
    : _itemId(itemId),
      _itemKey(std::to_string(_itemId)),
      _itemIntervalTimeInSeconds(itemIntervalTimeInSeconds),
      _timerService(std::move(timerService)),
      _userService(std::move(userService)) {
    if (_timerService) {
        _initSubscription = _timerService->InitTimersHandler().Subscribe([this] { InitializeItemTimer(); });
        _saveSubscription = _timerService->SaveTimersHandler().Subscribe([this] { SaveItemTimer(); });
    }
    // Every write of the record carries the cooldown left, so a killed run never restores a longer one.
    if (_userService) _userDataSaving = _userService->UserDataSaving().Subscribe([this] { SaveItemTimer(); });
    InitializeItemTimer();
}

std::shared_ptr<User::Data::IShopItemLimitData> ShopItemTimer::ShopItems() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->ShopItems() : nullptr;
}

void ShopItemTimer::InitializeItemTimer() {
    const auto items = ShopItems();
    if (!items || !items->HasItem(_itemKey) || !_timerService) return;
    auto saved = items->Get(_itemKey).CooldownTimestamp;
    if (saved > CLOCK_SPAN_SECONDS) {
        // Its end lies beyond the clock's range: taken as ending now.
        DebugManager::WriteError("[ShopItemTimer] : the saved cooldown of item " + _itemKey + ", " + std::to_string(saved) +
                                 " s, is outside the clock's range; the item is available now.");
        saved = 0;
    }
    // Read before the countdown is overwritten, so an end is reported whether it was running here
    // or only in the record. With 90 s saved and 120 s away, left is -30, stored as 0, and the
    // event is raised; with 30 s away, 60 s remain and it is not.
    const bool wasCoolingDown = _getSecondsLeft > 0.0F || saved > 0;
    const auto left = static_cast<float>(static_cast<double>(saved) - _timerService->GetSecondsSinceLastLogin());
    _getSecondsLeft = left <= 0.0F ? 0.0F : left;
    // A cooldown that ran out while the game was away has ended too.
    if (wasCoolingDown && _getSecondsLeft <= 0.0F) _itemAvailableStatusChanged.Raise();
}

void ShopItemTimer::StartTimer() {
    // Starting during a cooldown discards the rest and begins a full interval.
    _getSecondsLeft = _itemIntervalTimeInSeconds;
    _itemAvailableStatusChanged.Raise();
}

void ShopItemTimer::Tick(float deltaTime) {
    if (_getSecondsLeft <= 0.0F) return;
    _getSecondsLeft -= deltaTime;
    _timeRestoreLeft.Raise(Duration(_getSecondsLeft));
    // Landing exactly on 0 ends the cooldown as well.
    if (_getSecondsLeft <= 0.0F) {
        // Set to zero before the event, so a handler sees the item as available and may call
        // StartTimer without its new value being overwritten.
        _getSecondsLeft = 0.0F;
        _itemAvailableStatusChanged.Raise();
    }
}

void ShopItemTimer::SaveItemTimer() {
    const auto items = ShopItems();
    if (!items) return;
    // Fractions are dropped: 59.9 is saved as 59, and less than a second as 0, which restores as
    // available.
    items->Get(_itemKey).CooldownTimestamp = static_cast<std::int64_t>(std::trunc(_getSecondsLeft));
}

// The handlers capture this, so they must be released before the timer goes. After a direct call
// the timer still ticks but no longer saves or restores.
void ShopItemTimer::Dispose() {
    _initSubscription.Dispose();
    _saveSubscription.Dispose();
    _userDataSaving.Dispose();
}

}  // namespace QuorvexGames::Ramfold::Services::Timer
