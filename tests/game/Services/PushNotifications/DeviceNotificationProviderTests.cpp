/*
 * Checks how the provider turns notification data into device requests on a single channel and how
 * it reports their state back. The fixture opens a device over a recording bus, initialises the
 * provider and gathers each status notice as a pair of id and status. A test creates
 * notifications, lets the device deliver what is due, then asks the provider for a status check
 * and reads the notices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/Services/PushNotifications/DeviceNotificationProvider.h"

namespace {

using namespace QuorvexGames::Ramfold::Services::PushNotifications;
namespace Sdk = Engine::Sdk::Notifications;
using QuorvexGames::Ramfold::Services::User::Data::DateTime;
using Status = DeviceNotificationStatus;
// A second is 10'000'000 ticks, so At(2, 60) fires at T0 plus 600'000'000.
constexpr std::int64_t T0 = 639'338'832'000'000'000;

struct ProviderTest : ::testing::Test {
    std::shared_ptr<Sdk::RecordingBus> bus = std::make_shared<Sdk::RecordingBus>();
    std::shared_ptr<Sdk::LocalNotifications> device = Sdk::LocalNotifications::Open({}, bus);
    DeviceNotificationProvider provider{device};
    // The callback below writes here, so this must stay declared before the subscription, which is
    // then destroyed first.
    std::vector<std::pair<int, Status>> notices;
    Engine::Reactive::Event<int, Status>::Subscription subscription =
        provider.NotificationWasDelivered().Subscribe([this](int id, Status s) { notices.emplace_back(id, s); });

    ProviderTest() { EXPECT_TRUE(provider.Init().IsCompletedSuccessfully()); }
    static PushNotificationData At(int id, std::int64_t seconds, std::string title = "t") {
        return {id, std::move(title), "d", DateTime{T0 + seconds * 10'000'000}, "small_0", "large_0"};
    }
};

TEST_F(ProviderTest, RegistersTheDefaultChannel) {
    const auto* channel = device->FindChannel("d038ac1a-e29e-4c8e-998c-e421105363a1");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name, "Default Channel");
    EXPECT_EQ(channel->Description, "Generic notifications");
    EXPECT_EQ(channel->Level, Sdk::Importance::High);
    EXPECT_FALSE(channel->Badge || channel->Lights || channel->Vibration || channel->BypassDoNotDisturb);
}

TEST_F(ProviderTest, SchedulesFilledEntriesOnlyAndReplacesById) {
    PushNotificationData untitled = At(1, 5, "");
    // The blank entry and the one without a title are dropped, leaving ids 2 and 3.
    provider.CreatePushNotifications({PushNotificationData{}, At(2, 60), untitled, At(3, 120, "first")});
    provider.CreatePushNotifications({At(3, 180, "second")});
    const auto pending = device->Pending();
    ASSERT_EQ(pending.size(), 2U);
    EXPECT_EQ(pending[0].Id, 2);
    EXPECT_EQ(pending[0].ChannelId, "d038ac1a-e29e-4c8e-998c-e421105363a1");
    EXPECT_EQ(pending[0].SmallIcon, "small_0");
    EXPECT_EQ(pending[0].LargeIcon, "large_0");
    EXPECT_EQ(pending[0].FireTicks, T0 + 60 * 10'000'000LL);
    EXPECT_EQ(pending[1].Title, "second");
}

TEST_F(ProviderTest, ReportsDeliveredAndGoneInIdOrderButNotPendingThenCancelsAll) {
    provider.CreatePushNotifications({At(1, 10), At(2, 10), At(3, 5000)});
    // Delivery includes the exact due tick, so 1 and 2 are shown while 3 stays pending and gives
    // no notice. Id 4 was not created, yet the check still reports it as NotFound.
    device->DeliverDue(T0 + 10 * 10'000'000LL);
    device->Dismiss(1);
    provider.CheckPushNotificationIntentStatus();
    EXPECT_EQ(notices, (std::vector<std::pair<int, Status>>{{1, Status::NotFound}, {2, Status::Delivered}, {4, Status::NotFound}}));

    provider.ClearPushNotifications();
    provider.ClearPushNotifications();  // nothing left to cancel: no effect
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(device->GetStatus(id), Status::NotFound) << id;
}

}  // namespace
