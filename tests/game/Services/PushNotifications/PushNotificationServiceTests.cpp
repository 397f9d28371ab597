/*
 * Drives the notification service through whole app sessions and checks which reminders reach the
 * device, when they fire and how deliveries are recorded. Pausing the loop makes the service
 * compute fire times from the rules, the flock and the shop, then schedule them; resuming or
 * starting again counts what was delivered and cancels the rest. Time moves only when a test moves
 * the clock, and the device shows due notifications only when told to. Permission must be granted
 * before a suspend for anything to be scheduled. The last tests cover the dialog that asks for
 * that permission, and a disposed service.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Device/Clock.h"
#include "engine/Sdk/Notifications.h"
#include "game/ApplicationStateFacade/ApplicationStateFacade.h"
#include "game/Services/Configs/ConfigNotification.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"
#include "game/Services/Configs/Interfaces/IShopPrice.h"
#include "game/Services/Configs/Interfaces/IShopSection.h"
#include "game/Services/PushNotifications/DeviceNotificationProvider.h"
#include "game/Services/PushNotifications/Notifications/NotificationRules.h"
#include "game/Services/PushNotifications/PushNotificationService.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

namespace Services = QuorvexGames::Ramfold::Services;
namespace Configs = Services::Configs;
namespace Sdk = Engine::Sdk::Notifications;
using namespace Services::PushNotifications;
using namespace Services::PushNotifications::Notifications;
using Configs::NotificationType;
using Services::User::Data::DateTime;
using Engine::Tasks::Task;

// Clock values and fire times are in ticks, so expected delays are built from these units. They
// are 64-bit because a single hour is already 36'000'000'000 ticks.
constexpr std::int64_t SECOND = DateTime::TICKS_PER_SECOND;
constexpr std::int64_t MINUTE = 60 * SECOND;
constexpr std::int64_t HOUR = 60 * MINUTE;

// The game clock, set by hand.
class GameClock final : public Services::Timer::ITimerService {
public:
    Engine::Reactive::Event<>& InitTimersHandler() override { return init; }
    Engine::Reactive::Event<>& SaveTimersHandler() override { return save; }
    std::int64_t LastExitTimeTicks() const override { return 0; }
    std::int64_t CurrentTimeTicks() const override { return now.Ticks; }
    void SaveTimers() override { save.Raise(); }
    DateTime GetCurrentDateTime() const override { return now; }
    DateTime GetLastExitDateTime() const override { return {}; }
    double GetSecondsSinceLastLogin() const override { return 0; }
    bool IsNewDayStarted() const override { return newDay; }
    double GetSecondsUntilNextDayStarts() const override { return 3600; }
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TimerService"; }

    // Local 09:00 leaves room in the same day for the short delays, so a test crosses midnight
    // only when it adds many hours.
    DateTime now{Engine::Device::Clock::FromLocal(2026, 12, 26, 9, 0)};
    // Moving the clock past midnight does not set this. A test that wants a new day has to raise
    // it itself, before the next Start.
    bool newDay = false;
    Engine::Reactive::Event<> init;
    Engine::Reactive::Event<> save;
};

class Rules final : public Configs::ILocalPushNotificationConfig {
public:
    const std::vector<std::shared_ptr<const Configs::IConfigNotification>>& Notifications() const override { return list; }
    std::shared_ptr<const Configs::IConfigNotification> GetNotificationConfigById(int id) const override {
        for (const auto& r : list) {
            if (r->Id() == id) return r;
        }
        return nullptr;
    }
    std::shared_ptr<const Configs::IConfigNotification> GetNotificationConfigByType(NotificationType type) const override {
        // Works because Set gives each rule the number of its type as its id. The same number is
        // the key of the record and of the device notification: 1 for the flock, 2 for the daily
        // reward, 3 for a user who has not played.
        return GetNotificationConfigById(static_cast<int>(type));
    }
    // Cooldown and delay are in hours, and a day limit of 0 or -1 means no limit. The old rule of
    // the type is erased first, so the list holds at most one rule for a type and a repeated Set
    // replaces it.
    void Set(NotificationType type, int cooldown, int dayLimit, int delay) {
        std::erase_if(list, [type](const auto& r) { return r->NotificationType() == type; });
        list.push_back(std::make_shared<Configs::ConfigNotification>(type, static_cast<int>(type), cooldown, dayLimit, delay));
    }
    std::vector<std::shared_ptr<const Configs::IConfigNotification>> list;
};

class Sheep final : public Configs::ISheepConfig {
public:
    int MinutesForSheep() const override { return minutes; }
    int CoinsForSheep() const override { return 10; }
    int SheepAmountForAds() const override { return 1; }
    int MaxAdsPerDay() const override { return 1; }
    int TimerSheepAmount() const override { return perRefill; }
    // Minutes one refill takes; perRefill is how many sheep it brings. The time to a full flock
    // depends on both.
    int minutes = 20;
    int perRefill = 1;
};

class FixedPrice final : public Configs::IShopPrice {
public:
    explicit FixedPrice(Configs::PriceType type) : type(type) {}
    Configs::PriceType Type() const override { return type; }
    float Price() const override { return 0; }
    Configs::PriceType type;
};

class Item final : public Configs::IShopItem {
public:
    // The price type and the level decide whether the item can drive the daily reminder; the other
    // values are fixed fillers.
    Item(int id, Configs::PriceType type, int level) : id(id), level(level), price(type) {}
    int Id() const override { return id; }
    int SectionId() const override { return 1; }
    int Level() const override { return level; }
    std::string ItemName() const override { return "item"; }
    std::string ProductId() const override { return "-"; }
    Engine::Sdk::ProductType ProductType() const override { return {}; }
    const std::vector<std::shared_ptr<const Configs::IReward>>& Rewards() const override { return rewards; }
    const Configs::IShopPrice& Price() const override { return price; }
    int Availability() const override { return -1; }
    int AvailabilityPerDay() const override { return -1; }
    int Priority() const override { return 0; }
    float Cooldown() const override { return 86400; }
    int id;
    int level;
    FixedPrice price;
    std::vector<std::shared_ptr<const Configs::IReward>> rewards;
};

class Section final : public Configs::IShopSection {
public:
    int Id() const override { return 1; }
    std::string Name() const override { return "section"; }
    int Priority() const override { return 0; }
    const std::vector<std::shared_ptr<const Configs::IShopItem>>& ShopItems() const override { return items; }
    std::vector<std::shared_ptr<const Configs::IShopItem>> items;
};

class Shop final : public Configs::IShopContent {
public:
    const std::vector<std::shared_ptr<const Configs::IShopSection>>& ShopSections() const override { return sections; }
    std::vector<std::shared_ptr<const Configs::IShopSection>> sections;
};

class Analytics final : public RamfoldTests::NullAnalytics {
public:
    // Only clicks are kept here. The impressions the tests read are collected by the base class.
    void Click(std::string_view clicked, std::string_view context, bool enrich) override {
        clicks.push_back({std::string(clicked), std::string(context), enrich});
    }
    std::vector<Shown> clicks;
};

// Holds one player, one device and one clock that outlive the service, so a test can replace the
// service and still find the records and the tray as the previous session left them.
struct NotificationServiceTest : ::testing::Test, RamfoldTests::Popups::PopupFixture {
    std::unique_ptr<QuorvexGames::Ramfold::MVC::Popups::DefaultDialogController> dialog = MakeDialog();
    std::shared_ptr<GameClock> clock = std::make_shared<GameClock>();
    std::shared_ptr<Rules> rules = std::make_shared<Rules>();
    std::shared_ptr<Sheep> sheep = std::make_shared<Sheep>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<QuorvexGames::Ramfold::ApplicationState::ApplicationStateFacade> facade =
        std::make_shared<QuorvexGames::Ramfold::ApplicationState::ApplicationStateFacade>(&loop);
    std::shared_ptr<Sdk::RecordingBus> tray = std::make_shared<Sdk::RecordingBus>();
    std::shared_ptr<Sdk::LocalNotifications> device = Sdk::LocalNotifications::Open({}, tray);
    std::shared_ptr<Analytics> events = std::make_shared<Analytics>();
    std::shared_ptr<PushNotificationService> service;

    NotificationServiceTest() {
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::PushNotificationPermissionSignal>();
        facade->Construct(users, clock);
        // The providers hand out the fixture's own objects, so a rule, flock or shop value changed
        // in the middle of a test reaches the service without registering it again.
        configs->Provide<Configs::ILocalPushNotificationConfig>([this](int) { return rules; });
        configs->Provide<Configs::ISheepConfig>([this](int) { return sheep; });
        configs->Provide<Configs::IShopContent>([this](int) { return shop; });
        // With delay 0 and no free item cooling down, the daily reminder has no time to fire and
        // is left out.
        rules->Set(NotificationType::DailyReward, -1, -1, 0);
        rules->Set(NotificationType::UserNotPlayed, -1, -1, 24);
        rules->Set(NotificationType::FlockRefilled, -1, -1, 0);
        // Three sheep short at 20 minutes each, so by default the flock reminder is due in 60
        // minutes.
        Flock(7, 10);
    }
    ~NotificationServiceTest() override {
        // A test may have disposed the service already, so Dispose has to accept a second call.
        if (service) service->Dispose();
    }

    // A timeLeft of 0 stands for no running countdown, and the next sheep then takes a whole
    // refill. The limit is set before the amount.
    void Flock(int amount, int limit, float timeLeft = 0) {
        const auto flock = users->Profile()->Energy();
        flock->SetNewLimit(limit);
        flock->SetAmount(amount);
        flock->SetTimeLeft(timeLeft);
    }
    // Replaces the whole shop with one section. The seconds are the cooldown still to run, not a
    // point in time: 5400 gives a reminder 90 minutes after the suspend.
    void FreeItemCooling(int id, std::int64_t seconds, int level = 1) {
        auto section = std::make_shared<Section>();
        // A priced item comes first, so a search that took the first item instead of the free one
        // would miss the cooldown.
        section->items.push_back(std::make_shared<const Item>(id - 1, Configs::PriceType::Coins, 1));
        section->items.push_back(std::make_shared<const Item>(id, Configs::PriceType::Free, level));
        shop->sections = {section};
        users->Profile()->ShopItems()->Get(std::to_string(id)).CooldownTimestamp = seconds;
    }
    Services::User::Data::ILocalPushNotificationData& Records() { return *users->Profile()->LocalPushNotificationData(); }
    // Starts a service, as the main scene does at every start.
    void Start() {
        // The previous service must stop first, or it would still react to the next pause and
        // schedule alongside the new one. The new one receives whatever users and device the
        // fixture holds now, so a test swaps those before calling this.
        if (service) service->Dispose();
        service = std::make_shared<PushNotificationService>(facade, clock, configs, bus, users, events, uiLoader, device);
        auto start = Finish(service->InitializeAsync());
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    // The grant belongs to the device and not to the service, so it can come before Start and
    // lasts through restarts. It bypasses the dialog.
    void Grant() {
        device->SetPermissionAnswer(Sdk::PermissionAnswer::Allow);
        device->RequestPermission(nullptr);
    }
    // The window is minimised, then the game clock moves on.
    void Suspend() { loop.RaisePause(true); }
    void Resume() { loop.RaisePause(false); }
    std::map<int, std::int64_t> FireDelays() const {
        std::map<int, std::int64_t> out;
        // Delays are measured from the present clock, so read them right after Suspend; after
        // Later they have shrunk. Delivered or cancelled notifications are absent from the map.
        for (const auto& n : device->Pending()) out[n.Id] = n.FireTicks - clock->now.Ticks;
        return out;
    }
    // The device shows everything due at the clock's time.
    void Later(std::int64_t ticks) {
        clock->now.Ticks += ticks;
        // Due times equal to the clock are included. The service learns of the delivery only at
        // the next Resume or Start.
        device->DeliverDue(clock->now.Ticks);
    }
    std::vector<std::string> Impressions() const {
        std::vector<std::string> out;
        for (const auto& i : events->impressions) out.push_back(i.shownObject + "@" + i.context);
        return out;
    }
};

TEST_F(NotificationServiceTest, MinimisingSchedulesTheRemindersAndReturningCancelsThem) {
    FreeItemCooling(7, 5400);
    Grant();
    Start();
    Suspend();
    // Flock: 3 missing sheep times 20 minutes. Free item: 5400 seconds. Not played: the 24 hour
    // delay of its rule.
    EXPECT_EQ(FireDelays(), (std::map<int, std::int64_t>{{1, 60 * MINUTE}, {2, 90 * MINUTE}, {3, 24 * HOUR}}));
    EXPECT_EQ(Records().Get(3).ScheduledTo.Ticks, clock->now.Ticks + 24 * HOUR);
    for (const auto& n : device->Pending()) {
        EXPECT_EQ(n.ChannelId, DeviceNotificationProvider::_defaultChannelId);
        EXPECT_EQ(n.SmallIcon, "small_0");
    }

    Later(10 * MINUTE);
    // After ten minutes none of the three is due, the earliest being at 60, so all are cancelled
    // and none may be counted as seen.
    Resume();
    EXPECT_TRUE(device->Pending().empty());
    EXPECT_TRUE(Impressions().empty()) << "nothing was shown";
    EXPECT_TRUE(Records().Get(3).ScheduledTo.IsDefault()) << "cancelled, so not waiting any more";

    // A restart past the cancelled times counts none of them.
    Later(2 * 24 * HOUR);
    Start();
    EXPECT_TRUE(Impressions().empty());
    EXPECT_TRUE(Records().Get(3).LastSent.IsDefault());
}

TEST_F(NotificationServiceTest, WithoutThePermissionNothingIsScheduledNorRecorded) {
    Start();
    Suspend();
    EXPECT_TRUE(device->Pending().empty());
    // Not even an empty record may appear, since a stored time would later be taken for a
    // delivery.
    for (int id = 1; id <= 3; ++id) EXPECT_FALSE(Records().HasItem(id)) << id;
}

TEST_F(NotificationServiceTest, EachRuleTimesItsReminder) {
    const std::optional<std::int64_t> NONE;
    struct Case {
        // The flock columns feed only the flock rows, and freeCooldown only the daily ones. An
        // empty expected value means that the reminder must not be scheduled at all.
        const char* name;
        NotificationType kind;
        int amount, limit;
        float timeLeft;
        int perRefill;
        std::optional<std::int64_t> freeCooldown;
        int delay;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"flock 7 of 10, 20 min a sheep", NotificationType::FlockRefilled, 7, 10, 0, 1, NONE, 0, 60 * MINUTE},
        {"full flock", NotificationType::FlockRefilled, 10, 10, 0, 1, NONE, 0, NONE},
        {"one sheep short: the running countdown", NotificationType::FlockRefilled, 9, 10, 299.5F, 1, NONE, 0,
         300 * SECOND},
        {"one short, no countdown kept: a whole refill", NotificationType::FlockRefilled, 9, 10, 0, 1, NONE, 0,
         20 * MINUTE},
        {"two sheep a refill", NotificationType::FlockRefilled, 6, 10, 0, 2, NONE, 0, 40 * MINUTE},
        {"free item cooling 5400 s", NotificationType::DailyReward, 7, 10, 0, 1, 5400, 0, 90 * MINUTE},
        {"no free item, delay 0", NotificationType::DailyReward, 7, 10, 0, 1, NONE, 0, NONE},
        {"no free item, delay 3 h", NotificationType::DailyReward, 7, 10, 0, 1, NONE, 3, 3 * HOUR},
        {"free item ready, delay 2 h", NotificationType::DailyReward, 7, 10, 0, 1, 0, 2, 2 * HOUR},
        {"not played, -1", NotificationType::UserNotPlayed, 7, 10, 0, 1, NONE, -1, NONE},
        {"not played, 24 h", NotificationType::UserNotPlayed, 7, 10, 0, 1, NONE, 24, 24 * HOUR},
        {"not played, below -1", NotificationType::UserNotPlayed, 7, 10, 0, 1, NONE, -7, NONE},
        {"not played, absurd delay held to a year", NotificationType::UserNotPlayed, 7, 10, 0, 1, NONE, 2'000'000'000,
         365 * 24 * HOUR},
    };
    for (const auto& c : cases) {
        // A new player clears the records of the previous row. The facade has to be constructed
        // again, or it would keep serving the old player.
        users = ProgressionFakes::UserService::NewPlayer();
        facade->Construct(users, clock);
        Flock(c.amount, c.limit, c.timeLeft);
        sheep->perRefill = c.perRefill;
        shop->sections.clear();
        if (c.freeCooldown) FreeItemCooling(3, *c.freeCooldown);
        rules->Set(c.kind, -1, -1, c.delay);
        Grant();
        Start();
        Suspend();
        const auto delays = FireDelays();
        // Only the row's own kind is looked up, because the other rules stay active and may
        // schedule reminders too. With 6 of 10 and two sheep a refill, 4 missing sheep need 2
        // refills, which gives 40 minutes.
        const auto it = delays.find(static_cast<int>(c.kind));
        EXPECT_EQ(it == delays.end() ? NONE : std::optional(it->second), c.expected) << c.name;
        // Cancels what this row left pending, so the next row starts with nothing scheduled.
        Resume();
    }
}

TEST_F(NotificationServiceTest, AbsurdLiveValuesAreHeldToAYear) {
    // Two thousand million sheep at as many minutes each is 4e18 minutes, which no longer fits 64
    // bits once turned into ticks. The limit must therefore apply before the multiplication, and
    // the same goes for the free item's seconds.
    Flock(0, 2'000'000'000);
    sheep->minutes = 2'000'000'000;
    rules->Set(NotificationType::FlockRefilled, 2'000'000'000, 2'000'000'000, 0);
    FreeItemCooling(3, 9'000'000'000'000'000'000);
    Grant();
    Start();
    Suspend();
    EXPECT_EQ(FireDelays(), (std::map<int, std::int64_t>{{1, 365 * 24 * HOUR}, {2, 365 * 24 * HOUR}, {3, 24 * HOUR}}));
    // The flock reminder is delivered exactly at the year's end and counted on Resume. Its
    // cooldown of 2'000'000'000 hours then blocks the next one, where an overflow could have
    // turned it into a time in the past.
    Later(365 * 24 * HOUR);
    Resume();
    Suspend();
    EXPECT_EQ(FireDelays().count(1), 0U) << "the cooldown still holds";
}

TEST_F(NotificationServiceTest, AFreeItemCountsOnlyFromItsLevel) {
    FreeItemCooling(3, 5400, 5);
    // The fallback of 4 hours differs from the 90 minutes of the item, so the result shows which
    // of the two was used.
    rules->Set(NotificationType::DailyReward, -1, -1, 4);
    Grant();
    Start();
    Suspend();
    EXPECT_EQ(FireDelays().at(2), 4 * HOUR);
    // The item needs level 5. Reaching exactly that level is enough, and the change takes effect
    // at the next suspend without a restart.
    users->Profile()->SetLevel(5);
    Resume();
    Suspend();
    EXPECT_EQ(FireDelays().at(2), 90 * MINUTE);
}

TEST_F(NotificationServiceTest, DayLimitHoldsUntilANewDay) {
    // A full flock schedules nothing, which leaves id 3 as the only reminder in this test.
    Flock(10, 10);
    rules->Set(NotificationType::UserNotPlayed, 0, 2, 1);
    Grant();
    Start();
    for (int round = 0; round < 2; ++round) {
        Suspend();
        // One minute past the one hour delay, so the reminder is shown and Resume adds one to
        // AmountSeen. After two rounds the limit of 2 is used up.
        Later(HOUR + MINUTE);
        Resume();
    }
    EXPECT_EQ(Records().Get(3).AmountSeen, 2);
    EXPECT_EQ(Impressions(), (std::vector<std::string>(2, "push_usernotplayed@push_notification")));
    Suspend();
    EXPECT_EQ(FireDelays().count(3), 0U) << "two a day";
    Resume();

    // The flag alone changes nothing in the running service. The count is reset when the next one
    // starts.
    clock->newDay = true;
    Start();
    Suspend();
    EXPECT_EQ(FireDelays().count(3), 1U);
}

TEST_F(NotificationServiceTest, CooldownCountsFromTheLastDelivery) {
    rules->Set(NotificationType::UserNotPlayed, 6, 0, 1);
    Grant();
    Start();
    // Suspending at 08:00 with a delay of one hour puts the delivery at exactly 09:00, which gives
    // the six hour cooldown a round starting point.
    clock->now = DateTime{Engine::Device::Clock::FromLocal(2026, 12, 26, 8, 0)};
    Suspend();
    Later(HOUR);  // shown at 09:00
    Resume();
    ASSERT_EQ(Records().Get(3).LastSent, DateTime{Engine::Device::Clock::FromLocal(2026, 12, 26, 9, 0)});
    EXPECT_EQ(Records().Get(3).AmountSeen, 0) << "no day limit: not counted";

    // Five hours after the delivery the reminder is still held back; at 15:30, six and a half
    // hours after it, the reminder is scheduled again.
    clock->now = DateTime{Engine::Device::Clock::FromLocal(2026, 12, 26, 14, 0)};
    Suspend();
    EXPECT_EQ(FireDelays().count(3), 0U);
    Resume();
    clock->now = DateTime{Engine::Device::Clock::FromLocal(2026, 12, 26, 15, 30)};
    Suspend();
    EXPECT_EQ(FireDelays().count(3), 1U);
}

TEST_F(NotificationServiceTest, SwipedAwayAndNewDayDeliveriesAreCountedByScheduledTime) {
    rules->Set(NotificationType::UserNotPlayed, 0, 3, 1);
    rules->Set(NotificationType::FlockRefilled, 0, 3, 0);
    Grant();
    Start();
    Suspend();
    Later(HOUR + MINUTE);
    // The device no longer knows id 3, so the service can count it only because its recorded time
    // has passed. Both reminders were due at 60 minutes and the clock stands at 61.
    device->Dismiss(3);  // shown, then swiped away before the player is back
    Resume();
    EXPECT_EQ(Records().Get(3).AmountSeen, 1);
    EXPECT_EQ(Records().Get(1).AmountSeen, 1) << "still in the tray";

    // The next day: one still in the tray counts for the new day, the swiped one not at all.
    Suspend();
    // No Resume follows here: the session ends while suspended, and the next Start has to settle
    // what was delivered.
    clock->now.Ticks += 20 * HOUR;
    device->DeliverDue(clock->now.Ticks);
    device->Dismiss(3);
    events->impressions.clear();
    clock->newDay = true;
    Start();
    EXPECT_EQ(Records().Get(1).AmountSeen, 1);
    // Deliveries found at the start of a new day are stamped with the present time and not with
    // their scheduled time, which was the day before. The swiped one leaves no trace because the
    // daily reset clears its record.
    EXPECT_EQ(Records().Get(1).LastSent, clock->now);
    EXPECT_EQ(Records().Get(3).AmountSeen, 0);
    EXPECT_TRUE(Records().Get(3).LastSent.IsDefault());
    EXPECT_EQ(Impressions(), (std::vector<std::string>{"push_flockrefilled@push_notification"}));
}

TEST_F(NotificationServiceTest, MissingCatalogueAndFlockConfigStillLetTheSuspendEndAndSave) {
    configs->Forget<Configs::ISheepConfig>();
    configs->Forget<Configs::IShopContent>();
    rules->Set(NotificationType::DailyReward, -1, -1, 0);
    Grant();
    Start();
    Suspend();
    // The flock and daily reminders depend on the removed configurations and are skipped. The
    // third needs neither and must still be scheduled, so a missing configuration may not abort
    // the whole suspend.
    EXPECT_EQ(FireDelays(), (std::map<int, std::int64_t>{{3, 24 * HOUR}}));
    EXPECT_TRUE(log.Contains("flock configuration"));
}

struct PermissionDialogTest : NotificationServiceTest {
    bool DialogShown() { return dialog->View()->GetNode().ActiveSelf(); }
    void Ask() {
        bus->Fire(QuorvexGames::Ramfold::Signals::PushNotificationPermissionSignal{});
        // A frame has to pass after the signal before the dialog's state is read.
        Frame();
    }
    Engine::Scene::Node& Accept() { return dialog->View()->AcceptButton()->GetNode(); }
    Engine::Scene::Node& Cross() { return dialog->View()->CloseButton()->GetNode(); }
};

TEST_F(PermissionDialogTest, OfferedOnlyInARunThatAllowsIt) {
    Start();
    Ask();
    EXPECT_FALSE(DialogShown());
    // The signal alone is not enough: the player's records must also allow asking in this session.
    // The flag is read on each signal, so no restart is needed.
    Records().SetIsNeedAskPermissionThisAppSession(true);
    Ask();
    ASSERT_TRUE(DialogShown());
    const auto model = dialog->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->HeaderText, "Stay Updated");
    EXPECT_EQ(model->ContextText, "Enable notifications to get updates on new levels, events, and exclusive rewards");
    EXPECT_EQ(model->AcceptText, "Allow");
    EXPECT_EQ(model->AcceptButtonColor, Configs::ButtonColor::blue);
    EXPECT_EQ(model->SheepType, QuorvexGames::Ramfold::MVC::Popups::DefaultDialogModel::SheepHeaderType::PushNotification);
    EXPECT_FALSE(model->HideCloseCross);
    EXPECT_FALSE(model->DeclineAction);
    EXPECT_TRUE(model->DeclineText.empty());
}

TEST_F(PermissionDialogTest, AnsweredOnceAndTheGrantReportedWhenTheSystemAnswers) {
    // Accepting and being granted are separate: a click is reported only for a real grant, so a
    // refusal or silence from the system gives none. In the closed row the system would allow it,
    // but it is not asked.
    struct Case {
        const char* name;
        Sdk::PermissionAnswer system;
        bool accept;
        bool granted;
        std::size_t clicks;
    } cases[] = {
        {"allowed", Sdk::PermissionAnswer::Allow, true, true, 1},
        {"denied by the system", Sdk::PermissionAnswer::Deny, true, false, 0},
        {"the system never answers", Sdk::PermissionAnswer::NoAnswer, true, false, 0},
        {"closed", Sdk::PermissionAnswer::Allow, false, false, 0},
    };
    for (const auto& c : cases) {
        users = ProgressionFakes::UserService::NewPlayer();
        // A fresh device drops the grant of the first row, which would otherwise make the later
        // rows look granted.
        device = Sdk::LocalNotifications::Open({}, tray);
        device->SetPermissionAnswer(c.system);
        events->clicks.clear();
        Start();
        Records().SetIsNeedAskPermissionThisAppSession(true);
        Ask();
        ASSERT_TRUE(DialogShown()) << c.name;
        Tap(c.accept ? Accept() : Cross());
        // Marked as asked at the tap, before the system answers, and also when the dialog is
        // closed with the cross.
        EXPECT_TRUE(Records().IsPermissionAsked()) << c.name;
        // Gives the system's answer time to arrive; the grant and the click are checked only
        // afterwards.
        loop.AdvanceFrames(3);
        EXPECT_EQ(device->IsPermissionGranted(), c.granted) << c.name;
        ASSERT_EQ(events->clicks.size(), c.clicks) << c.name;
        if (c.clicks > 0) {
            EXPECT_EQ(events->clicks[0].shownObject, "allow_push_notifications");
            EXPECT_EQ(events->clicks[0].context, "push_notification_native_popup");
            EXPECT_TRUE(events->clicks[0].enrich);
        }
        // The session flag is still set here, so it is the asked mark that keeps the dialog from
        // opening again.
        Ask();
        EXPECT_FALSE(DialogShown()) << c.name << ": never twice";
    }
}

TEST_F(NotificationServiceTest, DisposedServiceNoLongerSchedules) {
    Grant();
    Start();
    // Permission is granted and the default rules would schedule at least the flock reminder, so
    // an empty device shows that the service has let go of the pause event.
    service->Dispose();
    Suspend();
    EXPECT_TRUE(device->Pending().empty());
}

}  // namespace
