/*
 * Sets up the booster inventory popup for tests, with fakes for configuration, user data and
 * analytics around real booster services. The constructor registers components, offers and
 * bindings; Boot then fills the player's profile, starts the services and builds the popups, and
 * Open shows the inventory, so a test calls Boot before Open. Taps go in through the entries'
 * buttons, and results are read from the views, the profile, the booster service and the recorder.
 * Services, popups and tests share the same objects, so a change made through one is seen by the
 * others.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSelectionComponentTypes.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventoryComponentTypes.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectController.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsController.h"
#include "game/Services/Boosters/BoosterService.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Inventory/BoostersInventory.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Signals/GameEndedSignal.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RamfoldTests::BoosterInventory {

namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using BoostersData = Services::Boosters::IBoosterService::BoostersData;

// Slot caps and refill packs by booster id; an id without parameters answers 0.
class OfferConfig final : public Configs::IBoostersConfig {
public:
    // Replaces the whole entry of an id. The price is per booster, not per pack: an amount of 5 at
    // 40 is offered as "x5 200".
    void Set(int id, int cap, int amount, int price) { parameters[id] = {cap, amount, price}; }
    const std::map<int, Configs::BoosterConfigParameters>& BoostersParameters() const override { return parameters; }
    int GetSlotCapByBoosterId(int id) const override { return Find(id).Cap; }
    int GetOfferAmountByBoosterId(int id) const override { return Find(id).OfferAmount; }
    int GetOfferPriceByBoosterId(int id) const override { return Find(id).OfferPrice; }
    // Open to the tests, so that one can erase an id and leave its booster without an offer.
    std::map<int, Configs::BoosterConfigParameters> parameters;

private:
    Configs::BoosterConfigParameters Find(int id) const {
        const auto it = parameters.find(id);
        return it == parameters.end() ? Configs::BoosterConfigParameters{} : it->second;
    }
};

// Impressions and clicks as "object|context", refill purchases as "booster|amount|source".
class Analytics final : public RamfoldTests::NullAnalytics {
public:
    // The texts are copied into strings, because a string_view may not outlive the call. The flag
    // is not recorded.
    void Impression(std::string_view shown, std::string_view context, bool) override {
        impressions.push_back(std::string(shown) + "|" + std::string(context));
    }
    void Click(std::string_view clicked, std::string_view context, bool) override {
        clicks.push_back(std::string(clicked) + "|" + std::string(context));
    }
    void BoosterInGameCurrencyPurchase(std::string_view booster, int amount, std::string_view source) override {
        purchases.push_back(std::string(booster) + "|" + std::to_string(amount) + "|" + std::string(source));
    }
    std::vector<std::string> impressions;
    std::vector<std::string> clicks;
    std::vector<std::string> purchases;
};

// The popup from its real templates over the real booster service and inventory, on a new player's
// record; the not-enough-coins popup is real but has no store behind it. Packs: 3 boosters at 100
// coins each for every kind, slot cap 3.
struct InventoryFixture : RamfoldTests::Popups::PopupFixture {
    InventoryFixture() {
        // Both sets of components are registered here, before Boot builds the popups from
        // templates.
        QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::RegisterBoosterSelectionComponents(*registry);
        Popups::RegisterBoosterInventoryComponents(*registry);
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::GameEndedSignal>();
        for (int id = 0; id < 3; ++id) offers->Set(id, 3, 3, 100);
        // The level service holds this same object, so a later offers->Set changes what it hands
        // out. Entries already on show are repriced when a test raises configurationsUpdated.
        levels->boostersConfig = offers;
        configs->Provide<Configs::INewPlayerConfig>([](int) { return std::make_shared<ProgressionFakes::NewPlayerConfig>(0); });
        liveOps->playerId = "player";
        listener->Initialize();
        // Keeps the reported currency changes in order. The callback captures this, so the
        // destructor ends the subscription before anything else.
        currency = listener->CurrencyChanged().Subscribe(
            [this](const Services::User::CurrencyData& d) { changes.push_back(d); });

        // Bound under the interface types, as the popup that Boot hands this container to knows
        // the services by those.
        container->BindInstance<Services::Boosters::IBoosterService>(boosters);
        container->BindInstance<Services::UILoader::IUILoader>(uiLoader);
        container->BindInstance<Services::Analytics::IAnalytics>(recorder);
        container->BindInstance<Services::User::IUserService>(users);
        container->BindInstance(slotFactory);
    }
    // Popups go before the services they were built with. They are checked for null because a test
    // may end before Boot has made them. The last Frame runs while the members still exist, so
    // work put off to the next frame finds them alive.
    ~InventoryFixture() {
        currency.Dispose();
        if (popup) popup->Dispose();
        if (coinsPopup) coinsPopup->Dispose();
        boosters->Dispose();
        listener->Dispose();
        Frame();
    }

    // Starts the services with `open` booster slots and the stacks, then the two popups.
    void Boot(int open, const std::vector<Services::LiveOps::IPlayerData::BoosterItem>& stacks, std::int64_t coins = 500) {
        // A failed ASSERT in here returns from Boot only; the test that called it goes on.
        auto inventoryStart = Finish(inventory->InitializeAsync());
        ASSERT_TRUE(inventoryStart.IsCompletedSuccessfully());
        // Slots open from the first one up, so `open` may not exceed the number of slots in the
        // profile.
        for (int i = 0; i < open; ++i) Profile()->BoosterSlotData()->GetBoosterSlots()[static_cast<std::size_t>(i)]->UnlockSlot();
        Profile()->BoosterItemData()->InitBoosterItemFromKinoa(stacks);
        Profile()->Coins()->SetAmount(coins);
        // Comes after the slots and stacks are filled in, because the start equips what it finds.
        // With one open slot, a cap of 3 and the first usable stack {1, 4}, three go into the slot
        // and the entry shows 1. Boosters that should stay unequipped are added after Boot.
        auto start = Finish(boosters->InitializeAsync());
        ASSERT_TRUE(start.IsCompletedSuccessfully());
        // With no store behind this popup, tests play a coin purchase by raising
        // PurchaseSuccessful themselves.
        coinsPopup = std::make_unique<Popups::NotEnoughCoinsController>(canvas->Ref(), uiLoader, assetLoader, recorder,
                                                                        listener, nullptr, configs, users, nullptr);
        Initialize(*coinsPopup);
        popup = std::make_shared<Popups::BoosterInventorySelectController>(canvas->Ref(), users, uiLoader, assetLoader,
                                                                           recorder, listener, boosters, levels, container);
        Initialize(*popup);
        for (int i = 0; i < 3; ++i) Frame();  // the entries start on their own
        // Drops what was logged during the start, so a test sees only messages it caused.
        log.Clear();
    }
    void Open() {
        auto* shown = uiLoader->ShowPopup<QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::IBoosterInventorySelectController>("Not_Set");
        // Found by the interface the pre-game slots ask for.
        ASSERT_NE(shown, nullptr);
        // The helpers below read `popup`, so the loader has to hand back that very controller.
        ASSERT_EQ(dynamic_cast<Popups::BoosterInventorySelectController*>(shown), popup.get());
        for (int i = 0; i < 3; ++i) Frame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Indexed by position, not by booster id: with the stacks {2, 0} and {1, 4}, entry 0 is
    // booster 2.
    std::vector<Popups::SelectBoosterController*> Entries() const { return popup->View()->BoosterButtons(); }
    Popups::SelectBoosterView* ViewOf(int entry) const {
        return Entries()[static_cast<std::size_t>(entry)]->GetNode().GetComponent<Popups::SelectBoosterView>();
    }
    std::string State(int entry) const {
        auto* animator = ViewOf(entry)->EntryAnimator();
        // "?" matches no state a test expects, so a missing animator fails the comparison and is
        // not dereferenced.
        return animator != nullptr ? animator->CurrentStateName() : "?";
    }
    // Raises the click event itself, past any hit test, so a test can also tap an entry whose
    // stack is used up. The frame after it lets the animator take up the new state.
    void TapEntry(int entry) {
        ViewOf(entry)->SelectButton()->OnClick.Raise();
        Frame();
    }
    void TapBuy(int entry) {
        ViewOf(entry)->BuyButton()->OnClick.Raise();
        Frame();
    }
    Engine::Scene::Node* CoinsGain(int entry) const { return Entries()[static_cast<std::size_t>(entry)]->_coinsAnimation.Live(); }
    // CoinsGain may be null, which counts as not shown.
    bool CoinsGainShown(int entry) const { return CoinsGain(entry) != nullptr && CoinsGain(entry)->ActiveSelf(); }
    std::string CoinsGainText(int entry) const { return Entries()[static_cast<std::size_t>(entry)]->_amountText.Get()->GetText(); }
    bool Shown() const { return popup->View()->GetNode().ActiveSelf(); }
    bool CoinsPopupShown() const { return coinsPopup->View()->GetNode().ActiveSelf(); }
    std::string Balance() const { return popup->View()->CoinsBalanceText()->GetText(); }
    std::int64_t Coins() const { return Profile()->Coins()->GetAmount(); }
    // Counts the boosters in slots as well: with 3 owned and all equipped, buying a pack of 3
    // gives 6 here while the entry shows 3. -1 means there is no stack, unlike 0 for an empty one.
    int Stack(int id) const {
        const auto stack = boosters->GetBoosterFromInventoryById(id);
        return stack ? stack->Amount() : -1;
    }
    // Booster id and amount per slot; {-1, 0} for an empty one.
    std::vector<std::pair<int, int>> Slots() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& s : boosters->GetBoosterSelection())
            out.emplace_back(s->IsBoosterInSlot() ? std::pair{s->Booster->ID(), s->Booster->Amount()} : std::pair{-1, 0});
        return out;
    }
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const { return users->Profile(); }

    // The order of these members matters: inventory, boosters, listener and slotFactory are built
    // from members declared above them or in the base, and members are destroyed in reverse order.
    std::shared_ptr<OfferConfig> offers = std::make_shared<OfferConfig>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ProgressionFakes::DataService> device = std::make_shared<ProgressionFakes::DataService>();
    std::shared_ptr<ProgressionFakes::StubLevelService> levels = std::make_shared<ProgressionFakes::StubLevelService>();
    std::shared_ptr<ProgressionFakes::LiveOpsService> liveOps = std::make_shared<ProgressionFakes::LiveOpsService>();
    // One catalogue serves both the booster service and the listener.
    std::shared_ptr<const BoostersData> catalogue = Configs::Providers::LocalConfig::LocalAssetJson::Load<BoostersData>();
    std::shared_ptr<Services::Inventory::BoostersInventory> inventory =
        std::make_shared<Services::Inventory::BoostersInventory>(users, device);
    std::shared_ptr<Services::Boosters::BoosterService> boosters = std::make_shared<Services::Boosters::BoosterService>(
        users, inventory, catalogue, bus, levels, configs, liveOps);
    std::shared_ptr<Services::User::UserDataEventListener> listener =
        std::make_shared<Services::User::UserDataEventListener>(users, levels, catalogue);
    std::shared_ptr<Analytics> recorder = std::make_shared<Analytics>();
    std::shared_ptr<QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory> slotFactory =
        QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory::FromAssets(assets, registry);
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    // Both popups stay null until Boot builds them.
    std::unique_ptr<Popups::NotEnoughCoinsController> coinsPopup;
    std::shared_ptr<Popups::BoosterInventorySelectController> popup;
    std::vector<Services::User::CurrencyData> changes;
    Engine::Reactive::Event<const Services::User::CurrencyData&>::Subscription currency;
};

}  // namespace RamfoldTests::BoosterInventory
