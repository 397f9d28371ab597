/*
 * Holds the steps that do more than show and hide a panel: they switch boosters off, light tiles,
 * charge a sheep or ask for the next lesson. Their starts and finishes are called by the tutorial
 * service, and they reach back to it only through signals. Finishes that wait for the panel's fade
 * copy the service they need into a local first, because the step may be gone when they resume.
 */
#include "game/Services/Tutorial/Steps/TutorialSteps.h"

#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"
#include "game/Signals/TutorialStepFinishSignal.h"

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

using Engine::Tasks::Task;

TutorialStepGameFindOpponentsSheep::TutorialStepGameFindOpponentsSheep(
    std::shared_ptr<UILoader::IUILoader> uiLoader,
    std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService)
    : TutorialPanelStep(std::move(uiLoader)), _gameplayBoosterService(std::move(gameplayBoosterService)) {}

void TutorialStepGameFindOpponentsSheep::StartStep() {
    // Turned off before the panel appears; the booster lesson's start turns it on again.
    if (_gameplayBoosterService) _gameplayBoosterService->IsServiceActive = false;
    OpenOwnPanel();
}

TutorialHighlightStep::TutorialHighlightStep(std::shared_ptr<UILoader::IUILoader> uiLoader,
                                             std::shared_ptr<GamePlay::MatchService> matchService)
    : TutorialStepBase(std::move(uiLoader)), _matchService(std::move(matchService)) {}

void TutorialHighlightStep::StartStep() {
    OpenOwnPanel();
    // No coordinates: the whole field.
    if (_matchService) _matchService->SetHighlightTiles(true, {});
}

// The empty list with false clears the lighting whichever tiles were lit, so
// TutorialStepGameFindSheepExtraTurn can inherit this finish unchanged.
Task<void> TutorialHighlightStep::FinishStep() {
    const auto matchService = _matchService;
    auto hide = TutorialStepBase::FinishStep();
    co_await std::move(hide);
    if (matchService) matchService->SetHighlightTiles(false, {});
}

// Replaces the base start instead of calling it, since that would light the whole field.
void TutorialStepGameFindSheepExtraTurn::StartStep() {
    OpenOwnPanel();
    if (_matchService) _matchService->SetHighlightTiles(true, {GamePlay::Data::Vector2{1.0F, 1.0F}});
}

TutorialStepGameFinished::TutorialStepGameFinished(std::shared_ptr<UILoader::IUILoader> uiLoader,
                                                   std::shared_ptr<User::IUserService> userService,
                                                   std::shared_ptr<User::IUserDataEventListener> userDataEventListener,
                                                   std::shared_ptr<Engine::DI::SignalBus> signalBus)
    : TutorialStepBase(std::move(uiLoader)),
      _userService(std::move(userService)),
      _userDataEventListener(std::move(userDataEventListener)),
      _signalBus(std::move(signalBus)) {}

void TutorialStepGameFinished::StartStep() {
    // It ends itself: nothing waits for a tap here.
    Signals::FireTutorialStepFinish(_signalBus.get(), Signals::TutorialStepFinishSignal(nullptr, true));
}

// Not a coroutine: everything runs during the call and the returned task is already complete.
// Missing user data at any link leaves energy null, and the step still finishes.
Task<void> TutorialStepGameFinished::FinishStep() {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    const auto energy = profile ? profile->Energy() : nullptr;
    // The subtraction is tried even without a listener; the balance event goes out only if it
    // succeeded.
    if (energy && energy->TrySubtract(1) && _userDataEventListener) {
        _userDataEventListener->BalanceChanged(Configs::RewardTypeId::Sheep, User::BalanceChangeReason::EnteredGame,
                                               "Tutorial");
    }
    // With no panel to fade, the base finish is skipped and the callback has to be run here.
    PlayFinishedEvent();
    return Engine::Tasks::CompletedTask();
}

TutorialStepMainMenuSheepFlockNumber::TutorialStepMainMenuSheepFlockNumber(
    std::shared_ptr<UILoader::IUILoader> uiLoader, std::shared_ptr<Engine::DI::SignalBus> signalBus)
    : TutorialPanelStep(std::move(uiLoader)), _signalBus(std::move(signalBus)) {}

// The signal is fired while the service is still awaiting this finish. The service has already
// moved its step id on, so the request is matched against the following step and then waits for
// this one to end.
Task<void> TutorialStepMainMenuSheepFlockNumber::FinishStep() {
    const auto bus = _signalBus;
    auto hide = TutorialStepBase::FinishStep();
    co_await std::move(hide);
    // The tutorial takes it once this finish is over, as the next step.
    if (bus) bus->Fire(Signals::TutorialStepStartSignal(Screen::MainMenu, nullptr, nullptr));
}

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps
