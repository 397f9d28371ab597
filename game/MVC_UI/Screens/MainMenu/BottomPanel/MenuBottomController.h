#pragma once

#include <memory>
#include <optional>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomModel.h"
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomView.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Signals/TutorialStepFinishSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The bottom bar's controller, a component of the main menu's template: it
// shows the sheep one match costs and owns Play. Play first lets the tutorial
// finish its step, then opens the pre-game screen or, with too few sheep, the
// not-enough-sheep popup. Main thread only.
class MenuBottomController : public BaseComponentController<MenuBottomModel, MenuBottomView> {
public:
    using BaseComponentController::Construct;
    // Injected when the template is made; starts Initialize without waiting for it.
    void Construct(std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                   std::shared_ptr<Engine::DI::SignalBus> signalBus);

    void Dispose() override;

    void OpenPreGameScreen();
    bool IsWaitingForTutorial() const { return _tutorialStepFinishSignal.has_value(); }
    bool IsInitialized() const { return _initialized; }

protected:
    Engine::Tasks::Task<std::shared_ptr<MenuBottomModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();
    void OnConfigurationsUpdated();
    void OnTutorialStepFinished();
    // The board's sheep per match; 0 (logged) without a board configuration.
    int SheepPlayAmount() const;

    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _disposable;
    // The finish request of a Play press the tutorial has not answered yet.
    std::optional<Signals::TutorialStepFinishSignal> _tutorialStepFinishSignal;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::Reactive::Event<>::Subscription _playButtonClicked;
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
