#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/Interfaces/IConfigNotification.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

// One notification rule, fixed at construction.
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

class LocalPushNotificationConfigData : public ILocalPushNotificationConfig, public ILocalConfig {
public:
    // Builds one rule per entry of LocalPushNotificationSettings, in order.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    const std::vector<std::shared_ptr<const IConfigNotification>>& Notifications() const override { return _notifications; }
    std::shared_ptr<const IConfigNotification> GetNotificationConfigById(int id) const override;
    std::shared_ptr<const IConfigNotification> GetNotificationConfigByType(
        Configs::NotificationType notificationType) const override;

private:
    std::vector<std::shared_ptr<const IConfigNotification>> _notifications;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
