/*
 * Checks the run mode that shows due reminders and then exits. The test stores two reminders in
 * the data folder, runs the app on that folder with a test clock and a recording desktop bus, and
 * opens the store again to see which status each reminder has.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/RunApp.h"
#include "engine/Device/Clock.h"
#include "engine/Sdk/Notifications.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace Notify = Engine::Sdk::Notifications;
constexpr std::int64_t T0 = 639'338'832'000'000'000;
constexpr std::int64_t SECOND = 10'000'000;

// After the game has quit, a timer runs the game with the flag; it shows what is due and starts nothing.
TEST(DeliverNotifications, ShowsTheDueRemindersThroughTheDesktopAndQuits) {
    StorageTesting::TempDir dir;
    const auto data = dir.Path() / "data";
    {
        // Released at the end of this block, before the app opens the same folder.
        const auto kept = Notify::LocalNotifications::Open(data / Notify::FOLDER_NAME, nullptr);
        kept->RegisterChannel({.Id = "main"});
        // With the clock set to T0, id 3 was due a second ago and id 1 is due in a minute, so just
        // one is shown.
        kept->Send({.Id = 3, .ChannelId = "main", .Title = "Missing sheep alert!", .FireTicks = T0 - SECOND});
        kept->Send({.Id = 1, .ChannelId = "main", .Title = "Your flock is full!", .FireTicks = T0 + 60 * SECOND});
    }
    const auto desktop = std::make_shared<Notify::RecordingBus>();
    Notify::SetDesktopNotificationBusForTests(desktop);
    Engine::Device::ScopedClockForTests clock(T0);
    testing::internal::CaptureStdout();
    const int code = Ramfold::App::RunApp({"--deliver-notifications", "--data-dir", data.string()});
    const std::string printed = testing::internal::GetCapturedStdout();
    // Undone before the assertions, because a failed ASSERT returns at once and would leave the
    // recording bus set for later tests.
    Notify::SetDesktopNotificationBusForTests(nullptr);

    EXPECT_EQ(code, 0);
    EXPECT_NE(printed.find("Notifications shown: 1"), std::string::npos) << printed;
    ASSERT_EQ(desktop->Shown.size(), 1U);
    EXPECT_EQ(desktop->Shown[0].Title, "Missing sheep alert!");
    const auto after = Notify::LocalNotifications::Open(data / Notify::FOLDER_NAME, nullptr);
    EXPECT_EQ(after->GetStatus(3), Notify::NotificationStatus::Delivered);
    EXPECT_EQ(after->GetStatus(1), Notify::NotificationStatus::Scheduled);
}

TEST(DeliverNotifications, IsAFlagOfItsOwn) {
    EXPECT_TRUE(Ramfold::App::ParseArguments({"--deliver-notifications"}).options.deliverNotifications);
    EXPECT_FALSE(Ramfold::App::ParseArguments({}).options.deliverNotifications);
}

}  // namespace
