#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Tasks/Task.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/PushNotifications/IPushNotificationProvider.h"
#include "game/Services/PushNotifications/PushNotificationData.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/Data/ILocalPushNotificationData.h"
#include "game/Services/User/Data/IUserProfile.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications {

// One kind of reminder: whether it may fire, when, and what a delivery does to its record.
class NotificationBase {
public:
    static constexpr const char* ICON_SMALL = "small_0";
    static constexpr const char* ICON_LARGE = "large_0";
    // Hours of delay or cooldown past this come from a broken record; a year is plenty.
    static constexpr int MAX_HOURS = 24 * 365;
    static constexpr std::int64_t MAX_DELAY_SECONDS = static_cast<std::int64_t>(MAX_HOURS) * 3600;

    NotificationBase(std::shared_ptr<Timer::ITimerService> timerService, std::shared_ptr<User::IUserService> userService,
                     std::shared_ptr<Configs::IConfigService> configService);
    virtual ~NotificationBase() = default;

    virtual Engine::Tasks::Task<void> Init();
    virtual Configs::NotificationType NotificationType() const = 0;
    virtual PushNotificationData GetPushNotificationData() = 0;
    // True when the notice stands for a notification the player was shown.
    virtual bool NotificationDelivered(DeviceNotificationStatus status);

    bool CanActivateNotification() const;
    void SetNotificationWasDelivered();
    void SetNotificationScheduleTime(User::Data::DateTime time);
    void ClearCacheData();
    // Forgets the time it was scheduled for, once the device no longer holds it.
    void ForgetScheduleTime();

    int Id() const { return static_cast<int>(NotificationType()); }

protected:
    // The kind's rule, or null.
    std::shared_ptr<const Configs::IConfigNotification> Config() const;
    std::shared_ptr<User::Data::IUserProfile> Profile() const;
    std::shared_ptr<User::Data::ILocalPushNotificationData> Records() const;
    User::Data::DateTime Now() const;
    // Now plus a delay, held within a year and the calendar.
    User::Data::DateTime After(std::int64_t seconds) const;
    // Stores the fire time and builds the notification.
    PushNotificationData Schedule(User::Data::DateTime fireTime, const std::string& title, const std::string& text);

    std::shared_ptr<Timer::ITimerService> _timerService;
    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<Configs::ILocalPushNotificationConfig> _notificationConfig;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications
