#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LocalPushNotificationLiveConfig.h"

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLocalPushNotifications.h"

namespace QuorvexGames::Ramfold::Services::Configs {

void LocalPushNotificationLiveConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    using Record = Providers::LiveConfig::LiveConfigLocalPushNotifications;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records) return;
    for (const auto& record : *records) {
        Configs::NotificationType type{};
        if (!Providers::LiveConfig::LiveConfigText::TryParseStrict(record->NotificationType, type)) continue;
        _notifications.push_back(std::make_shared<const ConfigNotification>(
            type, static_cast<int>(type), record->CooldownInHours, record->DayLimit, record->NotificationDelayHours));
    }
}

std::shared_ptr<const IConfigNotification> LocalPushNotificationLiveConfig::GetNotificationConfigById(int id) const {
    for (const auto& rule : _notifications) {
        if (rule->Id() == id) return rule;
    }
    return nullptr;
}

std::shared_ptr<const IConfigNotification> LocalPushNotificationLiveConfig::GetNotificationConfigByType(
    Configs::NotificationType notificationType) const {
    for (const auto& rule : _notifications) {
        if (rule->NotificationType() == notificationType) return rule;
    }
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
