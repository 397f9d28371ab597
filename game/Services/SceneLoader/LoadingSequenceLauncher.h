#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/SceneLoader/LoadingSequenceStep.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// Runs queued start-up groups strictly one after the other and the steps of a
// group side by side; reports progress and sends the loading analytics, which
// are buffered until the analytics SDK is ready. One instance for the whole
// run; main thread only (worker steps are awaited back on the main thread).
class LoadingSequenceLauncher : public Engine::Reactive::IDisposable,
                                public std::enable_shared_from_this<LoadingSequenceLauncher> {
public:
    using Group = std::vector<LoadingSequenceStep>;
    // Ends when the network is available.
    using InternetWaiting = std::function<Engine::Tasks::Task<void>()>;

    static constexpr std::size_t MAX_NAME_LENGTH = 40;

    LoadingSequenceLauncher();
    ~LoadingSequenceLauncher() override;
    LoadingSequenceLauncher(const LoadingSequenceLauncher&) = delete;
    LoadingSequenceLauncher& operator=(const LoadingSequenceLauncher&) = delete;

    // Steps ended so far over the steps of the run, from 0 to 1 within each run.
    Engine::Reactive::Event<float>& SequenceLoadingProgress() { return _sequenceLoadingProgress; }

    void AddSequenceSteps(Group group);
    // Steps handed over since the launcher was made, across runs.
    int StepsAdded() const { return _stepsAdded; }
    void ClearSequence();
    // Runs every queued group (the queue is kept). An empty internetWaiting:
    // no step waits. A failing step ends the run with its exception.
    Engine::Tasks::Task<void> Run(InternetWaiting internetWaiting);

    void Dispose() override;

    // Forgets the process-wide readiness flag and buffered analytics.
    static void ResetForTests();

private:
    static void FirebaseInitFinished();
    static void HandleGroupStartLogs(const std::string& groupName);
    static void HandleStepStartLogs(const std::string& stepName);
    static void HandleStepFinishedLogs(const std::string& stepName, float durationSeconds);
    static void HandleGroupFinishedLogs(const std::string& groupName, float durationSeconds);

    Engine::Tasks::Task<void> ExecuteGroup(Group group, InternetWaiting internetWaiting);
    Engine::Tasks::Task<void> ExecuteStep(LoadingSequenceStep step, InternetWaiting internetWaiting);
    Engine::Tasks::Task<void> PerformInternetCheck(std::string stepName, InternetWaiting internetWaiting,
                                                   double& stepStarted);
    Engine::Tasks::Task<void> RunWork(const LoadingSequenceStep& step);

    Engine::Reactive::Event<float> _sequenceLoadingProgress;
    std::deque<Group> _sequenceSteps;
    int _totalSteps = 0;
    int _stepsAdded = 0;
    int _currentStep = 0;
    int _currentGroup = 0;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    Engine::Reactive::Event<>::Subscription _firebaseInitSubscription;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
