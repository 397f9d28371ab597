/*
 * Turns the notification entries of a settings asset into shared rule objects and looks them up by
 * id or by type. Both lookups walk the list in asset order and return the first match, or null.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/LocalPushNotificationConfigData.h"

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LocalPushNotificationSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void LocalPushNotificationConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto* settings = dynamic_cast<const ScriptableData::LocalPushNotificationSettings*>(data.get());
    if (settings == nullptr) return;
    // The rules are gathered in a local list and moved in at the end, so an exception while
    // building leaves the current rules untouched. An asset without entries yields an empty list.
    std::vector<std::shared_ptr<const IConfigNotification>> notifications;
    for (const auto& entry : settings->NotificationSettings()) {
        // The type goes in twice, as the enum and as its integer value: a type numbered 2 passes 2
        // as the second argument.
        notifications.push_back(std::make_shared<const ConfigNotification>(
            entry.NotificationType, static_cast<int>(entry.NotificationType), entry.CooldownInHours, entry.DayLimit,
            entry.NotificationDelayHours));
    }
    _notifications = std::move(notifications);
}

std::shared_ptr<const IConfigNotification> LocalPushNotificationConfigData::GetNotificationConfigById(int id) const {
    for (const auto& notification : _notifications) {
        if (notification->Id() == id) return notification;
    }
    return nullptr;
}

std::shared_ptr<const IConfigNotification> LocalPushNotificationConfigData::GetNotificationConfigByType(
    Configs::NotificationType notificationType) const {
    for (const auto& notification : _notifications) {
        // When several entries have one type, this lookup reaches only the first; the others are
        // still in Notifications().
        if (notification->NotificationType() == notificationType) return notification;
    }
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
