#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Loop/FrameLoop.h"

namespace Engine::Sdk::Notifications {

// The data folder's sub-folder that holds the notifications.
inline constexpr std::string_view FOLDER_NAME = "Notifications";

// What the device can tell about one notification id.
enum class NotificationStatus : int { Unavailable = -1, NotFound = 0, Scheduled = 1, Delivered = 2 };

enum class Importance : int { Low = 0, Default = 1, High = 2 };

struct Channel {
    std::string Id;
    std::string Name;
    std::string Description;
    Importance Level = Importance::Default;
    std::string Group;  // empty: none
    bool Badge = false;
    bool Lights = false;
    bool Vibration = false;
    bool BypassDoNotDisturb = false;
};

struct Notification {
    int Id = 0;
    std::string ChannelId;
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::int64_t FireTicks = 0;  // local time, as Device::Clock counts it
    bool operator==(const Notification&) const = default;
};

// Where a due notification is put in front of the player.
class INotificationBus {
public:
    virtual ~INotificationBus() = default;
    // False when nothing could show it; it is then tried again later.
    virtual bool Show(const Notification& notification) = 0;
};

// Keeps what it was asked to show: headless runs and tests.
class RecordingBus final : public INotificationBus {
public:
    bool Show(const Notification& notification) override;
    std::vector<Notification> Shown;
    bool Answering = true;
};

// The desktop's notification service (org.freedesktop.Notifications on the session bus), reached
// through `gdbus`. When no service answers, it says so once in the log and shows nothing.
class DesktopBus final : public INotificationBus {
public:
    bool Show(const Notification& notification) override;
    // Asks the session bus once; the answer is kept.
    bool Available();

private:
    std::optional<bool> _available;
};

// The answer the player gives to the system's permission request: a setting, since a desktop has
// no such dialog of its own.
enum class PermissionAnswer { Allow, Deny, NoAnswer };

// The device's local notifications: channels, notifications by explicit id (a new one replaces the
// old one of its id), their status and cancelling, and the permission to post. Kept in
// <folder>/notifications.json, written atomically on every change, so the statuses survive a
// restart and a separate process (`--deliver-notifications`) can show the due ones.
// Main thread only.
class LocalNotifications final : public std::enable_shared_from_this<LocalNotifications> {
public:
    static constexpr std::string_view FILE_NAME = "notifications.json";

    // `folder` empty: kept in memory only. `bus` null: nothing is ever shown.
    static std::shared_ptr<LocalNotifications> Open(std::filesystem::path folder, std::shared_ptr<INotificationBus> bus);
    // The one the game drives; an in-memory one with a recording bus until one is installed.
    static std::shared_ptr<LocalNotifications> Device();
    static void InstallDevice(std::shared_ptr<LocalNotifications> device);

    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    void RegisterChannel(const Channel& channel);
    const Channel* FindChannel(std::string_view id) const;
    // False (logged) when the channel is not registered.
    bool Send(const Notification& notification);
    NotificationStatus GetStatus(int id) const;
    // Pending or shown; an unknown id is no error.
    void Cancel(int id);
    // Shows every pending notification due at `nowTicks`; the number shown.
    int DeliverDue(std::int64_t nowTicks);
    // Checks for due notifications every `intervalSeconds` of real time while the loop runs
    // (a minimised window is a paused game and still steps the loop).
    void StartDelivering(Loop::FrameLoop& loop, double intervalSeconds = 1.0);
    void StopDelivering();

    bool IsPermissionGranted() const { return _permissionGranted; }
    // `answered` runs on a later frame with the outcome; never with the answer NoAnswer.
    void RequestPermission(std::function<void(bool granted)> answered);
    void SetPermissionAnswer(PermissionAnswer answer);
    PermissionAnswer GetPermissionAnswer() const { return _permissionAnswer; }

    std::vector<Notification> Pending() const;
    std::vector<Notification> InTray() const;
    // The player swipes a shown notification away.
    void Dismiss(int id);
    std::filesystem::path RecordPath() const;

private:
    struct Entry {
        Notification Value;
        bool Shown = false;
    };
    LocalNotifications(std::filesystem::path folder, std::shared_ptr<INotificationBus> bus);
    void Load();
    void Save() const;
    Entry* Find(int id);
    const Entry* Find(int id) const;
    void ScheduleCheck();

    std::filesystem::path _folder;
    std::shared_ptr<INotificationBus> _bus;
    std::vector<Channel> _channels;
    std::vector<Entry> _entries;
    bool _permissionGranted = false;
    PermissionAnswer _permissionAnswer = PermissionAnswer::Allow;
    Loop::FrameLoop* _loop = nullptr;
    Loop::TimerId _checkTimer = 0;
    double _checkInterval = 1.0;
};

// Installs a device for a run and, at its end, stops its checks and removes it, before the
// loop it checks on is gone.
class ScopedDevice {
public:
    ScopedDevice(std::shared_ptr<LocalNotifications> device, Loop::FrameLoop& loop) : _device(std::move(device)) {
        LocalNotifications::InstallDevice(_device);
        _device->StartDelivering(loop);
    }
    ~ScopedDevice() {
        _device->StopDelivering();
        LocalNotifications::InstallDevice(nullptr);
    }
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;

private:
    std::shared_ptr<LocalNotifications> _device;
};

// Shows the due notifications kept in `folder` through `bus`, for a run after the game has quit;
// the number shown.
int DeliverDueNotifications(const std::filesystem::path& folder, std::shared_ptr<INotificationBus> bus,
                            std::int64_t nowTicks);

// The desktop bus, or what a test puts in its place.
std::shared_ptr<INotificationBus> DesktopNotificationBus();
void SetDesktopNotificationBusForTests(std::shared_ptr<INotificationBus> bus);

}  // namespace Engine::Sdk::Notifications
