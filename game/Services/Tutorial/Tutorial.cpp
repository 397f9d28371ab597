/*
 * Keeps the player's place in the tutorial and drives one step at a time between a start signal
 * and a finish signal. InitializeAsync loads the configuration, restores the saved step id and
 * only then subscribes to the signals. _currentStepId is the place in the sequence, _currentStep
 * is the step now on screen, and _isTutorialStepFinished is the gate that holds a new start until
 * the old step has closed. The id moves on before the step closes, so the two can differ for a
 * while. Coroutines here recheck _alive after waiting, because Dispose may have run meanwhile.
 */
#include "game/Services/Tutorial/Tutorial.h"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IAppFeatureConfig.h"
#include "game/Services/Configs/Interfaces/ITutorialConfig.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Tutorial {

using Engine::Tasks::Task;
using Signals::TutorialStepFinishSignal;
using Signals::TutorialStepStartSignal;

namespace {
constexpr std::string_view LOG_HEADER = "[Tutorial]";
}

Tutorial::Tutorial(std::shared_ptr<User::IUserService> userService, std::shared_ptr<Engine::DI::SignalBus> signalBus,
                   std::vector<std::shared_ptr<Step>> tutorialSteps,
                   std::shared_ptr<Configs::IConfigService> configService,
                   std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
                   std::shared_ptr<Analytics::IAnalytics> analytics)
    : _userService(std::move(userService)),
      _signalBus(std::move(signalBus)),
      _tutorialSteps(std::move(tutorialSteps)),
      _configService(std::move(configService)),
      _liveOpsService(std::move(liveOpsService)),
      _analytics(std::move(analytics)) {
    // Nulls go first: the sort and the loops below dereference each step unchecked.
    std::erase(_tutorialSteps, nullptr);
    // The lookups for the first, last and highest id, and for the end of the first part, rely on
    // this ascending order. Steps sharing an id keep their given order, and FindStep returns the
    // first.
    std::stable_sort(_tutorialSteps.begin(), _tutorialSteps.end(),
                     [](const auto& a, const auto& b) { return a->StepId() < b->StepId(); });
}

Tutorial::~Tutorial() { Dispose(); }

// The order is fixed: the active flags must be set before the step id is restored, since restoring
// picks among active steps, and the signals are connected last so that no request meets
// half-loaded progress.
Task<void> Tutorial::InitializeAsync() {
    const auto alive = _alive;
    if (_configService) {
        auto tutorialConfig = _configService->GetConfig<Configs::ITutorialConfig>(0);
        auto steps = co_await std::move(tutorialConfig);
        if (!*alive) co_return;
        // The result waits in a local until the alive check, as the member may no longer exist
        // after the co_await.
        _tutorialStepConfigs = std::move(steps);
        auto featureConfig = _configService->GetConfig<Configs::IAppFeatureConfig>(0);
        auto features = co_await std::move(featureConfig);
        if (!*alive) co_return;
        _appFeatureConfig = std::move(features);
    }
    // Without its records no step is played; without the switches the tutorial counts as off.
    if (!_tutorialStepConfigs) DebugManager::WriteError("There is no tutorial configuration; no step is played.", LOG_HEADER);
    if (!_appFeatureConfig) DebugManager::WriteError("There is no feature configuration; the tutorial is off.", LOG_HEADER);
    SetStepsIsActive();
    InitCurrentStepId();
    if (const auto data = TutorialData()) data->SetTutorialMaxStepId(GetMaxStepId());
    UpdateInProgress();
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    _isTutorialStepFinished = true;
    if (_signalBus) {
        _startSubscription = _signalBus->SubscribeScoped<TutorialStepStartSignal>(
            [this](const TutorialStepStartSignal& signal) { TutorialStepStartSignalReceived(signal); });
        _finishSubscription = _signalBus->SubscribeScoped<TutorialStepFinishSignal>(
            [this](const TutorialStepFinishSignal& signal) { TutorialStepFinishedSignalReceived(signal); });
    }
}

// The guard makes a second call, such as the destructor's after an explicit Dispose, do nothing.
// The flag falls before the cancel so that a woken coroutine leaves without touching members.
void Tutorial::Dispose() {
    if (!*_alive) return;
    *_alive = false;
    // Nobody plays the tutorial past the scene: the boosters are free again.
    if (const auto data = TutorialData()) data->SetIsInProgress(false);
    _startSubscription.Dispose();
    _finishSubscription.Dispose();
    // A start waiting for a finishing step ends here, before the source goes.
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    _currentStep.reset();
}

// A record without a matching step is ignored, and a step without a record keeps its flag, which
// starts as false.
void Tutorial::SetStepsIsActive() {
    if (!_tutorialStepConfigs) return;
    // In record order, so of two records with one id the later wins.
    for (const auto& record : _tutorialStepConfigs->Steps()) {
        if (!record) continue;
        if (const auto step = FindStep(record->StepId())) step->SetStepIsActive(record->IsActive());
    }
}

// Turns the saved id into the step to play. With a first part of steps 1 to 5, a saved 0 or 3 goes
// back to 1 when step 1 is active, while a saved 6 is kept.
void Tutorial::InitCurrentStepId() {
    const auto data = TutorialData();
    if (!data) {
        DebugManager::WriteError("There is no tutorial record in the profile; the progress is not restored.", LOG_HEADER);
        return;
    }
    const int firstPartEnd = GetLastGameplayFirstPartStepId();
    data->SetTutorialGameplayFirstPartMaxStepId(firstPartEnd);
    _currentStepId = data->StepId();
    if (_currentStepId == 0 && AnyStepActive()) _currentStepId = GetFirstActiveStepId();
    const auto& version = data->TutorialVersion();
    // A missing or empty version is not treated as a mismatch. If the last active step is 12, a
    // mismatch moves the player to 13, which is also beyond the first part, so the replay rule
    // below leaves it alone.
    if (version && !version->empty() && *version != TUTORIAL_VERSION) {
        // Progress of another tutorial version does not fit these steps: the player is past them.
        _currentStepId = GetLastStepId() + 1;
        SaveCurrentStepId();
    }
    if (_currentStepId <= firstPartEnd) {
        // Left during the first tutorial match: it is played again from its start.
        _currentStepId = AnyStepActive() ? GetFirstActiveStepId() : 0;
        SaveCurrentStepId();
    }
    // Written after the comparison, which needs the version the progress was saved under.
    data->SetTutorialVersion(std::string(TUTORIAL_VERSION));
    DebugManager::WriteLog("InitCurrentStepId => _currentStepId = " + std::to_string(_currentStepId));
}

// Changes of the id go through here so that the in-progress flag follows the stored step.
void Tutorial::SaveCurrentStepId() {
    if (const auto data = TutorialData()) data->SetStepId(_currentStepId);
    UpdateInProgress();
}

void Tutorial::UpdateInProgress() {
    const auto data = TutorialData();
    if (!data) return;
    // What the boosters, the match flow and the game-over popup go by: a step is still to be played.
    const auto step = FindStep(_currentStepId);
    // Availability only says that some step is active, so the current one is checked as well:
    // standing on an inactive step does not count as in progress.
    data->SetIsInProgress(IsTutorialAvailable() && !IsTutorialFinished() && step && step->IsActive());
}

bool Tutorial::IsTutorialAvailable() const {
    return _appFeatureConfig && _appFeatureConfig->IsTutorialActive() && CanShowTutorialIfNotNewUser() &&
           AnyStepActive();
}

// Past the first part the stars no longer matter, so a player who earned some in the tutorial can
// go on. Before that, unknown stars count as a no, just like owning some.
bool Tutorial::CanShowTutorialIfNotNewUser() const {
    if (_currentStepId > GetLastGameplayFirstPartStepId()) return _currentStepId > 0;
    // Owning stars means the player has played: the first tutorial match is not for them.
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    const auto stars = profile ? profile->TotalStars() : nullptr;
    return stars && stars->GetAmount() == 0;
}

bool Tutorial::IsGameplayTutorialFirstPartFinished() const {
    return _currentStepId > GetLastGameplayFirstPartStepId();
}

// The highest id itself is still to be played: with a maximum of 14, 14 is unfinished and 15 is
// finished.
bool Tutorial::IsTutorialFinished() const { return _currentStepId > GetMaxStepId(); }

bool Tutorial::AnyStepActive() const {
    return std::any_of(_tutorialSteps.begin(), _tutorialSteps.end(), [](const auto& s) { return s->IsActive(); });
}

// Follows the unbroken run of active gameplay steps that starts at id 1. Active gameplay ids 1, 2,
// 3 and 5 give 3, because 5 does not follow 3 directly. Without an active gameplay step 1 the
// result is 0 and there is no first part.
int Tutorial::GetLastGameplayFirstPartStepId() const {
    int last = 0;
    for (const auto& step : _tutorialSteps) {
        if (!step->IsActive() || step->ScreenSignal() != TutorialStepStartSignal::TutorialScreenSignal::Gameplay) continue;
        if (step->StepId() == last + 1) last = step->StepId();
    }
    return last;
}

int Tutorial::GetFirstActiveStepId() const {
    const auto it = std::find_if(_tutorialSteps.begin(), _tutorialSteps.end(), [](const auto& s) { return s->IsActive(); });
    return it == _tutorialSteps.end() ? 0 : (*it)->StepId();
}

// The highest active id, unlike GetMaxStepId, which counts inactive steps too.
int Tutorial::GetLastStepId() const {
    const auto it =
        std::find_if(_tutorialSteps.rbegin(), _tutorialSteps.rend(), [](const auto& s) { return s->IsActive(); });
    return it == _tutorialSteps.rend() ? 0 : (*it)->StepId();
}

// With no step at all this is 0, the record's own default, so the saved progress reads as before.
int Tutorial::GetMaxStepId() const { return _tutorialSteps.empty() ? 0 : _tutorialSteps.back()->StepId(); }

// Skips inactive steps and gaps in the ids: from 4, with 5 inactive and 6 active, it gives 6. With
// nothing left it gives the maximum plus one, which IsTutorialFinished reads as done. An id
// already past the maximum is returned as it is, so it does not keep growing.
int Tutorial::GetNextActiveStepId() const {
    const int max = GetMaxStepId();
    if (_currentStepId > max) return _currentStepId;
    for (int id = _currentStepId + 1; id <= max; ++id) {
        if (const auto step = FindStep(id); step && step->IsActive()) return id;
    }
    return max + 1;
}

std::shared_ptr<Tutorial::Step> Tutorial::FindStep(int stepId) const {
    const auto it = std::find_if(_tutorialSteps.begin(), _tutorialSteps.end(),
                                 [stepId](const auto& s) { return s->StepId() == stepId; });
    return it == _tutorialSteps.end() ? nullptr : *it;
}

// Null when any link of the chain is missing; callers then skip reading or storing progress.
std::shared_ptr<User::Data::TutorialData> Tutorial::TutorialData() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->Tutorial() : nullptr;
}

void Tutorial::TutorialStepStartSignalReceived(const TutorialStepStartSignal& signal) {
    if (!IsTutorialAvailable()) return;
    const auto step = FindStep(_currentStepId);
    // A request from another screen is dropped, not kept for later, so a screen has to ask again
    // once its step is due.
    if (!step || step->ScreenSignal() != signal.ScreenSignal) return;
    // The last matching request wins: its callbacks replace what the step held.
    step->SetOnFinishEvent([signal] { signal.RunOnFinishedEvent(); });
    // The lambda holds its own copy of the signal because it runs after this handler has returned.
    step->SetOnStepStartedEvent([signal](int stepId) { signal.RunOnStepStartedEvent(stepId); });
    const auto record = _tutorialStepConfigs ? _tutorialStepConfigs->GetTutorialStepById(_currentStepId) : nullptr;
    if (record && !record->IsActive()) return;
    Engine::Tasks::Forget(StartTutorialStep());
}

// Requests may arrive while the previous step is still fading, so the step is looked up after the
// wait, not before. The wait's condition reads the alive flag first, since the gate is a member of
// an object that may be gone.
Task<void> Tutorial::StartTutorialStep() {
    if (IsTutorialFinished()) co_return;
    const auto alive = _alive;
    // Waits out a step that is still finishing (its panel fading out); Dispose ends the wait.
    auto finished = Engine::Tasks::WaitUntil([this, alive] { return !*alive || _isTutorialStepFinished; },
                                             _cancellationTokenSource.Token());
    co_await std::move(finished);
    if (!*alive) co_return;
    // The id may have moved while waiting.
    _currentStep = FindStep(_currentStepId);
    _stepStartTime = Now();
    if (!_currentStep) co_return;
    // A step can end itself inside StartStep, as TutorialStepGameFinished does, and that finish
    // may clear _currentStep. The local keeps the step alive until the call returns.
    const auto step = _currentStep;
    // Reported before the start, so a step that ends itself at once still has its start ahead of
    // its end.
    if (_analytics) _analytics->TutorialStepStarted(step->ClassName(), step->StepId());
    step->StartStep();
}

void Tutorial::TutorialStepFinishedSignalReceived(const TutorialStepFinishSignal& signal) {
    Engine::Tasks::Forget(FinishRequest(signal));
}

// Takes the signal by value so that it lives in the coroutine's frame across the wait.
Task<void> Tutorial::FinishRequest(TutorialStepFinishSignal signal) {
    // The callback runs even with the tutorial off, so the screen that asked is not left waiting.
    if (!IsTutorialAvailable()) {
        signal.RunOnFinishedEvent();
        co_return;
    }
    const auto alive = _alive;
    auto finish = FinishTutorialStep(signal.IsNeedToIncreaseStepId);
    co_await std::move(finish);
    // The scene is gone: whoever asked is gone with it.
    if (!*alive) co_return;
    signal.RunOnFinishedEvent();
}

Task<void> Tutorial::FinishTutorialStep(bool isNeedToIncreaseStepId) {
    // With no step running, or another finish under way, there is nothing to close. A second tap
    // during the fade therefore cannot skip a step; its request still gets its callback.
    if (!_currentStep || !_isTutorialStepFinished) co_return;
    _isTutorialStepFinished = false;
    const auto alive = _alive;
    const auto step = _currentStep;
    if (isNeedToIncreaseStepId) {
        // Moved and saved before the panel fades, so a start signal fired during the fade is
        // matched against the next step, and progress is kept even if closing fails.
        _currentStepId = GetNextActiveStepId();
        SaveCurrentStepId();
        if (IsTutorialFinished()) ReportTutorialFinished();
    }
    std::exception_ptr failure;
    try {
        auto stepFinish = step->FinishStep();
        co_await std::move(stepFinish);
    } catch (...) {
        // Kept for later so that the alive check comes first after a failure as well as after a
        // success.
        failure = std::current_exception();
    }
    if (!*alive) co_return;
    // Started at 20.0 and closed at 26.5 gives 6.5 seconds, with the fade included.
    const double elapsed = _stepStartTime ? Now() - *_stepStartTime : 0.0;
    if (failure) {
        // The tutorial goes on: a step that failed to close must not hold every later start.
        try {
            // Rethrown only to reach the message; both handlers log, and nothing leaves this
            // function.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            DebugManager::WriteError("Finishing " + std::string(step->ClassName()) + " failed: " + e.what(), LOG_HEADER);
        } catch (...) {
            DebugManager::WriteError("Finishing " + std::string(step->ClassName()) + " failed.", LOG_HEADER);
        }
    } else if (isNeedToIncreaseStepId) {
        // A step left without increase (the pre-game Back button) was not completed: no end report.
        ReportTutorialLiveOps(*step);
        if (_analytics) _analytics->TutorialStepEnded(step->ClassName(), step->StepId(), static_cast<float>(elapsed));
    }
    _stepStartTime.reset();
    _currentStep.reset();
    // Opens the gate for a start waiting in StartTutorialStep, after success and failure alike.
    _isTutorialStepFinished = true;
}

// Runs as soon as the id passes the maximum, before the last step closes, so "tutorial_finished"
// is published ahead of that step's own "tutorial" event.
void Tutorial::ReportTutorialFinished() {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    if (const auto push = profile ? profile->LocalPushNotificationData() : nullptr) {
        push->SetIsNeedAskPermissionThisAppSession(true);
    }
    if (_liveOpsService) _liveOpsService->PublishEvent("tutorial_finished");
    if (_analytics) _analytics->TutorialCompleted();
}

void Tutorial::ReportTutorialLiveOps(const Step& step) {
    if (!_liveOpsService) return;
    _liveOpsService->PublishEvent(
        "tutorial", LiveOps::EventParameters{{"action", std::string(step.ClassName())}, {"step", step.StepId()}});
}

// Without a frame loop the time is 0.0, and so is a duration measured from it.
double Tutorial::Now() const {
    const auto* loop = Engine::Loop::FrameLoop::Current();
    return loop != nullptr ? loop->UnscaledTime() : 0.0;
}

}  // namespace QuorvexGames::Ramfold::Services::Tutorial
