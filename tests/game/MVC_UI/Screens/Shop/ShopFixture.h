/*
 * Runs the shop screen on a mix of real services, fakes and recorders, over one player record that
 * lasts as long as the fixture. A test may first set the clock, the limits or the content, and may
 * call StartStore; Open then adds the sections, binds the container on first use and shows the
 * screen. Clicks go through the item's view into the services, and the outcome is read from the
 * profile, the journal, the event names and the block signals. Bind includes the store service
 * only if it already exists, so StartStore has to come before the first Open.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/Device/Clock.h"
#include "engine/Sdk/Store/EmbeddedStore.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderComponents.h"
#include "game/MVC_UI/Screens/Shop/Item/ShopItemController.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionController.h"
#include "game/MVC_UI/Screens/Shop/ShopComponentTypes.h"
#include "game/MVC_UI/Screens/Shop/ShopController.h"
#include "game/MVC_UI/Screens/Shop/ShopTemplates.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Purchases/GamingServicesCore.h"
#include "game/Services/Purchases/IAPService.h"
#include "game/Services/Purchases/RewardPurchaseGranter.h"
#include "game/Services/Rewards/RewardService.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/Signals/ShopBlockSignal.h"
#include "tests/engine/StorageTempDir.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace ShopTesting {

namespace Shop = QuorvexGames::Ramfold::MVC::Screens::Shop;
namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace Purchases = QuorvexGames::Ramfold::Services::Purchases;
namespace Store = Engine::Sdk::Store;
using Configs::PriceType;
using Configs::RewardTypeId;
using LimitData = Services::User::Data::LimitData;

// What a test writes for a reward; ShopContent::Add turns it into a configuration value.
struct Reward {
    RewardTypeId type;
    int amount;
};

// One catalogue item; ids key the saved limits.
struct Item {
    // Keep ids unique across all sections: ItemOf returns the first match, and two items with one
    // id would share a limits entry.
    int id = 1;
    PriceType priceType = PriceType::Free;
    float price = 0.0F;
    // An item left at its defaults is free and gives 100 coins at level 1.
    std::vector<Reward> rewards{{RewardTypeId::Coins, 100}};
    int level = 1;
    int availability = -1;
    int availabilityPerDay = -1;
    float cooldown = 0.0F;
    std::string productId = "-";
};

// The id is copied into each item's SectionId; the position in the shop comes from the order of
// the Add calls instead.
struct Section {
    int id;
    std::string name;
    std::vector<Item> items;
};

// The fixture's provider returns this same object for any level, so a section added later is there
// at the next read.
class ShopContent final : public Configs::IShopContent {
public:
    const std::vector<std::shared_ptr<const Configs::IShopSection>>& ShopSections() const override { return sections; }
    // Appends without looking for duplicates: adding a section twice lists it twice.
    void Add(const Section& section) {
        std::vector<std::shared_ptr<const Configs::IShopItem>> made;
        for (const auto& item : section.items) {
            Configs::Shop::ShopItemValues values;
            values.Id = item.id;
            values.SectionId = section.id;
            values.Level = item.level;
            values.ItemName = "item " + std::to_string(item.id);
            values.ProductId = item.productId;
            values.PriceKind = item.priceType;
            values.Price = item.price;
            values.Availability = item.availability;
            values.AvailabilityPerDay = item.availabilityPerDay;
            values.Cooldown = item.cooldown;
            for (const auto& r : item.rewards) {
                // The unlock type is GiftCoins for every reward, whatever its own type, so only
                // type and amount tell rewards apart.
                values.Rewards.push_back(
                    std::make_shared<Configs::RewardValue>(Configs::UnlockContentType::GiftCoins, r.type, r.amount));
            }
            made.push_back(std::make_shared<Configs::Shop::ShopItem>(values));
        }
        // The position is the size before the push: the first section gets 0, the second 1.
        sections.push_back(std::make_shared<Configs::Shop::ShopSection>(section.id, section.name,
                                                                       static_cast<int>(sections.size()), made));
    }
    std::vector<std::shared_ptr<const Configs::IShopSection>> sections;
};

// The game clock as the test sets it.
class Clock final : public Services::Timer::ITimerService {
public:
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TimerService"; }
    Engine::Reactive::Event<>& InitTimersHandler() override { return init; }
    Engine::Reactive::Event<>& SaveTimersHandler() override { return save; }
    std::int64_t LastExitTimeTicks() const override { return lastExit; }
    std::int64_t CurrentTimeTicks() const override { return now; }
    // Only raises the event; `lastExit` stays as the test left it.
    void SaveTimers() override { save.Raise(); }
    Services::User::Data::DateTime GetCurrentDateTime() const override { return {now}; }
    Services::User::Data::DateTime GetLastExitDateTime() const override { return {lastExit}; }
    // Not derived from `now` and `lastExit`, so a test that moves the clock sets this field as
    // well.
    double GetSecondsSinceLastLogin() const override { return secondsAway; }
    bool IsNewDayStarted() const override {
        // Compares calendar dates, not elapsed time. The defaults, 06:00 and 12:00 of one day,
        // give false; adding DAY to `now` gives true, and a clock set back to an earlier date
        // gives false.
        return Engine::Device::Clock::DatePart(now) > Engine::Device::Clock::DatePart(lastExit);
    }
    double GetSecondsUntilNextDayStarts() const override { return secondsToMidnight; }

    static constexpr std::int64_t DAY = Engine::Device::Clock::TICKS_PER_DAY;
    Engine::Reactive::Event<> init;
    Engine::Reactive::Event<> save;
    std::int64_t now = 739'000 * DAY + DAY / 2;  // a noon
    // A quarter of a day past midnight, so 06:00 on the same date as `now`.
    std::int64_t lastExit = 739'000 * DAY + DAY / 4;
    double secondsAway = 0.0;
    // Twelve hours, which fits the noon in `now`. It does not follow `now`, so change both
    // together when the time of day moves.
    double secondsToMidnight = 43'200.0;
};

// One reported real-money purchase. The strings are copies, because the reporting call passes
// views that may not outlive it.
struct Purchase {
    std::string productId;
    bool successful;
    std::string transactionId;
    std::string reason;
};

// Records what the shop reports, in order.
class Analytics final : public RamfoldTests::NullAnalytics {
public:
    // Keeps the details in `purchases` and one short line in `journal`. Price, price type and
    // bought items are not recorded, so a test cannot check them here.
    void RealMoneyPurchase(std::string_view productId, const BoughtItems&, float, bool successful, std::string_view source,
                           PriceType, std::string_view transactionId, std::string_view reason, bool) override {
        // A wrong source fails the running test from inside the call, without stopping it.
        EXPECT_EQ(source, "Shop");
        purchases.push_back({std::string(productId), successful, std::string(transactionId), std::string(reason)});
        journal.push_back(successful ? "analytics:store-completed" : "analytics:store-failed");
    }
    void PurchaseAttempt(std::string_view productId, const BoughtItems&, float, std::string_view, PriceType, bool) override {
        journal.push_back("analytics:attempt " + std::string(productId));
    }
    void InGameCurrencyPurchase(std::string_view productId, PriceType currency, const BoughtItems&, std::string_view, float,
                                bool) override {
        // The currency is written as its enum number, so reordering PriceType changes the text
        // that tests compare with.
        journal.push_back("analytics:in-game " + std::string(productId) + " " + std::to_string(static_cast<int>(currency)));
    }
    void BoosterInGameCurrencyPurchase(std::string_view rewardType, int amount, std::string_view source) override {
        // Amount and source are part of the line: two of a type "x" bought from "Shop" read
        // "analytics:booster x 2 Shop".
        journal.push_back("analytics:booster " + std::string(rewardType) + " " + std::to_string(amount) + " " +
                          std::string(source));
    }
    std::vector<Purchase> purchases;
    // All four reports write to this one list, so a test can check their order against each other.
    std::vector<std::string> journal;
};

// The shop over the real store service on the embedded store, the real reward service and the
// generic dialog, on a new player's record (level 1, 100 coins, a full flock).
struct ShopFixture : ::testing::Test, RamfoldTests::Popups::PopupFixture {
    ShopFixture() {
        // The component types go into the registry before Bind builds the shop templates from it.
        Shop::RegisterShopComponents(*registry);
        QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader::RegisterUserHeaderComponents(*registry);
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::ShopBlockSignal>();
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::MainMenuBlockSignal>();
        // The lambda reads the member at each request, so a test may even replace `shop` before
        // opening.
        configs->Provide<Configs::IShopContent>([this](int) { return shop; });
        listener->Initialize();
        // A constructor cannot hold ASSERT_TRUE, which returns from the function, so a failure
        // here is reported and the set-up goes on.
        EXPECT_TRUE(Finish(rewards->InitializeAsync()).IsCompletedSuccessfully());
        dialog = MakeDialog();
        // Keeps each block and unblock in order, true for blocked.
        blocks = bus->Subscribe<QuorvexGames::Ramfold::Signals::ShopBlockSignal>(
            [this](const QuorvexGames::Ramfold::Signals::ShopBlockSignal& s) { blockSignals.push_back(s.IsBlocked()); });
    }
    ~ShopFixture() override {
        // The shop goes first because it works with the dialog, the rewards and the listener. It
        // is null in a test that never opened it.
        if (controller) controller->Dispose();
        dialog->Dispose();
        rewards->Dispose();
        listener->Dispose();
    }

    // The store service on the embedded store under the test's folder, started and granting.
    void StartStore() {
        store = Store::EmbeddedStore::Create(dir.Path() / "Store");
        // Purchases are granted through the same reward service and user record the shop uses, so
        // their effect shows in Coins and the profile.
        iap = std::make_shared<Purchases::IAPService>(configs, store, users, data,
                                                      std::make_shared<Purchases::RewardPurchaseGranter>(rewards, users, liveOps, listener));
        Purchases::GamingServicesCore core(store, [] { return std::string("Prod"); });
        // Both tasks are started before any frame runs and share the five frames below. `core` is
        // a local, so it has to last until they have run.
        auto coreStep = core.InitializeAsync();
        auto step = iap->InitializeAsync();
        loop.AdvanceFrames(5);
        // On failure this leaves only StartStore, before granting starts; the calling test carries
        // on.
        ASSERT_TRUE(step.IsCompletedSuccessfully());
        iap->StartGranting();
    }

    // Collects what the shop's parts resolve. Calls without a type argument bind under the
    // pointer's own class, the others under the named interface.
    void Bind() {
        container = std::make_shared<Engine::DI::DiContainer>();
        container->BindInstance<Services::User::IUserService>(users);
        container->BindInstance<Services::Rewards::IRewardService>(rewards);
        // Without StartStore there is no binding for the store service at all, rather than a null
        // one.
        if (iap) container->BindInstance<Purchases::IIAPService>(iap);
        container->BindInstance<Services::Timer::ITimerService>(clock);
        container->BindInstance(bus);
        container->BindInstance<Services::LevelStars::ILevelService>(levels);
        container->BindInstance(boosters);
        container->BindInstance<Services::LiveOps::ILiveOpsService>(liveOps);
        container->BindInstance<Services::Analytics::IAnalytics>(std::static_pointer_cast<Services::Analytics::IAnalytics>(recorder));
        container->BindInstance<Services::User::IUserDataEventListener>(listener);
        container->BindInstance<Services::UILoader::IUILoader>(uiLoader);
        container->BindInstance<Services::Configs::IConfigService>(configs);
        container->BindInstance<Services::AssetLoader::IAssetLoader>(assetLoader);
        container->BindInstance(sprites);
        container->BindInstance(Shop::ShopTemplates::FromAssets(assets, registry));
        container->BindInstance(Configs::Providers::LocalConfig::LocalAssetJson::Load<QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase>());
    }

    // The shop made and initialised as the main scene does, then shown.
    Shop::ShopController& Open(std::vector<Section> sections = {}) {
        // Adds to what is already there, so passing the same sections to a second Open would list
        // them twice.
        for (const auto& s : sections) shop->Add(s);
        // Built once and kept, so a reopened shop gets the same services. A test may call Bind
        // itself beforehand to add bindings of its own.
        if (!container) Bind();
        controller = std::make_unique<Shop::ShopController>(canvas->Ref(), uiLoader, assetLoader, recorder, configs, users,
                                                            listener, bus, container);
        Initialize(*controller);
        controller->Show("test");
        Frame();
        // The reference is good until Reopen or the end of the fixture, since the controller is
        // owned here.
        return *controller;
    }
    // The next start: the old shop goes, a new one is made on the same record.
    Shop::ShopController& Reopen() {
        // Any reference from an earlier Open is dead after this. The old controller is gone before
        // the two frames run, so old and new never exist together.
        controller->Dispose();
        controller.reset();
        Frame();
        Frame();
        // Opens with no new sections: content, container, clock and saved limits carry over.
        return Open();
    }

    std::vector<Shop::ShopItemController*> Items() const {
        std::vector<Shop::ShopItemController*> items;
        // The search also takes in inactive nodes; without a controller or view the list stays
        // empty.
        if (controller && controller->View()) controller->View()->GetNode().GetComponentsInChildren(items, true);
        // Destroyed nodes can still be found in the tree, and an item without a model has no id to
        // ask for. The destroyed check comes first so that such an item's model is not touched.
        std::erase_if(items, [](auto* item) { return item->GetNode().IsDestroyed() || !item->Model(); });
        return items;
    }
    // Searches afresh at each call, so fetch the item again after anything that may rebuild the
    // list. Null means no live item has the id.
    Shop::ShopItemController* ItemOf(int id) const {
        for (auto* item : Items()) {
            if (item->Model()->ID() == id) return item;
        }
        return nullptr;
    }
    // A tap on the item's buy button, then the frames its click waits for.
    void Click(int id) {
        auto* item = ItemOf(id);
        // A missing item fails the test with its id, but the assertion leaves only this function.
        ASSERT_NE(item, nullptr) << id;
        auto* view = item->GetNode().GetComponent<Shop::ShopItemView>();
        ASSERT_NE(view, nullptr);
        view->BuyButton()->Press();
        loop.AdvanceFrames(12);
    }
    // Moves the loop's time only; the fixture's `clock` stays where the test set it.
    void ClaimEnds() { loop.AdvanceTime(1100); }
    void Accept() {
        // Fails here when no dialog is open, instead of pressing a button on a hidden one.
        ASSERT_TRUE(DialogShown());
        dialog->View()->AcceptButton()->Press();
        Frame();
    }
    bool DialogShown() const { return dialog->View()->GetNode().ActiveSelf(); }
    // The pointer is borrowed from the dialog, so read it again after another dialog is shown.
    const Popups::DefaultDialogModel* DialogModel() const { return dialog->Model().get(); }
    // Needs an open shop, as it goes through `controller` unchecked.
    bool Blocked() const { return controller->View()->BlockPanel()->ActiveSelf(); }
    std::int64_t Coins() const { return users->Profile()->Coins()->GetAmount(); }
    // Gives the entry itself, not a copy, so a test can change limits before Open or Reopen. The
    // key is the id as text: 7 becomes "7".
    LimitData& Limits(int id) const { return users->Profile()->ShopItems()->Get(std::to_string(id)); }
    bool HasLimits(int id) const { return users->Profile()->ShopItems()->HasItem(std::to_string(id)); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : liveOps->events) names.push_back(e.name);
        return names;
    }

    // Declared before the store so that it is destroyed after it: the store keeps its files in
    // this folder.
    StorageTesting::TempDir dir;
    std::shared_ptr<ShopContent> shop = std::make_shared<ShopContent>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ProgressionFakes::DataService> data = std::make_shared<ProgressionFakes::DataService>();
    std::shared_ptr<ProgressionFakes::StubLevelService> levels = std::make_shared<ProgressionFakes::StubLevelService>();
    std::shared_ptr<ProgressionFakes::LiveOpsService> liveOps = std::make_shared<ProgressionFakes::LiveOpsService>();
    std::shared_ptr<Configs::Providers::LocalConfig::ScriptableData::BoostersData> boosters =
        Configs::Providers::LocalConfig::LocalAssetJson::Load<Configs::Providers::LocalConfig::ScriptableData::BoostersData>();
    // Members are built in declaration order, so this must stay below `users`, `levels` and
    // `boosters`, and above `rewards`, which receives it.
    std::shared_ptr<Services::User::UserDataEventListener> listener =
        std::make_shared<Services::User::UserDataEventListener>(users, levels, boosters);
    std::shared_ptr<Services::Rewards::RewardService> rewards =
        std::make_shared<Services::Rewards::RewardService>(levels, users, nullptr, bus, listener, nullptr);
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Analytics> recorder = std::make_shared<Analytics>();
    std::shared_ptr<Services::Rewards::Data::ShopSpritesDatabase> sprites =
        Configs::Providers::LocalConfig::LocalAssetJson::Load<Services::Rewards::Data::ShopSpritesDatabase>();
    // This and `iap` stay null until StartStore.
    std::shared_ptr<Store::EmbeddedStore> store;
    std::shared_ptr<Purchases::IAPService> iap;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::unique_ptr<Popups::DefaultDialogController> dialog;
    std::unique_ptr<Shop::ShopController> controller;
    std::vector<bool> blockSignals;
    Engine::DI::SignalSubscriptionId blocks = 0;
};

}  // namespace ShopTesting
