#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Services/Configs/Interfaces/IConfigNotification.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One notification rule, set once.
class ConfigNotification : public IConfigNotification {
public:
    ConfigNotification(Configs::NotificationType notificationType, int id, int cooldownInHours, int dayLimit,
                       int notificationDelayHours)
        : _notificationType(notificationType),
          _id(id),
          _cooldownInHours(cooldownInHours),
          _dayLimit(dayLimit),
          _notificationDelayHours(notificationDelayHours) {}

    Configs::NotificationType NotificationType() const override { return _notificationType; }
    int Id() const override { return _id; }
    int CooldownInHours() const override { return _cooldownInHours; }
    int DayLimit() const override { return _dayLimit; }
    int NotificationDelayHours() const override { return _notificationDelayHours; }

private:
    Configs::NotificationType _notificationType;
    int _id;
    int _cooldownInHours;
    int _dayLimit;
    int _notificationDelayHours;
};

// Notification rules from every record; a record whose type names no kind is left out.
class LocalPushNotificationLiveConfig : public ILocalPushNotificationConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const std::vector<std::shared_ptr<const IConfigNotification>>& Notifications() const override { return _notifications; }
    std::shared_ptr<const IConfigNotification> GetNotificationConfigById(int id) const override;
    std::shared_ptr<const IConfigNotification> GetNotificationConfigByType(Configs::NotificationType notificationType) const override;

private:
    std::vector<std::shared_ptr<const IConfigNotification>> _notifications;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
