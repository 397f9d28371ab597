#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/IInitialize.h"
#include "game/Services/Tutorial/ITutorial.h"
#include "game/Services/Tutorial/Steps/TutorialStepBase.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::Services {
namespace Analytics {
class IAnalytics;
}
namespace Configs {
class IConfigService;
class ITutorialConfig;
class IAppFeatureConfig;
}  // namespace Configs
namespace LiveOps {
class ILiveOpsService;
}
namespace User {
class IUserService;
namespace Data {
class TutorialData;
}
}  // namespace User
}  // namespace QuorvexGames::Ramfold::Services

namespace QuorvexGames::Ramfold::Services::Tutorial {

// A new player's progress through the tutorial steps. Screens never call it: they send the
// start and finish signals, and a step starts only when it is the current one and belongs to the
// sending screen. The current id is saved in the profile as it moves. Main thread only.
class Tutorial final : public ITutorial, public IInitialize, public Engine::Reactive::IDisposable {
public:
    using Step = Steps::TutorialStepBase;
    static constexpr std::string_view TUTORIAL_VERSION = "0.1.2";

    Tutorial(std::shared_ptr<User::IUserService> userService, std::shared_ptr<Engine::DI::SignalBus> signalBus,
             std::vector<std::shared_ptr<Step>> tutorialSteps, std::shared_ptr<Configs::IConfigService> configService,
             std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
             std::shared_ptr<Analytics::IAnalytics> analytics);
    ~Tutorial() override;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "Tutorial"; }

    bool IsTutorialAvailable() const override;
    bool IsGameplayTutorialFirstPartFinished() const override;
    bool IsTutorialFinished() const override;

    // Unsubscribes and cancels the starts still waiting; nothing of the service runs afterwards.
    void Dispose() override;

    int CurrentStepId() const { return _currentStepId; }

private:
    void SetStepsIsActive();
    void InitCurrentStepId();
    void SaveCurrentStepId();
    void UpdateInProgress();
    bool CanShowTutorialIfNotNewUser() const;
    bool AnyStepActive() const;
    int GetLastGameplayFirstPartStepId() const;
    int GetFirstActiveStepId() const;
    int GetLastStepId() const;
    int GetMaxStepId() const;
    int GetNextActiveStepId() const;
    std::shared_ptr<Step> FindStep(int stepId) const;
    std::shared_ptr<User::Data::TutorialData> TutorialData() const;

    void TutorialStepStartSignalReceived(const Signals::TutorialStepStartSignal& signal);
    void TutorialStepFinishedSignalReceived(const Signals::TutorialStepFinishSignal& signal);
    Engine::Tasks::Task<void> StartTutorialStep();
    Engine::Tasks::Task<void> FinishRequest(Signals::TutorialStepFinishSignal signal);
    Engine::Tasks::Task<void> FinishTutorialStep(bool isNeedToIncreaseStepId);
    void ReportTutorialFinished();
    void ReportTutorialLiveOps(const Step& step);
    double Now() const;

    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::vector<std::shared_ptr<Step>> _tutorialSteps;  // ascending by id
    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Analytics::IAnalytics> _analytics;

    std::shared_ptr<Configs::ITutorialConfig> _tutorialStepConfigs;
    std::shared_ptr<Configs::IAppFeatureConfig> _appFeatureConfig;
    int _currentStepId = 0;
    std::shared_ptr<Step> _currentStep;
    bool _isTutorialStepFinished = true;
    std::optional<double> _stepStartTime;  // the step's stopwatch, on the loop's unscaled clock
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    Engine::Reactive::Disposable _startSubscription;
    Engine::Reactive::Disposable _finishSubscription;
    // Coroutines hold a copy: after Dispose (or destruction) they stop before touching the service.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::Services::Tutorial
