/*
 * Runs a main menu built from its real controller and templates over recording fakes, so a test
 * can tap, fire signals and then read what the menu asked of its services. The reward, booster and
 * level fakes write to one journal owned by the fixture, which keeps the order of calls across
 * them in a single list. UILoaderProbe sits between the menu and the base fixture's loader, noting
 * each opening before passing it on. MainMenuFixture declares the signals and fills the container
 * when constructed; MakeMenu then builds the controller and leaves it hidden, so the test sets
 * wallets and rewards first and calls Show itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/Tasks/Waits.h"
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomController.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuComponents.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpScreenLauncher.h"
#include "game/Services/Rewards/Animations/RewardLevelUpIconDatabase.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/Signals/LevelUpPopupClosedSignal.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "tests/game/MVC_UI/Components/UserHeader/UserHeaderServices.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RamfoldTests::MainMenu {

namespace Menu = QuorvexGames::Ramfold::MVC::Screens::MainMenu;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Signals = QuorvexGames::Ramfold::Signals;
using Engine::Tasks::Task;
using Journal = std::vector<std::string>;

// A reward that is a booster or not; applying it only notes itself.
class Reward final : public Services::Rewards::RewardTypes::IReward {
public:
    // The journal is held by reference, so it has to outlive every reward that writes to it.
    Reward(bool booster, Journal& journal) : IsBooster(booster), _journal(journal) {}
    int Amount() const override { return 1; }
    // The entry names the kind, so the journal shows which reward was granted and that it fell
    // between "perform" and "performed".
    void ApplyRewardToPlayer() override { _journal.push_back(IsBooster ? "apply booster" : "apply coins"); }
    void UpdateRewardAmount(int) override {}
    // Public because RewardService reads it after its cast; const, so a reward cannot change kind
    // while queued.
    const bool IsBooster;

private:
    Journal& _journal;
};

// Grants as the real service does: one run at a time, the menu blocked meanwhile, 500 ms per reward.
class RewardService final : public Services::Rewards::IRewardService {
public:
    RewardService(Journal& journal, std::shared_ptr<Engine::DI::SignalBus> bus) : _journal(journal), _bus(std::move(bus)) {}
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "RewardService"; }
    // PerformRewards does not raise this event; a run shows itself through the journal, the block
    // signal and the callback instead.
    Engine::Reactive::Event<const RewardPtr&>& RewardPerformed() override { return _performed; }
    RewardList GetWinGameRewards(int) override { return {}; }
    RewardList GetLevelUpRewards() override { return {}; }
    RewardList GetRewardsByIRewardConfig(const ConfigRewardList&) override { return {}; }
    // Only queues the reward; nothing is applied until PerformRewards drains the list.
    void AddReward(RewardPtr reward) override { pending.push_back(std::move(reward)); }
    // Appends in the given order and drops the source and the reason, so neither can be checked
    // through this fake.
    void AddReward(const RewardList& rewards, const std::string&, Services::User::BalanceChangeReason) override {
        pending.insert(pending.end(), rewards.begin(), rewards.end());
    }
    // Replaces the whole queue instead of merging, so rewards still waiting are forgotten.
    void UpdateReward(const RewardList& rewards) override { pending = rewards; }
    void SetAnimationLauncher(std::shared_ptr<Services::Rewards::IRewardAnimationLauncher>) override {}
    // Drains the queue from the front, waiting before each reward: with two pending, the first is
    // applied after 500 ms and the second after 1000 ms. An empty queue still gives "perform",
    // both block signals and "performed", just with no wait between them.
    Task<void> PerformRewards(std::function<void()> onRewardAdded) override {
        // A call during a run leaves no journal entry and its callback is not called. Rewards
        // queued meanwhile are not lost, as the running loop checks the queue again after each
        // grant.
        if (_running) co_return;
        _running = true;
        _journal.push_back("perform");
        _bus->Fire(Signals::MainMenuBlockSignal(true));
        while (!pending.empty()) {
            auto wait = Engine::Tasks::Delay(500);
            co_await std::move(wait);
            // Taken out and erased before it is applied, so the local pointer keeps the reward
            // alive and the queue already shows only what is left.
            auto reward = pending.front();
            pending.erase(pending.begin());
            reward->ApplyRewardToPlayer();
        }
        _bus->Fire(Signals::MainMenuBlockSignal(false));
        // Cleared before the callback, so onRewardAdded may itself start another run without being
        // turned away by the guard at the top.
        _running = false;
        _journal.push_back("performed");
        if (onRewardAdded) onRewardAdded();
    }
    void PerformRewardsWithoutAnimation() override {}
    // Hands out the queue itself, not a copy, so a caller's edits decide what the next run grants.
    RewardList& GetRewards() override { return pending; }
    // Looks at the list passed in, not at the pending queue. A null pointer or a reward of another
    // type fails the cast and counts as no booster, and an empty list gives false.
    bool IsRewardsContainsBoosters(const RewardList& rewards) const override {
        for (const auto& r : rewards)
            if (auto* mine = dynamic_cast<const Reward*>(r.get()); mine != nullptr && mine->IsBooster) return true;
        return false;
    }

    // Public so that tests can fill and inspect it directly; the front element is granted first.
    RewardList pending;

private:
    Journal& _journal;
    std::shared_ptr<Engine::DI::SignalBus> _bus;
    Engine::Reactive::Event<const RewardPtr&> _performed;
    // True from the start of a run until the queue is empty and the menu has been unblocked.
    bool _running = false;
};

// Acts as an empty inventory: lookups give null or nothing and changes are dropped. Only
// EquipBoosters leaves a trace, which places equipping among the reward and level entries of the
// shared journal.
class BoosterService final : public Services::Boosters::IBoosterService {
public:
    explicit BoosterService(Journal& journal) : _journal(journal) {}
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _slotChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _slotUnlocked; }
    bool TryUnlockNextSlot() override { return false; }
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return _selection; }
    SelectionPtr GetBoosterSelectionBySlotId(int) const override { return nullptr; }
    SelectionPtr GetBoosterSelectionByBoosterId(int) const override { return nullptr; }
    // Fixed, whatever the profile says: OpenSlot unlocks a slot in the profile's data and does not
    // change this answer.
    bool IsFirstBoosterSlotLocked() const override { return true; }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return nullptr; }
    void AddBoosterToInventory(int, int) override {}
    void RemoveBoosterFromInventory(int) override {}
    void EquipBoosters() override { _journal.push_back("equip"); }
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    BoosterItemPtr GetBoosterFromInventoryById(int) const override { return nullptr; }
    std::optional<std::string> GetBoosterNameByID(int) const override { return std::nullopt; }
    void AddBoosterToSlot(int, int) override {}
    void RemoveBoosterFromSlot(int) override {}
    int GetBoosterInventoryAmount(int) const override { return 0; }

private:
    Journal& _journal;
    Engine::Reactive::Event<int> _slotChanged;
    Engine::Reactive::Event<> _slotUnlocked;
    // A member because GetBoosterSelection returns a reference; nothing here fills it, so the
    // selection stays empty.
    std::vector<SelectionPtr> _selection;
};

// Only the sheep amount varies between tests. It is the number shown on the Play button and the
// least the flock must hold for Play to open the pre-game screen; the other values are constants.
class BoardConfig final : public Services::Configs::IBoardConfig {
public:
    explicit BoardConfig(int sheep) : Sheep(sheep) {}
    int SheepAmount() const override { return Sheep; }
    int FormationsAmount() const override { return 3; }
    int MaxSheepPerFormation() const override { return 3; }
    int MaxSingleSheep() const override { return 1; }
    int Sheep;
};

// Stars are gained over 300 ms, as a level-up's reload would take a while.
class LevelService final : public Services::LevelStars::ILevelService {
public:
    explicit LevelService(Journal& journal) : _journal(journal) {}
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "LevelService"; }
    Engine::Reactive::Event<>& LevelUp() override { return _levelUp; }
    Engine::Reactive::Event<>& ConfigurationsUpdated() override { return configurationsUpdated; }
    // The entry is written before the wait, so its place in the journal marks when the gain began,
    // not when it ended. A caller that awaits the task is held for the 300 ms, and GainStars(20)
    // notes "stars 20".
    Task<void> GainStars(int experience) override {
        _journal.push_back("stars " + std::to_string(experience));
        auto wait = Engine::Tasks::Delay(300);
        co_await std::move(wait);
    }
    std::pair<int, int> GetCurrentStarsProgress() override { return {0, 10}; }
    int GetCurrentLevelId() const override { return 1; }
    std::shared_ptr<Services::Configs::ISheepConfig> GetSheepConfig() const override { return nullptr; }
    // Returns whatever board is set at the time of the call. Code that kept an earlier pointer
    // goes on reading the old board until it asks again.
    std::shared_ptr<Services::Configs::IBoardConfig> GetBoardConfig() const override { return board; }
    std::shared_ptr<Services::Configs::IBotConfig> GetBotConfig() const override { return nullptr; }
    std::shared_ptr<Services::Configs::IWinRewardsConfig> GetWinRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Services::Configs::IWinStarsConfig> GetWinStarsPercentage() const override { return nullptr; }
    std::shared_ptr<Services::Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Services::Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Services::Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const override { return nullptr; }
    std::shared_ptr<Services::Configs::IBoostersConfig> GetBoostersConfig() const override { return nullptr; }
    Task<void> RefreshFullConfigurations() override { return Engine::Tasks::CompletedTask(); }

    // Raised by tests after they have replaced the board; raised before, its listeners would read
    // the old amount.
    Engine::Reactive::Event<> configurationsUpdated;
    std::shared_ptr<BoardConfig> board = std::make_shared<BoardConfig>(5);

private:
    Journal& _journal;
    Engine::Reactive::Event<> _levelUp;
};

// Keeps the real loader's answers and notes what was asked of it.
class UILoaderProbe final : public Services::UILoader::IUILoader {
public:
    using IUILoader::ShowPopup;
    using IUILoader::ShowScreen;
    explicit UILoaderProbe(std::shared_ptr<Services::UILoader::IUILoader> inner) : _inner(std::move(inner)) {}
    Task<void> PrepareScreen(const Services::UILoader::ControllerType& t) override { return _inner->PrepareScreen(t); }
    // Noted before it is passed on, so the entry stands whatever the inner loader then does, and
    // anything opened from within that call is listed after it.
    void ShowScreen(const Services::UILoader::ControllerType& t, const std::string& source) override {
        shown.push_back("screen " + t.FullName() + " " + source);
        _inner->ShowScreen(t, source);
    }
    // The caller gets the inner loader's own controller back, so code that goes on to use the
    // popup behaves as it would without the probe.
    Services::UILoader::IBaseUIController* ShowPopup(const Services::UILoader::ControllerType& t,
                                                    const std::string& source) override {
        shown.push_back("popup " + t.FullName() + " " + source);
        return _inner->ShowPopup(t, source);
    }
    Services::UILoader::IBaseUIController* GetPopup(const Services::UILoader::ControllerType& t) override {
        return _inner->GetPopup(t);
    }
    void HideCurrentPopup() override { _inner->HideCurrentPopup(); }
    void HideAllScreens() override { _inner->HideAllScreens(); }
    void HideScreen(const Services::UILoader::ControllerType& t) override { _inner->HideScreen(t); }
    void AddScreen(Services::UILoader::IBaseUIController& c) override { _inner->AddScreen(c); }
    void RemoveScreen(Services::UILoader::IBaseUIController& c) override { _inner->RemoveScreen(c); }
    Services::UILoader::NotInitializedControllers GetNotInitializedScreens() override {
        return _inner->GetNotInitializedScreens();
    }
    // Only openings are listed; hiding, preparing and lookups pass through unrecorded. Tests clear
    // it to forget what happened during setup.
    std::vector<std::string> shown;

private:
    std::shared_ptr<Services::UILoader::IUILoader> _inner;
};

// Notes clicks beside the impressions.
class ClickAnalytics final : public NullAnalytics {
public:
    // Joins the click, its context and the flag into one line, as in "play Lobby enriched". The
    // views are copied into a string, since the text they point to need not outlive the call.
    void Click(std::string_view clicked, std::string_view context, bool enrich) override {
        clicks.push_back(std::string(clicked) + " " + std::string(context) + (enrich ? " enriched" : ""));
    }
    std::vector<std::string> clicks;
};

// Expected entries of UILoaderProbe::shown: the kind, the full type name and the source, separated
// by spaces. Tests compare the whole string, so a change to the probe's format has to be made here
// too.
inline const std::string PRE_GAME = "screen QuorvexGames.Ramfold.MVC.Screens.PreGame.PreGameScreenController Lobby";
inline const std::string NOT_ENOUGH_SHEEP = "popup QuorvexGames.Ramfold.MVC.Popups.NotEnoughSheepController Lobby";

// The main menu from its real templates, over fakes that note every call in one journal, in a
// container as the main scene's; the tutorial answers nothing unless a test subscribes it.
struct MainMenuFixture : Popups::PopupFixture {
    // Prepares what the menu needs but does not build it, so a derived fixture can still add its
    // own bindings in its constructor, as FlockFixture does.
    MainMenuFixture() {
        Menu::RegisterMainMenuComponents(*registry);
        bus->DeclareSignal<Signals::MainMenuBlockSignal>();
        bus->DeclareSignal<Signals::TutorialStepStartSignal>();
        bus->DeclareSignal<Signals::TutorialStepFinishSignal>();
        bus->DeclareSignal<Signals::LevelUpPopupClosedSignal>();
        bus->DeclareSignal<Signals::PushNotificationPermissionSignal>();
        // The block index is static and outlives the fixture, so it is reset here and again in the
        // destructor; otherwise a block left over from one test could reach the next.
        Signals::MainMenuBlockSignal::SetBlockIndex(0);
        // Notes starts for the main menu only; those of other screens are ignored. The callback
        // captures this, so the subscription is kept in a member and ends with the fixture.
        _tutorialStarts = bus->SubscribeScoped<Signals::TutorialStepStartSignal>(
            [this](const Signals::TutorialStepStartSignal& s) {
                if (s.ScreenSignal == Signals::TutorialStepStartSignal::TutorialScreenSignal::MainMenu) {
                    journal.push_back("tutorial start");
                }
            });
        // The probe is bound in place of the loader it wraps, so openings asked for by components
        // that resolve the loader from the container are noted as well.
        container->BindInstance<Services::UILoader::IUILoader>(probe);
        container->BindInstance<Services::User::IUserService>(users);
        container->BindInstance<Services::Analytics::IAnalytics>(clickAnalytics);
        container->BindInstance<Services::LevelStars::ILevelService>(levels);
        container->BindInstance<Engine::DI::SignalBus>(bus);
        // The level bar on the menu: its launcher and icon tables.
        container->BindInstance(std::make_shared<QuorvexGames::Ramfold::MVC::Popups::LevelUp::LevelUpScreenLauncher>(
            levels, probe, rewards, boosters, bus));
        container->BindInstance(std::make_shared<Services::Rewards::Animations::RewardLevelUpIconDatabase>());
        container->BindInstance(std::make_shared<Services::Rewards::Animations::RewardSpriteDatabase>());
        // Twice the five sheep of the default board, so Play has enough unless a test lowers the
        // flock.
        flock()->SetAmount(10);
        // The user header on the menu: the game's view-state types and its services.
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(*registry, {animation, bus, nullptr});
        header.Bind(*container, assetLoader, animation.Tweens);
    }
    // Disposes the menu while the bus, canvas and services it was given still exist. The check
    // covers tests that never built a menu or have already reset it.
    ~MainMenuFixture() {
        if (menu) menu->Dispose();
        Signals::MainMenuBlockSignal::SetBlockIndex(0);
    }

    // Finishes the initialisation before hiding the menu, so the test's first Show acts on a
    // complete one. A failed ASSERT returns from this method only: the calling test goes on, with
    // a menu that was not hidden.
    void MakeMenu() {
        menu = std::make_unique<Menu::MainMenuController>(canvas->Ref(), probe, assetLoader, clickAnalytics, nullptr,
                                                          rewards, bus, boosters, users, levels, container);
        auto init = Finish(menu->InitializeAsync());
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        menu->Hide();
    }
    // Runs the clock on in frames.
    void Advance(int ms) {
        // The step count is rounded up: Advance(100) calls Frame for 0, 16 and so on up to 96,
        // seven times in all, and Advance(0) calls it not at all.
        for (int t = 0; t < ms; t += 16) Frame();
    }

    std::shared_ptr<Services::User::Data::IUserProfile> profile() const { return users->Profile(); }
    // The sheep are the profile's Energy wallet, so an amount set here is the one the menu reads.
    std::shared_ptr<Services::User::Wallets::WalletRegenerateInt> flock() const { return profile()->Energy(); }
    // Puts the player in the middle of the tutorial, on step 3 with a highest step id of 15.
    void InTutorial() {
        auto tutorial = profile()->Tutorial();
        tutorial->SetIsFeatureActive(true);
        tutorial->SetIsInProgress(true);
        tutorial->SetTutorialMaxStepId(15);
        tutorial->SetStepId(3);
    }
    void OpenSlot(int id) { profile()->BoosterSlotData()->UnlockSlot(id); }
    // Goes straight into the queue without AddReward; it is granted when PerformRewards next runs.
    void Pending(bool booster) { rewards->pending.push_back(std::make_shared<Reward>(booster, journal)); }

    // Null before MakeMenu and after a reset. The helpers below use the view without a check, so
    // they need a menu.
    Menu::MainMenuView* View() const { return menu ? menu->View() : nullptr; }
    bool BlockPanelActive() const { return View()->BlockPanel()->ActiveSelf(); }
    // Gives null when the templates hold no such controller, so a test can assert on it before
    // using it.
    Menu::MenuBottomController* Bottom() const {
        std::vector<Menu::MenuBottomController*> found;
        View()->GetNode().GetComponentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
    Menu::MenuBottomView* BottomView() const { return View()->GetNode().GetComponentInChildren<Menu::MenuBottomView>(true); }
    // Taps the button's node instead of calling the controller, so a panel lying over the button
    // can catch the press as it would for a player.
    void PressPlay() { Tap(BottomView()->PlayButton()->GetNode()); }

    // Declared before the fakes because they take a reference to it when they are built; it is
    // therefore also destroyed after them.
    Journal journal;
    std::shared_ptr<ClickAnalytics> clickAnalytics = std::make_shared<ClickAnalytics>();
    std::shared_ptr<UILoaderProbe> probe = std::make_shared<UILoaderProbe>(uiLoader);
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<LevelService> levels = std::make_shared<LevelService>(journal);
    std::shared_ptr<RewardService> rewards = std::make_shared<RewardService>(journal, bus);
    std::shared_ptr<BoosterService> boosters = std::make_shared<BoosterService>(journal);
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    // Empty until MakeMenu. Declared after the services it is built from, so it is destroyed
    // before them.
    std::unique_ptr<Menu::MainMenuController> menu;
    UserHeader::UserHeaderServices header;

private:
    // Declared last and so destroyed first, before the journal that its callback writes to.
    Engine::Reactive::Disposable _tutorialStarts;
};

}  // namespace RamfoldTests::MainMenu
