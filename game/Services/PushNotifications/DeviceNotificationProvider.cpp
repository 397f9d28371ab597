/*
 * Hands the game's reminders to the device's local notifications and reports what became of them.
 * The numeric value of a NotificationType serves as the device id for polling and cancelling. Init
 * comes first, because it registers the channel that each sent notification names. Without a
 * device the methods do nothing, and Init still returns a completed task.
 */
#include "game/Services/PushNotifications/DeviceNotificationProvider.h"

#include <utility>

#include "engine/Tasks/Tasks.h"
#include "game/Services/Configs/Interfaces/NotificationType.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {
namespace {
namespace Sdk = Engine::Sdk::Notifications;
using Configs::NotificationType;

// Polling and cancelling reach only the ids listed here. A new kind must be added, or its
// notification would be neither reported nor cancelled.
constexpr NotificationType ALL_TYPES[] = {NotificationType::FlockRefilled, NotificationType::DailyReward,
                                          NotificationType::UserNotPlayed, NotificationType::TestNotification};
}  // namespace

DeviceNotificationProvider::DeviceNotificationProvider(std::shared_ptr<Sdk::LocalNotifications> device)
    : _device(std::move(device)) {}

Engine::Tasks::Task<void> DeviceNotificationProvider::Init() {
    if (_device) {
        Sdk::Channel channel;
        channel.Id = std::string(_defaultChannelId);
        channel.Name = "Default Channel";
        channel.Description = "Generic notifications";
        channel.Level = Sdk::Importance::High;
        _device->RegisterChannel(channel);
    }
    return Engine::Tasks::CompletedTask();
}

void DeviceNotificationProvider::CheckPushNotificationIntentStatus() {
    if (!_device) return;
    for (const auto type : ALL_TYPES) {
        const int id = static_cast<int>(type);
        const auto status = _device->GetStatus(id);
        // NotFound is passed on as well, since a notification missing from the device may have
        // been shown or may have been cancelled; NotificationBase::NotificationDelivered tells the
        // two apart by the stored fire time.
        if (status == DeviceNotificationStatus::NotFound || status == DeviceNotificationStatus::Delivered) {
            _notificationWasDelivered.Raise(id, status);
        }
    }
}

void DeviceNotificationProvider::ClearPushNotifications() {
    if (!_device) return;
    for (const auto type : ALL_TYPES) _device->Cancel(static_cast<int>(type));
}

void DeviceNotificationProvider::CreatePushNotifications(const std::vector<PushNotificationData>& notifications) {
    if (!_device) return;
    for (const auto& entry : notifications) {
        // The title is dereferenced below without a check of its own, so IsEmpty has to cover an
        // entry that has none. The other fields fall back to defaults.
        if (entry.IsEmpty()) continue;
        Sdk::Notification n;
        n.Id = entry.Id.value_or(0);
        n.ChannelId = std::string(_defaultChannelId);
        n.Title = *entry.Title;
        n.Text = entry.Description.value_or("");
        n.SmallIcon = entry.IconSmall.value_or("");
        n.LargeIcon = entry.IconLarge.value_or("");
        n.FireTicks = entry.NotificationDate.value_or(User::Data::DateTime{}).Ticks;
        _device->Send(n);
    }
}

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
