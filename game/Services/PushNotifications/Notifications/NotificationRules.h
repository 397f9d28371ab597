#pragma once

#include <cstdint>
#include <memory>

#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/PushNotifications/Notifications/NotificationBase.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications {

// The daily bonus: when the first cooling free shop item is ready again.
class DailyRewardNotification final : public NotificationBase {
public:
    static constexpr const char* TITLE = "Special Bonus Alert!";
    static constexpr const char* TEXT = "Your Daily Bonus is waiting";
    using NotificationBase::NotificationBase;
    Engine::Tasks::Task<void> Init() override;
    Configs::NotificationType NotificationType() const override { return Configs::NotificationType::DailyReward; }
    PushNotificationData GetPushNotificationData() override;
    // Seconds of cooldown left of the first free item that is cooling down; -1 when none is.
    std::int64_t GetShopFreeItemCooldownTimeInSeconds() const;

private:
    std::shared_ptr<Configs::IShopContent> _shopConfig;
};

// A while after the player left.
class UserNotPlayedNotification final : public NotificationBase {
public:
    static constexpr const char* TITLE = "Missing sheep alert!";
    static constexpr const char* TEXT = "Time to bring her home!";
    using NotificationBase::NotificationBase;
    Configs::NotificationType NotificationType() const override { return Configs::NotificationType::UserNotPlayed; }
    PushNotificationData GetPushNotificationData() override;
};

// When the refill has brought the flock to its limit.
class FlockRefilledNotification final : public NotificationBase {
public:
    static constexpr const char* TITLE = "Your flock is full!";
    static constexpr const char* TEXT = "Get ready for new adventures!";
    using NotificationBase::NotificationBase;
    Engine::Tasks::Task<void> Init() override;
    Configs::NotificationType NotificationType() const override { return Configs::NotificationType::FlockRefilled; }
    PushNotificationData GetPushNotificationData() override;

private:
    std::shared_ptr<Configs::ISheepConfig> _sheepConfigData;
};

// For trying the channel by hand; no table asks it.
class TestNotification final : public NotificationBase {
public:
    static constexpr const char* TITLE = "Test title!";
    static constexpr const char* TEXT = "Test description";
    using NotificationBase::NotificationBase;
    Configs::NotificationType NotificationType() const override { return Configs::NotificationType::TestNotification; }
    PushNotificationData GetPushNotificationData() override;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications::Notifications
