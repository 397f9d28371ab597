/*
 * Holds the local push notification rules as shared read-only objects and offers them as a list,
 * by id or by type. SetData rebuilds the list, and the lookups only read it.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/ConfigNotification.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

// The same rule object as the live configuration hands out.
using ConfigNotification = Configs::ConfigNotification;

class LocalPushNotificationConfigData : public ILocalPushNotificationConfig, public ILocalConfig {
public:
    // Builds one rule per entry of LocalPushNotificationSettings, in order.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // The reference is to the member, so its contents change when SetData runs; copy the vector to
    // keep one set of rules.
    const std::vector<std::shared_ptr<const IConfigNotification>>& Notifications() const override { return _notifications; }
    // Null when no rule has the id. A returned rule stays alive even after SetData has replaced
    // the list.
    std::shared_ptr<const IConfigNotification> GetNotificationConfigById(int id) const override;
    std::shared_ptr<const IConfigNotification> GetNotificationConfigByType(
        Configs::NotificationType notificationType) const override;

private:
    // Holds no null entries, since each comes from make_shared; the lookups rely on that and
    // dereference without a check.
    std::vector<std::shared_ptr<const IConfigNotification>> _notifications;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
