/*
 * Links the Play button to the tutorial and then to the next screen. Construct starts Initialize,
 * which subscribes to configuration changes and presses only after the base setup is done. A press
 * stores a finish signal and fires it; the answer returns to OnTutorialStepFinished, which picks
 * what to open. The stored signal acts as the lock between these two steps.
 */
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomController.h"

#include "engine/Scene/Node.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/PlayTargets.h"
#include "game/Services/Analytics/ContextScreen.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

using Engine::Tasks::Task;
using Services::Analytics::ContextScreen;
using Signals::TutorialStepFinishSignal;

namespace {
constexpr const char* LOBBY = "Lobby";
}

void MenuBottomController::Construct(std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                     std::shared_ptr<Engine::DI::SignalBus> signalBus) {
    // The services are stored before Initialize starts, since the work it launches reads them.
    _levelService = std::move(levelService);
    _signalBus = std::move(signalBus);
    _disposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    _contextScreen = ContextScreen::Lobby;
    Engine::Tasks::Forget(Initialize());
}

Task<void> MenuBottomController::Initialize() {
    auto init = InitializeAsync();
    co_await std::move(init);
    // Dispose may have run during the wait; subscribing now would leave subscriptions that it has
    // already passed by.
    if (_disposed) co_return;
    if (_levelService) _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });
    if (MenuBottomView* view = View()) _playButtonClicked = view->PlayButtonClicked.Subscribe([this] { OpenPreGameScreen(); });
    _initialized = true;
}

Task<std::shared_ptr<MenuBottomModel>> MenuBottomController::CreateModelAsync() {
    auto model = std::make_shared<MenuBottomModel>();
    model->SetSheepPlayAmount(SheepPlayAmount());
    co_return model;
}

int MenuBottomController::SheepPlayAmount() const {
    const auto board = _levelService ? _levelService->GetBoardConfig() : nullptr;
    if (!board) {
        DebugManager::WriteError("[MenuBottomController] : no board configuration; the sheep per match shows 0.");
        return 0;
    }
    return board->SheepAmount();
}

// Without a model there is nothing to refresh: CreateModelAsync reads the amount itself when it
// makes one.
void MenuBottomController::OnConfigurationsUpdated() {
    if (const auto& model = Model()) model->SetSheepPlayAmount(SheepPlayAmount());
}

void MenuBottomController::OpenPreGameScreen() {
    if (_analytics) _analytics->Click("play", LOBBY, true);
    // While an earlier press still waits for its answer, a new one is reported as a click but
    // fires nothing.
    if (_tutorialStepFinishSignal) return;
    // The callback holds a reference it can test instead of a bare this, so an answer that comes
    // after the bar is gone does nothing.
    Engine::Scene::ComponentRef<MenuBottomController> self = this;
    // Fired from a copy: the tutorial may answer inside Fire, which clears the stored one.
    TutorialStepFinishSignal signal(
        [self] {
            if (MenuBottomController* bar = self.Get()) bar->OnTutorialStepFinished();
        },
        true);
    // Stored before firing, because OnTutorialStepFinished ignores an answer when no signal is
    // held.
    _tutorialStepFinishSignal.emplace(signal);
    Signals::FireTutorialStepFinish(_signalBus.get(), signal);
}

void MenuBottomController::OnTutorialStepFinished() {
    // A second answer to the same press opens nothing more.
    if (!_tutorialStepFinishSignal || _disposed) return;
    // Released before the checks below, so the next press is accepted even if this one ends in the
    // error.
    _tutorialStepFinishSignal.reset();
    const auto& model = Model();
    const auto user = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = user ? user->Profile() : nullptr;
    const auto flock = profile ? profile->Energy() : nullptr;
    if (!model || !flock || !_uiLoader) {
        DebugManager::WriteError("[MenuBottomController] : Play needs the user's flock and the UI loader.");
        return;
    }
    // The cost comes from the model, so the decision uses the same number the button shows.
    if (flock->IsEnough(model->SheepPlayAmount())) {
        _uiLoader->ShowScreen<Screens::PreGame::PreGameScreenController>(LOBBY);
    } else {
        _uiLoader->ShowPopup<Popups::NotEnoughSheepController>(LOBBY);
    }
}

void MenuBottomController::Dispose() {
    if (_disposed) return;
    // Set before anything is released, as Initialize and OnTutorialStepFinished test it to stop; a
    // second Dispose returns above.
    _disposed = true;
    if (_disposable) _disposable->Dispose();
    _configurationsUpdated.Dispose();
    _playButtonClicked.Dispose();
    _tutorialStepFinishSignal.reset();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
