/*
 * Declares the notification rules read from live records, with one shared list behind the full
 * view and both lookups. AcquireData has to run before the getters have anything to give; until
 * then the list is empty and the lookups return null.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Services/Configs/ConfigNotification.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {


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
    // AcquireData never writes this, so having no notification records is not reported as a gap.
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
