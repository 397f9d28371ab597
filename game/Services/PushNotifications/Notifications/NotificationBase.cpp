/*
 * Shared logic of the reminder kinds: whether one may fire, when, and what is remembered about it
 * in the player's profile. Schedule stores the fire time in the kind's record,
 * NotificationDelivered later turns a delivery into LastSent and AmountSeen, and
 * CanActivateNotification reads those two before the next one. The records are looked up through
 * the user service on each use, so a missing profile just skips the step. Init has to finish
 * first, because without the configuration no reminder passes the gate.
 */
#include "game/Services/PushNotifications/Notifications/NotificationBase.h"

#include <algorithm>
#include <utility>

namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications {

using User::Data::DateTime;

NotificationBase::NotificationBase(std::shared_ptr<Timer::ITimerService> timerService,
                                   std::shared_ptr<User::IUserService> userService,
                                   std::shared_ptr<Configs::IConfigService> configService)
    : _timerService(std::move(timerService)),
      _userService(std::move(userService)),
      _configService(std::move(configService)) {}

Engine::Tasks::Task<void> NotificationBase::Init() {
    if (!_configService) co_return;
    _notificationConfig = co_await _configService->GetConfig<Configs::ILocalPushNotificationConfig>(0);
}

std::shared_ptr<const Configs::IConfigNotification> NotificationBase::Config() const {
    return _notificationConfig ? _notificationConfig->GetNotificationConfigByType(NotificationType()) : nullptr;
}

std::shared_ptr<User::Data::IUserProfile> NotificationBase::Profile() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

std::shared_ptr<User::Data::ILocalPushNotificationData> NotificationBase::Records() const {
    const auto profile = Profile();
    return profile ? profile->LocalPushNotificationData() : nullptr;
}

DateTime NotificationBase::Now() const { return _timerService ? _timerService->GetCurrentDateTime() : DateTime{}; }

DateTime NotificationBase::After(std::int64_t seconds) const {
    const auto now = Now().Ticks;
    // Clamping before the multiplication keeps the product small, and comparing with MAX_TICKS
    // minus the delay avoids an overflowing sum. A delay of -5 gives now; anything above
    // 31,536,000 seconds gives a year.
    const std::int64_t delay = std::clamp<std::int64_t>(seconds, 0, MAX_DELAY_SECONDS) * DateTime::TICKS_PER_SECOND;
    return DateTime{now > DateTime::MAX_TICKS - delay ? DateTime::MAX_TICKS : now + delay};
}

bool NotificationBase::CanActivateNotification() const {
    const auto config = Config();
    if (!config) return false;
    const int dayLimit = config->DayLimit();
    const int cooldown = std::min(config->CooldownInHours(), MAX_HOURS);
    // Only when both are -1 is the record left unread. A single -1 switches off just its own check
    // below.
    if (dayLimit == -1 && cooldown == -1) return true;
    const auto records = Records();
    if (!records || !records->HasItem(Id())) return true;
    const auto& record = records->Get(Id());
    // With a limit of 2, AmountSeen 1 passes and 2 blocks. The count is not tied to a date here;
    // ClearCacheData sets it back to 0.
    const bool underLimit = dayLimit <= 0 || record.AmountSeen < dayLimit;
    // The comparison is strict: with a cooldown of 24 hours, a reminder sent at noon still blocks
    // at noon the next day and passes one tick later.
    const bool cooled = cooldown <= 0 || record.LastSent.IsDefault() ||
                        Now().Ticks > record.LastSent.Ticks + static_cast<std::int64_t>(cooldown) * 3600 *
                                                                  DateTime::TICKS_PER_SECOND;
    return underLimit && cooled;
}

bool NotificationBase::NotificationDelivered(DeviceNotificationStatus status) {
    const auto records = Records();
    if (!records) return false;
    if (status == DeviceNotificationStatus::Delivered) {
        SetNotificationWasDelivered();
        return true;
    }
    // An id the device no longer knows counts as shown only when its stored time has passed.
    // Scheduled for 10:00, it counts at 10:05 but not at 9:55, when it can only have been removed
    // early.
    if (status == DeviceNotificationStatus::NotFound && records->HasItem(Id())) {
        const auto scheduledTo = records->Get(Id()).ScheduledTo;
        if (!scheduledTo.IsDefault() && Now() > scheduledTo) {
            SetNotificationWasDelivered();
            return true;
        }
    }
    return false;
}

void NotificationBase::SetNotificationWasDelivered() {
    const auto records = Records();
    if (!records) return;
    auto& record = records->Get(Id());
    record.NotificationType = NotificationType();
    record.LastSent = Now();
    if (const auto config = Config()) {
        if (config->DayLimit() > 0) ++record.AmountSeen;
        // With the time cleared, a later NotFound for the same notification is not counted a
        // second time.
        record.ScheduledTo = DateTime{};
    }
}

void NotificationBase::SetNotificationScheduleTime(DateTime time) {
    const auto records = Records();
    if (!records) return;
    auto& record = records->Get(Id());
    record.NotificationType = NotificationType();
    record.ScheduledTo = time;
}

// Clearing the count and LastSent lifts both the limit and the cooldown, so the kind may fire
// again at once.
void NotificationBase::ClearCacheData() {
    const auto records = Records();
    if (!records || !records->HasItem(Id())) return;
    auto& record = records->Get(Id());
    record.AmountSeen = 0;
    record.LastSent = DateTime{};
    record.ScheduledTo = DateTime{};
}

// Unlike ClearCacheData this keeps AmountSeen and LastSent, so limit and cooldown stay in force. A
// NotFound that follows is no longer taken for a delivery.
void NotificationBase::ForgetScheduleTime() {
    const auto records = Records();
    if (records && records->HasItem(Id())) records->Get(Id()).ScheduledTo = DateTime{};
}

// The time is stored along with building the notification because NotificationDelivered needs it
// to judge a NotFound.
PushNotificationData NotificationBase::Schedule(DateTime fireTime, const std::string& title, const std::string& text) {
    SetNotificationScheduleTime(fireTime);
    return PushNotificationData(Id(), title, text, fireTime, ICON_SMALL, ICON_LARGE);
}

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications
