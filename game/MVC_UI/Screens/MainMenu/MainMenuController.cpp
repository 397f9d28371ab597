/*
 * Drives the main menu from loading to disposal: it builds the view, supplies its panels, keeps
 * the block panel in step with the block signal, and runs a sequence on each show. That sequence
 * grants pending rewards first, and what was pending decides whether boosters are equipped,
 * tutorial stars are given or the tutorial step starts. The sequence runs unawaited, so a shared
 * alive flag tells it after the reward wait whether the controller still exists. A second flag
 * keeps two sequences from overlapping.
 */
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"

#include <algorithm>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/DevelopmentBuild.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuComponents.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

using Engine::Tasks::Task;
using Services::Analytics::ContextScreen;
using Signals::MainMenuBlockSignal;
using Signals::TutorialStepStartSignal;

MainMenuController::MainMenuController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Services::Rewards::IRewardService> rewardService, std::shared_ptr<Engine::DI::SignalBus> signalBus,
    std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
    std::shared_ptr<Services::User::IUserService> userService,
    std::shared_ptr<Services::LevelStars::ILevelService> levelService, std::weak_ptr<Engine::DI::DiContainer> container)
    : BaseUIController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                       std::move(userDataEventListener), ContextScreen::Lobby),
      _container(std::move(container)),
      _rewardService(std::move(rewardService)),
      _signalBus(std::move(signalBus)),
      _boosterService(std::move(boosterService)),
      _userService(std::move(userService)),
      _levelService(std::move(levelService)) {
    // The members are tested, not the parameters, which have been moved from by now. The other
    // methods rely on this and use the five services without null checks.
    if (!_rewardService || !_signalBus || !_boosterService || !_userService || !_levelService) {
        throw std::invalid_argument(
            "MainMenuController needs the reward service, the signal bus, the booster, user and level services");
    }
}

MainMenuController::~MainMenuController() {
    *_alive = false;
    // The handler captures this, so it must leave the bus before the object goes; zero means there
    // is no subscription to remove.
    if (_blockSubscription != 0) _signalBus->Unsubscribe<MainMenuBlockSignal>(_blockSubscription);
}

Task<void> MainMenuController::InitializeAsync() {
    auto init = BaseUIController::InitializeAsync();
    co_await std::move(init);
    // Subscribes after the base has finished initialising. The zero test keeps a repeated
    // initialisation from adding a second handler.
    if (_blockSubscription == 0) {
        _blockSubscription = _signalBus->Subscribe<MainMenuBlockSignal>(
            [this](const MainMenuBlockSignal& signal) { OnMainMenuBlockSignal(signal); });
    }
}

Task<std::shared_ptr<MainMenuModel>> MainMenuController::CreateModelAsync() { co_return std::make_shared<MainMenuModel>(); }

Task<MainMenuView*> MainMenuController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    MainMenuView* view = co_await std::move(load);
    if (view == nullptr) co_return nullptr;
    // The weak reference is locked for the length of the injection, so the container cannot go
    // away halfway through. Without a container the view is still returned and can be shown.
    if (auto container = _container.lock()) {
        InjectMainMenuComponents(view->GetNode(), *container);
        // Runs after the normal injection, so a development hook finds panels that already have
        // their services.
        if (const auto* dev = Environment::GetDevelopmentBuild(); dev && dev->SetUpMainMenu) dev->SetUpMainMenu(view->GetNode(), *container);
    } else {
        DebugManager::WriteError("[MainMenuController] : no container; the menu's panels get no services.");
    }
    co_return view;
}

void MainMenuController::OnMainMenuBlockSignal(const MainMenuBlockSignal& signal) {
    // A signal that comes while there is no view is dropped; Show reads the count again and makes
    // up for it.
    if (MainMenuView* view = View()) view->SetBlockPanelActiveStatus(signal.IsBlocked());
}

void MainMenuController::FollowBlockCount() {
    if (MainMenuView* view = View()) view->SetBlockPanelActiveStatus(MainMenuBlockSignal::BlockIndex() > 0);
}

void MainMenuController::Show(const std::string& source) {
    // The panel follows the count: a blocker still held (a level-up waiting) keeps the menu blocked.
    FollowBlockCount();
    BaseUIController::Show(source);
    if (View() == nullptr) return;
    // One grant at a time: a show during the sequence would only read rewards the first one is granting.
    if (_showSequenceRunning) return;
    Engine::Tasks::Forget(RunShowSequence());
}

Task<void> MainMenuController::RunShowSequence() {
    _showSequenceRunning = true;
    const std::shared_ptr<bool> alive = _alive;
    // Clears the running flag on every way out, an exception included; without it, one failed
    // grant would stop all later show sequences. It checks the alive flag first because self
    // dangles once the controller is destroyed.
    struct Running {
        MainMenuController* self;
        std::shared_ptr<bool> alive;
        ~Running() {
            if (*alive) self->_showSequenceRunning = false;
        }
    } running{this, alive};

    // This is a reference to the service's own list, so both answers are taken before
    // PerformRewards, which works on those same rewards. Asked afterwards, they could describe a
    // different list.
    const auto& pending = _rewardService->GetRewards();
    const bool hasRewards = !pending.empty();
    const bool hasBoosterRewards = hasRewards && _rewardService->IsRewardsContainsBoosters(pending);

    auto perform = _rewardService->PerformRewards();
    co_await std::move(perform);
    // The controller may have been destroyed during the wait, so no member may be touched before
    // this check.
    if (!*alive) co_return;

    // With a booster among the rewards, the slots are filled before the tutorial step is
    // announced, so whoever handles that signal finds the boosters equipped.
    if (hasBoosterRewards) {
        _boosterService->EquipBoosters();
        SendTutorialStepStart();
        co_return;
    }
    // Rewards without a booster end the sequence here: neither free stars nor a tutorial step
    // until a later show finds nothing pending.
    if (hasRewards) co_return;
    if (ShouldGrantTutorialStars()) {
        // Marked in the saved record before the wait, so nothing grants them a second time, in
        // this run or a later one.
        MarkTutorialStarsGranted();
        auto gain = _levelService->GainStars(TUTORIAL_FREE_STARS);
        // Nothing after this wait uses the controller except the guard above, which makes its own
        // alive check.
        co_await std::move(gain);
        co_return;
    }
    SendTutorialStepStart();
}

bool MainMenuController::ShouldGrantTutorialStars() const {
    const auto data = _userService->GetData();
    const auto profile = data ? data->Profile() : nullptr;
    if (!profile) return false;
    const auto tutorial = profile->Tutorial();
    // The free stars need an active tutorial and no earlier grant; a missing user record, profile
    // or tutorial also means no grant.
    if (!tutorial || !tutorial->IsActive() || tutorial->IsFreeStarsGranted()) return false;
    const auto slots = profile->BoosterSlotData();
    // No slot data counts as no open slot, so the stars are granted.
    if (!slots) return true;
    const auto& list = slots->GetBoosterSlots();
    // Null entries count as closed, and an empty list passes too. Slots of closed, null, closed
    // give true; closed, open gives false.
    return std::none_of(list.begin(), list.end(), [](const auto& slot) { return slot && slot->IsOpen(); });
}

void MainMenuController::MarkTutorialStarsGranted() {
    const auto data = _userService->GetData();
    const auto profile = data ? data->Profile() : nullptr;
    const auto tutorial = profile ? profile->Tutorial() : nullptr;
    if (!tutorial) return;
    tutorial->SetIsFreeStarsGranted(true);
    // Written at once: the stars reach the back end right away and come back from there after a
    // crash, so the mark must not wait for the next pause.
    _userService->FlushUserData();
}

void MainMenuController::SendTutorialStepStart() {
    _signalBus->Fire(TutorialStepStartSignal(TutorialStepStartSignal::TutorialScreenSignal::MainMenu, {}, {}));
}

void MainMenuController::Dispose() {
    if (_blockSubscription != 0) {
        _signalBus->Unsubscribe<MainMenuBlockSignal>(_blockSubscription);
        // Zeroed so that the destructor does not unsubscribe a second time, and so that a later
        // InitializeAsync can subscribe again.
        _blockSubscription = 0;
    }
    BaseUIController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
