#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/IConfigNotification.h"
#include "game/Services/Configs/Interfaces/NotificationType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Local-notification rules.
class ILocalPushNotificationConfig : public IConfig {
public:
    virtual const std::vector<std::shared_ptr<const IConfigNotification>>& Notifications() const = 0;
    virtual std::shared_ptr<const IConfigNotification> GetNotificationConfigById(int id) const = 0;  // first rule with the id, or null
    virtual std::shared_ptr<const IConfigNotification> GetNotificationConfigByType(NotificationType notificationType) const = 0;  // first rule of the kind, or null
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
