/*
 * Sends, cancels and polls notifications through one shared device object. The class raises its
 * event only from CheckPushNotificationIntentStatus, so a delivery is noticed when that is called,
 * not when it happens.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/Sdk/Notifications.h"
#include "game/Services/PushNotifications/IPushNotificationProvider.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {

// Drives the device's own local notifications.
class DeviceNotificationProvider final : public IPushNotificationProvider {
public:
    // Init registers the channel under this id and each notification is sent on it, so both must
    // use the same value.
    static constexpr std::string_view _defaultChannelId = "d038ac1a-e29e-4c8e-998c-e421105363a1";

    // Another object can stand in for the platform's device; null turns the provider into one that
    // does nothing.
    explicit DeviceNotificationProvider(
        std::shared_ptr<Engine::Sdk::Notifications::LocalNotifications> device =
            Engine::Sdk::Notifications::LocalNotifications::Device());

    Engine::Reactive::Event<int, DeviceNotificationStatus>& NotificationWasDelivered() override {
        return _notificationWasDelivered;
    }
    Engine::Tasks::Task<void> Init() override;
    void CheckPushNotificationIntentStatus() override;
    void ClearPushNotifications() override;
    void CreatePushNotifications(const std::vector<PushNotificationData>& notifications) override;

private:
    std::shared_ptr<Engine::Sdk::Notifications::LocalNotifications> _device;
    Engine::Reactive::Event<int, DeviceNotificationStatus> _notificationWasDelivered;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
