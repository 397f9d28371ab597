/*
 * Adds to the main menu fixture what the flock panel and the not-enough-sheep popup need: a
 * countdown raised by hand, a clock the test sets, and a listener that writes down balance
 * reports. FlockFixture binds these in its constructor, before any menu exists. Panel() builds and
 * shows the menu on its first call, so wallets, clock and configurations that the panel should
 * start from are set before it. The popup is likewise built on first use and shares the menu's
 * users, levels, probe and listener, so both act on the same wallets.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device/Clock.h"
#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepController.h"
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyController.h"
#include "game/Services/SheepRegenerator/IItemRegenerator.h"
#include "game/Services/Timer/ITimerService.h"
#include "tests/game/MVC_UI/Components/UserHeader/UserHeaderFixture.h"
#include "tests/game/MVC_UI/Screens/MainMenu/MainMenuFixture.h"

namespace RamfoldTests::SheepEnergy {

namespace Menu = QuorvexGames::Ramfold::MVC::Screens::MainMenu;
namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
namespace Services = QuorvexGames::Ramfold::Services;
using Engine::Tasks::Task;

// Notes each balance report as "Sheep PaidWithCoins Lobby" with the wallets it saw.
class Listener final : public Services::User::IUserDataEventListener {
public:
    explicit Listener(std::shared_ptr<ProgressionFakes::UserService> users) : _users(std::move(users)) {}
    Engine::Reactive::Event<const Services::User::CurrencyData&>& CurrencyChanged() override { return _currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return _level; }
    // Reads the wallets at the moment of the call, so a report shows whether the purchase was
    // already complete. After five sheep bought at 100 coins each out of 2000, both reports end in
    // "at 12 sheep 1500 coins". Types and reasons not named here are written as "Other".
    void BalanceChanged(Services::Configs::RewardTypeId type, Services::User::BalanceChangeReason reason,
                        const std::string& source) override {
        using Services::Configs::RewardTypeId;
        using Services::User::BalanceChangeReason;
        const auto profile = _users->Profile();
        std::string text = type == RewardTypeId::Coins ? "Coins " : type == RewardTypeId::Sheep ? "Sheep " : "Other ";
        text += reason == BalanceChangeReason::PaidWithCoins ? "PaidWithCoins " : reason == BalanceChangeReason::Free ? "Free " : "Other ";
        text += source + " at " + std::to_string(profile->Energy()->GetAmount()) + " sheep " +
                std::to_string(profile->Coins()->GetAmount()) + " coins";
        reports.push_back(text);
    }
    void BoosterBalanceChanged(int, Services::User::BalanceChangeReason, int, const std::string&) override {}
    Services::User::CachedUserData UserData() const override { return {}; }
    void Initialize() override {}
    void Dispose() override {}
    std::vector<std::string> reports;

private:
    std::shared_ptr<ProgressionFakes::UserService> _users;
    Engine::Reactive::Event<const Services::User::CurrencyData&> _currency;
    Engine::Reactive::Event<int> _level;
};

// Has no timer of its own and adds no sheep: the countdown moves only when a test raises the
// event, with the span it chooses.
class Regenerator final : public Services::SheepRegenerator::IItemRegenerator {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "SheepRegenerator"; }
    Engine::Reactive::Event<Services::SheepRegenerator::Duration>& TimeUntilNextRegenerationChanged() override {
        return countdown;
    }
    Engine::Reactive::Event<Services::SheepRegenerator::Duration> countdown;
};

// A game clock the test sets: the day it is, and whether that is later than the last exit's.
class Clock final : public Services::Timer::ITimerService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TimerService"; }
    Engine::Reactive::Event<>& InitTimersHandler() override { return _init; }
    Engine::Reactive::Event<>& SaveTimersHandler() override { return _save; }
    std::int64_t LastExitTimeTicks() const override { return 0; }
    std::int64_t CurrentTimeTicks() const override { return now; }
    void SaveTimers() override {}
    Services::User::Data::DateTime GetCurrentDateTime() const override { return {now}; }
    Services::User::Data::DateTime GetLastExitDateTime() const override { return {}; }
    double GetSecondsSinceLastLogin() const override { return 0.0; }
    // A plain flag, not worked out from the two dates, so it stays as the test set it however the
    // clock moves.
    bool IsNewDayStarted() const override { return newDay; }
    double GetSecondsUntilNextDayStarts() const override { return 3600.0; }
    // Moves the date on by exactly one day at the same hour and leaves newDay alone.
    void NextDay() { now += Engine::Device::Clock::TICKS_PER_DAY; }

    bool newDay = false;
    // Ten hours into a day, well away from midnight, so the date changes only through NextDay or a
    // direct write.
    std::int64_t now = 739'000 * Engine::Device::Clock::TICKS_PER_DAY + 10 * 3600 * Engine::Device::Clock::TICKS_PER_SECOND;

private:
    Engine::Reactive::Event<> _init;
    Engine::Reactive::Event<> _save;
};

inline const std::string SHOP = "QuorvexGames.Ramfold.MVC.Screens.Shop.IShopController";
inline const std::string PRE_GAME_SCREEN = "QuorvexGames.Ramfold.MVC.Screens.PreGame.PreGameScreenController";

// The main menu from its real templates with the flock panel's services, and the
// not-enough-sheep popup beside it on the same canvas.
struct FlockFixture : MainMenu::MainMenuFixture {
    // The base constructor has already set ten sheep, so with the limit of 12 the flock starts two
    // short, with 2000 coins to spend.
    FlockFixture() {
        container->BindInstance<Services::SheepRegenerator::IItemRegenerator>(regenerator);
        container->BindInstance<Services::Timer::ITimerService>(clock);
        container->BindInstance<Services::User::IUserDataEventListener>(listener);
        flock()->SetNewLimit(12);
        profile()->Coins()->SetAmount(2000);
    }
    // The loader belongs to the base fixture and outlives the shop member, which it knows by
    // reference, so the shop is taken out before it is destroyed. This runs whether or not
    // BindShop was called.
    ~FlockFixture() {
        if (popup) popup->Dispose();
        uiLoader->RemoveScreen(shop);
    }

    // The menu shown, its flock panel started.
    Menu::SheepEnergyController& Panel() {
        // Built once; later calls only look the panel up, so they do not show a menu again that
        // the test has hidden.
        if (!menu) {
            MakeMenu();
            menu->Show("Loading_Screen");
            Advance(100);
        }
        auto* panel = View()->GetNode().GetComponentInChildren<Menu::SheepEnergyController>(true);
        // A reference cannot stand for a missing panel, so this throws, and gtest reports the
        // exception as a failure of the test.
        if (panel == nullptr) throw std::logic_error("the main menu has no flock panel");
        return *panel;
    }
    // Call Panel() first: this searches the menu that Panel() builds and does not build one
    // itself.
    Menu::SheepEnergyView& PanelView() { return *View()->GetNode().GetComponentInChildren<Menu::SheepEnergyView>(true); }

    Popups::NotEnoughSheepController& Popup() {
        // Built late so that a test can set wallets and configurations first, and so that tests of
        // the panel alone carry no popup.
        if (!popup) {
            popup = std::make_unique<Popups::NotEnoughSheepController>(canvas->Ref(), nullptr, users, levels, probe,
                                                                       header.configs, assetLoader, clickAnalytics,
                                                                       listener);
            Initialize(*popup);
        }
        return *popup;
    }
    Popups::NotEnoughSheepView& PopupView() { return *Popup().View(); }
    // The shop screen, registered with the loader.
    void BindShop() { uiLoader->AddScreen(shop); }

    std::shared_ptr<Regenerator> regenerator = std::make_shared<Regenerator>();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(users);
    // Not known to the loader until BindShop, which lets a test check what happens when there is
    // no shop to open.
    UserHeader::FakeShop shop;
    std::unique_ptr<Popups::NotEnoughSheepController> popup;
};

}  // namespace RamfoldTests::SheepEnergy
