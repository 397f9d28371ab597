/*
 * Works out for each reminder kind whether to schedule it and after how many seconds.
 * GetPushNotificationData returns an empty value when there is nothing to announce; otherwise it
 * ends in Schedule, which also writes the fire time to the kind's record, so asking for the data
 * changes the profile. The daily and flock kinds load a second configuration in Init, after the
 * base one, and need it finished before they are asked.
 */
#include "game/Services/PushNotifications/Notifications/NotificationRules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"
#include "game/Services/Configs/Interfaces/IShopPrice.h"
#include "game/Services/Configs/Interfaces/IShopSection.h"
#include "game/Services/Configs/Interfaces/PriceType.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications {
namespace {
constexpr const char* LOG_HEADER = "PushNotifications";
}  // namespace

Engine::Tasks::Task<void> DailyRewardNotification::Init() {
    // The base loads the configuration that CanActivateNotification depends on; without this call
    // the reminder would never pass that check.
    co_await NotificationBase::Init();
    if (_configService) _shopConfig = co_await _configService->GetConfig<Configs::IShopContent>(0);
}

std::int64_t DailyRewardNotification::GetShopFreeItemCooldownTimeInSeconds() const {
    const auto profile = Profile();
    if (!_shopConfig || !profile || !profile->ShopItems()) return -1;
    const auto limits = profile->ShopItems();
    for (const auto& section : _shopConfig->ShopSections()) {
        if (!section) continue;
        for (const auto& item : section->ShopItems()) {
            if (!item || item->Price().Type() != Configs::PriceType::Free) continue;
            const auto key = std::to_string(item->Id());
            if (!limits->HasItem(key)) continue;
            const auto cooldown = limits->Get(key).CooldownTimestamp;
            // The first match in catalogue order wins, not the shortest cooldown. The value is
            // taken as seconds from now, since the caller passes it to After. Items above the
            // player's level are passed over.
            if (cooldown > 0 && item->Level() <= profile->Level()) return cooldown;
        }
    }
    return -1;
}

PushNotificationData DailyRewardNotification::GetPushNotificationData() {
    if (!CanActivateNotification()) return {};
    if (!_shopConfig) DebugManager::WriteError("There is no shop catalogue; the daily bonus has no free item to wait for", LOG_HEADER);
    std::int64_t wait = GetShopFreeItemCooldownTimeInSeconds();
    const auto config = Config();
    // The configured delay is only a fallback. A running cooldown of 1,800 seconds wins over a
    // delay of 24 hours; with no cooldown the 24 hours give 86,400 seconds. A delay below 1 leaves
    // the wait at -1 and nothing is scheduled.
    if (wait <= 0 && config && config->NotificationDelayHours() >= 1) {
        wait = static_cast<std::int64_t>(std::min(config->NotificationDelayHours(), MAX_HOURS)) * 3600;
    }
    if (wait <= 0) return {};
    return Schedule(After(wait), TITLE, TEXT);
}

PushNotificationData UserNotPlayedNotification::GetPushNotificationData() {
    if (!CanActivateNotification()) return {};
    const auto config = Config();
    // A delay of -1 switches the reminder off without an error. A delay of 0 is accepted and gives
    // a fire time of now.
    if (!config || config->NotificationDelayHours() == -1) return {};
    // Another negative delay would fire the moment the player left: a broken record, not a reminder.
    if (config->NotificationDelayHours() < 0) {
        DebugManager::WriteError("NotificationDelayHours " + std::to_string(config->NotificationDelayHours()) +
                                     " of UserNotPlayed is below -1; it is not scheduled",
                                 LOG_HEADER);
        return {};
    }
    const auto hours = std::min(config->NotificationDelayHours(), MAX_HOURS);
    return Schedule(After(static_cast<std::int64_t>(hours) * 3600), TITLE, TEXT);
}

Engine::Tasks::Task<void> FlockRefilledNotification::Init() {
    co_await NotificationBase::Init();
    if (_configService) _sheepConfigData = co_await _configService->GetConfig<Configs::ISheepConfig>(0);
}

PushNotificationData FlockRefilledNotification::GetPushNotificationData() {
    if (!CanActivateNotification()) return {};
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    if (!flock) return {};
    // Widened to 64 bits so that the subtraction cannot overflow. A flock at its limit, or above
    // it after a paid grant, has nothing missing and gets no reminder.
    const std::int64_t missing = static_cast<std::int64_t>(flock->GetLimit()) - flock->GetAmount();
    if (flock->GetLimit() < 0 || missing <= 0) return {};
    if (!_sheepConfigData || _sheepConfigData->MinutesForSheep() <= 0) {
        DebugManager::WriteError("There is no sound flock configuration; the flock-full reminder is not scheduled",
                                 LOG_HEADER);
        return {};
    }
    // Minutes are capped at a year's worth, then turned into seconds: 30 gives 1,800.
    const std::int64_t interval =
        std::min<std::int64_t>(_sheepConfigData->MinutesForSheep(), static_cast<std::int64_t>(MAX_HOURS) * 60) * 60;
    // At least 1, because the next step divides by it, rounding up. With 5 missing and 2 per
    // refill, (5 + 1) / 2 gives 3 refills, or 5,400 seconds at an interval of 1,800.
    const std::int64_t perRefill = std::max(1, _sheepConfigData->TimerSheepAmount());
    // Held so that the product below stays within a year and never overflows.
    const std::int64_t refills = std::min((missing + perRefill - 1) / perRefill, MAX_DELAY_SECONDS / interval + 1);
    // The refill catches up on the time away when the player is back: one refill once its running
    // countdown has passed, and otherwise one per whole interval away. So one refill is due just
    // after the countdown, and more only after that many whole intervals.
    std::int64_t seconds = refills * interval;
    if (refills == 1) {
        const double left = flock->GetTimeLeft();
        // A countdown that is not finite, not positive or longer than the interval is ignored, and
        // the whole interval stands. Otherwise floor plus one lands strictly after its end: 90.0
        // and 90.5 seconds left both give 91.
        if (std::isfinite(left) && left > 0.0 && left <= static_cast<double>(interval)) {
            seconds = static_cast<std::int64_t>(std::floor(left)) + 1;
        }
    }
    return Schedule(After(seconds), TITLE, TEXT);
}

PushNotificationData TestNotification::GetPushNotificationData() {
    const auto config = Config();
    if (!config) return {};
    // The test kind reads NotificationDelayHours as minutes, so 5 means 300 seconds, and a
    // negative value means now. It also skips CanActivateNotification, so limit and cooldown do
    // not hold it back.
    const std::int64_t minutes = std::clamp<std::int64_t>(config->NotificationDelayHours(), 0, MAX_HOURS * 60);
    return Schedule(After(minutes * 60), TITLE, TEXT);
}

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications
