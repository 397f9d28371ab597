/*
 * Tests of local notifications: scheduling, delivery, cancelling, permission and the record on
 * disk. The fixture opens a LocalNotifications over a temporary folder and a RecordingBus, which
 * keeps what was shown so tests can compare it. Most tests pass the time to DeliverDue themselves;
 * one lets a running loop and a test clock do it. Calling Open a second time stands in for a
 * restart, since the new object knows only what the folder holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Notifications.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using namespace Engine::Sdk::Notifications;
// Fire times are in ticks of 100 ns, so a second is ten million of them.
constexpr std::int64_t SECOND = 10'000'000;
constexpr std::int64_t T0 = 639'338'832'000'000'000;  // 2026-12-26 12:00

Channel DefaultChannel() {
    Channel c;
    c.Id = "main";
    c.Name = "Default Channel";
    c.Level = Importance::High;
    return c;
}

Notification Make(int id, std::int64_t fire, const std::string& title = "title") {
    Notification n;
    n.Id = id;
    n.ChannelId = "main";
    n.Title = title;
    n.Text = "text";
    n.FireTicks = fire;
    return n;
}

struct LocalNotificationsTest : ::testing::Test {
    StorageTesting::TempDir dir;
    std::shared_ptr<RecordingBus> bus = std::make_shared<RecordingBus>();
    // Open uses dir and bus, so this member has to stay below both.
    std::shared_ptr<LocalNotifications> device = Open();

    std::shared_ptr<LocalNotifications> Open() {
        // The channel is registered on each opening, because Send refuses a notification whose
        // channel is not registered.
        auto d = LocalNotifications::Open(dir.Path() / FOLDER_NAME, bus);
        d->RegisterChannel(DefaultChannel());
        return d;
    }
};

TEST_F(LocalNotificationsTest, StatusesFollowScheduleDeliveryAndCancelAndSurviveARestart) {
    ASSERT_TRUE(device->Send(Make(1, T0 + 60 * SECOND)));
    ASSERT_TRUE(device->Send(Make(2, T0 + 3600 * SECOND)));
    EXPECT_EQ(device->GetStatus(1), NotificationStatus::Scheduled);
    EXPECT_EQ(device->GetStatus(3), NotificationStatus::NotFound);

    // One second early shows nothing; a notification is due from exactly its fire time on.
    EXPECT_EQ(device->DeliverDue(T0 + 59 * SECOND), 0);
    EXPECT_EQ(device->DeliverDue(T0 + 60 * SECOND), 1);
    EXPECT_EQ(device->DeliverDue(T0 + 61 * SECOND), 0) << "shown once";
    ASSERT_EQ(bus->Shown.size(), 1U);
    EXPECT_EQ(bus->Shown[0], Make(1, T0 + 60 * SECOND));

    // The old object is let go first, so the statuses below can come only from the record on disk.
    device.reset();
    device = Open();
    EXPECT_EQ(device->GetStatus(1), NotificationStatus::Delivered);
    EXPECT_EQ(device->GetStatus(2), NotificationStatus::Scheduled);

    device->Dismiss(1);
    device->Dismiss(2);  // only a shown one can be swiped away
    // No notification has id 4, and cancelling it changes nothing for the others.
    device->Cancel(4);
    EXPECT_EQ(device->GetStatus(1), NotificationStatus::NotFound);
    EXPECT_EQ(device->GetStatus(2), NotificationStatus::Scheduled);
    device->Cancel(2);
    EXPECT_EQ(device->GetStatus(2), NotificationStatus::NotFound);
}

TEST_F(LocalNotificationsTest, ANewNotificationReplacesTheOneOfItsId) {
    device->Send(Make(3, T0 + 10 * SECOND, "first"));
    device->DeliverDue(T0 + 10 * SECOND);
    // Id 3 is already in the tray here. Sending it again takes it out of the tray and puts it back
    // among the pending ones.
    device->Send(Make(3, T0 + 99 * SECOND, "second"));
    EXPECT_EQ(device->GetStatus(3), NotificationStatus::Scheduled) << "the shown one went with it";
    ASSERT_EQ(device->Pending().size(), 1U);
    EXPECT_EQ(device->Pending()[0].Title, "second");
    EXPECT_TRUE(device->InTray().empty());
}

TEST_F(LocalNotificationsTest, UnregisteredChannelAndSilentDesktopKeepWhatTheyCannotShow) {
    Engine::Log::Capture log;
    // Only the channel differs from a valid notification, so the refusal must come from it.
    // Nothing is stored for the id.
    auto stray = Make(1, T0);
    stray.ChannelId = "other";
    EXPECT_FALSE(device->Send(stray));
    EXPECT_EQ(device->GetStatus(1), NotificationStatus::NotFound);
    EXPECT_TRUE(log.Contains("unregistered channel"));

    device->Send(Make(2, T0));
    // While the bus does not answer, delivery counts nothing and the notification stays scheduled,
    // so the same call succeeds once the bus is back.
    bus->Answering = false;
    EXPECT_EQ(device->DeliverDue(T0 + SECOND), 0);
    EXPECT_EQ(device->GetStatus(2), NotificationStatus::Scheduled);
    bus->Answering = true;
    EXPECT_EQ(device->DeliverDue(T0 + SECOND), 1);
}

TEST_F(LocalNotificationsTest, AnUnreadableRecordIsReportedAndStartsEmpty) {
    device->Send(Make(1, T0));
    // JSON cut off in the middle of an object, as an interrupted write could leave it.
    StorageTesting::WriteRaw(device->RecordPath(), "{\"notifications\": [ {\"id\": ");
    Engine::Log::Capture log;
    device = Open();
    EXPECT_EQ(device->GetStatus(1), NotificationStatus::NotFound);
    EXPECT_EQ(log.Errors().size(), 1U);
    EXPECT_TRUE(device->Send(Make(1, T0))) << "usable again";
}

TEST_F(LocalNotificationsTest, PermissionIsAnsweredOnALaterFrameBySetting) {
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    struct Case {
        PermissionAnswer answer;
        std::vector<bool> expected;
        bool granted;
    } cases[] = {
        {PermissionAnswer::Allow, {true}, true},
        {PermissionAnswer::Deny, {false}, false},
        {PermissionAnswer::NoAnswer, {}, false},
    };
    for (const auto& c : cases) {
        // A new device for each case, opened without a folder, so the grant from the Allow case
        // does not reach the next ones.
        auto d = LocalNotifications::Open({}, bus);
        d->SetPermissionAnswer(c.answer);
        std::vector<bool> answers;
        d->RequestPermission([&](bool granted) { answers.push_back(granted); });
        EXPECT_TRUE(answers.empty()) << "not inside the request";
        loop.AdvanceFrames(2);
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(d->IsPermissionGranted(), c.granted);
    }
    // The grant and the answer setting are kept with the notifications.
    device->SetPermissionAnswer(PermissionAnswer::Deny);
    device->RequestPermission(nullptr);
    device = Open();
    EXPECT_FALSE(device->IsPermissionGranted());
    EXPECT_EQ(device->GetPermissionAnswer(), PermissionAnswer::Deny);
}

TEST_F(LocalNotificationsTest, ARunningLoopShowsDueOnesAndAnotherProcessCanToo) {
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    Engine::Device::ScopedClockForTests clock(T0);
    {
        const ScopedDevice scoped(device, loop);
        EXPECT_EQ(LocalNotifications::Device(), device);
        device->Send(Make(1, T0 + 5 * SECOND));
        device->Send(Make(2, T0 + 3600 * SECOND));
        // The device clock and the loop's time are moved separately: the clock reaches the fire
        // time first, then the loop runs long enough for its check to happen.
        Engine::Device::Clock::AdvanceForTests(5);
        loop.AdvanceTime(1500);
        EXPECT_EQ(device->GetStatus(1), NotificationStatus::Delivered);
    }
    // Leaving the scope takes the device out of its global place and removes the loop's timer.
    EXPECT_NE(LocalNotifications::Device(), device);
    EXPECT_EQ(loop.PendingTimerCount(), 0U);

    device.reset();
    auto other = std::make_shared<RecordingBus>();
    // Only id 2 is left to show, since id 1 was recorded as delivered. The second call returns 0
    // because this delivery was written back to the folder too.
    EXPECT_EQ(DeliverDueNotifications(dir.Path() / FOLDER_NAME, other, T0 + 3600 * SECOND), 1);
    ASSERT_EQ(other->Shown.size(), 1U);
    EXPECT_EQ(other->Shown[0].Id, 2);
    EXPECT_EQ(DeliverDueNotifications(dir.Path() / FOLDER_NAME, other, T0 + 3600 * SECOND), 0);
}

}  // namespace
