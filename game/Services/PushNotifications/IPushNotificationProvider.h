#pragma once

#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Sdk/Notifications.h"
#include "engine/Tasks/Task.h"
#include "game/Services/PushNotifications/PushNotificationData.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {

using DeviceNotificationStatus = Engine::Sdk::Notifications::NotificationStatus;

// Between the notification service and the device.
class IPushNotificationProvider {
public:
    virtual ~IPushNotificationProvider() = default;
    // (notification id, device status) for each one delivered or gone.
    virtual Engine::Reactive::Event<int, DeviceNotificationStatus>& NotificationWasDelivered() = 0;
    virtual Engine::Tasks::Task<void> Init() = 0;
    virtual void CheckPushNotificationIntentStatus() = 0;
    virtual void ClearPushNotifications() = 0;
    virtual void CreatePushNotifications(const std::vector<PushNotificationData>& notifications) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
