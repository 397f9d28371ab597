#pragma once

#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {

// Local reminders while the player is away, and the one-time request for the permission.
class IPushNotificationService : public IInitialize {
public:
    ~IPushNotificationService() override = default;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
