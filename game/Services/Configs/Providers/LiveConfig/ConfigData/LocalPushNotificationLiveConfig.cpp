#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LocalPushNotificationLiveConfig.h"

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLocalPushNotifications.h"

namespace QuorvexGames::Ramfold::Services::Configs {

void LocalPushNotificationLiveConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    using Record = Providers::LiveConfig::LiveConfigLocalPushNotifications;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records) return;
    using Providers::LiveConfig::LiveConfigText;
    int number = 0;
    for (const auto& record : *records) {
        ++number;
        Configs::NotificationType type{};
        if (!LiveConfigText::TryParseStrict(record->NotificationType, type)) {
            LiveConfigText::ReportRecordField(LiveConfigText::RecordNumber(Record::KEY, number), "NotificationType",
                                              "\"" + record->NotificationType +
                                                  "\" names no reminder kind; the record is skipped");
            continue;
        }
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
