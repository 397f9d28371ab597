/*
 * Runs start-up work in order and measures it. Run takes a copy of the queue and awaits
 * ExecuteGroup for one group at a time; that starts an ExecuteStep for each step and waits for
 * them together. A step may first wait for the network, then does its work on the main thread or a
 * worker, and raises progress when it succeeds. Start and finish events go through the Handle
 * functions, which buffer them in process-wide state until FirebaseInitFinished sends them on.
 */
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"

#include <chrono>
#include <charconv>
#include <exception>
#include <utility>

#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/Threading.h"
#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/FirebaseSDK.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

using Engine::Tasks::Task;

// Coroutines here never put temporaries into a co_await expression: GCC 12
// destroys some of them twice there.

namespace {

// Set while the program's static objects are initialised, so it serves as the zero point for
// real-time measurements.
const auto PROCESS_START = std::chrono::steady_clock::now();

// Seconds since application start: the loop's own clock when it is manual
// (tests move time by hand), otherwise real time since the process began, so
// work that blocks a frame is still measured.
double SecondsSinceStart() {
    const auto* loop = Engine::Loop::FrameLoop::Current();
    if (loop != nullptr && loop->IsManualClock()) return loop->UnscaledTime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - PROCESS_START).count();
}

// Keeps the first 40 bytes of a name: one of 45 loses its last 5, a shorter one is unchanged.
std::string Cut(std::string name) {
    if (name.size() > LoadingSequenceLauncher::MAX_NAME_LENGTH) name.resize(LoadingSequenceLauncher::MAX_NAME_LENGTH);
    return name;
}

std::string FormatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Class-wide: shared by every launcher for the whole process.
struct SharedLoadingAnalytics {
    // Goes from false to true once and stays so until ResetForTests; while false, events are
    // buffered.
    bool isFirebaseReady = false;
    // Start names are appended without a duplicate check, so a step name started twice is sent
    // twice.
    std::vector<std::string> startedSteps;
    std::vector<std::string> startedGroups;
    // Insertion order; a name written again keeps its place.
    std::vector<std::pair<std::string, float>> stepsDuration;
    std::vector<std::pair<std::string, float>> groupDuration;
};

// Built on first use, so it exists whenever a launcher or a callback needs it.
SharedLoadingAnalytics& Shared() {
    static SharedLoadingAnalytics shared;
    return shared;
}

// Insert or overwrite by linear search: writing "group_0" with 1.5 and later with 2.0 leaves one
// entry holding 2.0.
void SetDuration(std::vector<std::pair<std::string, float>>& map, const std::string& name, float duration) {
    for (auto& entry : map) {
        if (entry.first == name) {
            entry.second = duration;
            return;
        }
    }
    map.emplace_back(name, duration);
}

}  // namespace

LoadingSequenceLauncher::LoadingSequenceLauncher()
    : _cancellationTokenSource(std::make_unique<Engine::Tasks::CancellationTokenSource>()) {
    // Called at once when the SDK became ready before this launcher existed.
    _firebaseInitSubscription = Analytics::FirebaseSDK::FirebaseInitCompleted([] { FirebaseInitFinished(); });
}

LoadingSequenceLauncher::~LoadingSequenceLauncher() { Dispose(); }

void LoadingSequenceLauncher::AddSequenceSteps(Group group) {
    // The size must be read before the group is moved into the queue. Groups of 3 and 2 steps
    // bring the count to 5.
    _stepsAdded += static_cast<int>(group.size());
    _sequenceSteps.push_back(std::move(group));
}

// Drops the queued groups only; the count of steps added and the group number carry on.
void LoadingSequenceLauncher::ClearSequence() { _sequenceSteps.clear(); }

Task<void> LoadingSequenceLauncher::Run(InternetWaiting internetWaiting) {
    // Kept alive for the run when shared; the container owns it so.
    const auto keepAlive = weak_from_this().lock();
    // The run suspends between groups, and the queue may be extended or cleared meanwhile. Working
    // on a copy keeps the iteration valid and the step total fixed; later changes count from the
    // next run.
    const std::vector<Group> snapshot(_sequenceSteps.begin(), _sequenceSteps.end());
    _totalSteps = 0;
    for (const auto& group : snapshot) _totalSteps += static_cast<int>(group.size());
    // Each run reports its own progress from 0 to 1; group names go on counting
    // so that buffered durations of an earlier run are not overwritten.
    _currentStep = 0;
    const double totalStarted = SecondsSinceStart();

    for (const auto& group : snapshot) {
        const double groupStarted = SecondsSinceStart();
        // After a first run of three groups, group_0 to group_2, the next run starts at group_3.
        const std::string groupName = "group_" + std::to_string(_currentGroup);
        HandleGroupStartLogs(groupName);
        auto groupRun = ExecuteGroup(group, internetWaiting);
        // A failed step's exception leaves the run here, so later groups do not start and this
        // group gets no finish event.
        co_await std::move(groupRun);
        HandleGroupFinishedLogs(groupName, static_cast<float>(SecondsSinceStart() - groupStarted));
        // Milliseconds since the run began, not the length of this group alone.
        DebugManager::WriteLog("group " + std::to_string(_currentGroup) + " finished, total time " +
                               FormatNumber((SecondsSinceStart() - totalStarted) * 1000.0));
        ++_currentGroup;
    }
}

// The group is taken by value because its steps are moved out into their own coroutines; the
// caller's copy stays intact.
Task<void> LoadingSequenceLauncher::ExecuteGroup(Group group, InternetWaiting internetWaiting) {
    std::vector<Task<void>> running;
    running.reserve(group.size());
    for (auto& step : group) running.push_back(ExecuteStep(std::move(step), internetWaiting));
    auto all = Engine::Tasks::WhenAll(std::move(running));
    co_await std::move(all);
}

Task<void> LoadingSequenceLauncher::ExecuteStep(LoadingSequenceStep step, InternetWaiting internetWaiting) {
    // A group that failed stops waiting for its other steps; they still touch this launcher.
    const auto keepAlive = weak_from_this().lock();
    // Not const: the internet check restarts it through a reference, which stays valid because
    // this coroutine awaits the check.
    double stepStarted = SecondsSinceStart();
    const std::string stepName = Cut(step.OwnerName());
    // Both are needed: an empty function means that no step waits, whatever its flag says.
    if (internetWaiting && step.IsNeedCheckInternet()) {
        auto check = PerformInternetCheck(stepName, internetWaiting, stepStarted);
        co_await std::move(check);
    }
    HandleStepStartLogs(stepName);
    ++_currentStep;

    std::exception_ptr failure;
    try {
        // The work is started inside the try block, so an exception thrown before its first
        // suspension is caught too.
        auto work = RunWork(step);
        co_await std::move(work);
    } catch (...) {
        // Held so that the log can depend on the exception's type and the same exception can still
        // be passed on afterwards.
        failure = std::current_exception();
    }
    if (failure) {
        // Stays as it is when the thrown object does not derive from std::exception.
        std::string what = "unknown exception";
        bool canceled = false;
        try {
            std::rethrow_exception(failure);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            canceled = true;  // the game is going away: not a failure to report
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        if (canceled) {
            DebugManager::WriteLog("[LoadingSequenceLauncher] : Step - " + stepName + " was cancelled");
        } else {
            DebugManager::WriteError("[LoadingSequenceLauncher] : Step - " + stepName + " failed: " + what);
        }
        // Cancellation is passed on like a failure, so it ends the run as well; the progress and
        // finish event below are skipped in both cases.
        std::rethrow_exception(failure);
    }

    // The divisor is not zero, since Run counted this step. The casts matter: 1 over 4 gives 0.25,
    // where integer division would give 0.
    _sequenceLoadingProgress.Raise(static_cast<float>(_currentStep) / static_cast<float>(_totalSteps));
    const double elapsed = SecondsSinceStart() - stepStarted;
    HandleStepFinishedLogs(stepName, static_cast<float>(elapsed));
    DebugManager::WriteLog("Step - " + stepName + " took " + FormatNumber(elapsed * 1000.0) + " ms");
}

// Not a coroutine itself: it hands back the task of the work, so the step reference is needed only
// during this call.
Task<void> LoadingSequenceLauncher::RunWork(const LoadingSequenceStep& step) {
    if (step.ExecuteOnMainThread()) return step.Step()();
    const auto token = _cancellationTokenSource ? _cancellationTokenSource->Token() : Engine::Tasks::CancellationToken();
    // The work and the token are copied into the lambda, so the worker does not reach into the
    // launcher. The token is tested there before the work starts; once started, the work is not
    // stopped from here.
    return Engine::Tasks::RunOnWorker([work = step.Step(), token]() -> Task<void> {
        token.ThrowIfCancellationRequested();
        return work();
    });
}

Task<void> LoadingSequenceLauncher::PerformInternetCheck(std::string stepName, InternetWaiting internetWaiting,
                                                         double& stepStarted) {
    // The prefix takes 11 of the 40 characters, so at most 29 of the step's name remain. It also
    // keeps the wait apart from the step itself in the buffered durations.
    const std::string checkName = Cut("conenction_" + stepName);
    HandleStepStartLogs(checkName);
    DebugManager::WriteLog("Check internet for step => " + checkName);
    auto wait = internetWaiting();
    co_await std::move(wait);
    DebugManager::WriteLog("Internet for step => " + checkName + " is available");
    HandleStepFinishedLogs(checkName, static_cast<float>(SecondsSinceStart() - stepStarted));
    // The step's own duration leaves the wait out.
    stepStarted = SecondsSinceStart();
}

void LoadingSequenceLauncher::Dispose() {
    // The destructor calls this again after an explicit Dispose, so a second call must do nothing.
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource.reset();
    _firebaseInitSubscription.Dispose();
}

void LoadingSequenceLauncher::FirebaseInitFinished() {
    auto& shared = Shared();
    // Each launcher subscribes, so this can be called several times; only the first call sends the
    // buffers.
    if (shared.isFirebaseReady) return;
    // Must come before the replay: with the flag still false, the Handle functions would put every
    // event back into the buffers.
    shared.isFirebaseReady = true;
    // The exchange empties each buffer as it is read, so nothing is sent twice.
    const auto startedSteps = std::exchange(shared.startedSteps, {});
    const auto stepsDuration = std::exchange(shared.stepsDuration, {});
    const auto startedGroups = std::exchange(shared.startedGroups, {});
    const auto groupDuration = std::exchange(shared.groupDuration, {});
    // The replay goes by kind, not in the order things happened: all step starts, then step ends,
    // then group starts and group ends.
    for (const auto& name : startedSteps) HandleStepStartLogs(name);
    for (const auto& [name, duration] : stepsDuration) HandleStepFinishedLogs(name, duration);
    for (const auto& name : startedGroups) HandleGroupStartLogs(name);
    for (const auto& [name, duration] : groupDuration) HandleGroupFinishedLogs(name, duration);
}

void LoadingSequenceLauncher::HandleGroupStartLogs(const std::string& groupName) {
    auto& shared = Shared();
    if (!shared.isFirebaseReady) {
        shared.startedGroups.push_back(groupName);
        return;
    }
    // Groups send their name under the same "step_name" key as steps; the event name tells the two
    // apart.
    Engine::Sdk::Analytics::LogEvent("loading_group_start", {{"step_name", groupName}});
}

void LoadingSequenceLauncher::HandleStepStartLogs(const std::string& stepName) {
    auto& shared = Shared();
    if (!shared.isFirebaseReady) {
        shared.startedSteps.push_back(stepName);
        return;
    }
    Engine::Sdk::Analytics::LogEvent("loading_step_start", {{"step_name", stepName}});
}

void LoadingSequenceLauncher::HandleStepFinishedLogs(const std::string& stepName, float durationSeconds) {
    auto& shared = Shared();
    if (!shared.isFirebaseReady) {
        SetDuration(shared.stepsDuration, stepName, durationSeconds);
        return;
    }
    Engine::Sdk::Analytics::LogEvent("loading_step_complete",
                                     {{"step_name", stepName}, {"time_since_start", SecondsSinceStart()}});
}

void LoadingSequenceLauncher::HandleGroupFinishedLogs(const std::string& groupName, float durationSeconds) {
    auto& shared = Shared();
    if (!shared.isFirebaseReady) {
        SetDuration(shared.groupDuration, groupName, durationSeconds);
        return;
    }
    Engine::Sdk::Analytics::LogEvent("loading_group_complete",
                                     {{"step_name", groupName},
                                      {"duration_seconds", static_cast<double>(durationSeconds)},
                                      {"time_since_start", SecondsSinceStart()}});
}

// Replaces the whole state, so events buffer again until the next readiness callback.
void LoadingSequenceLauncher::ResetForTests() { Shared() = SharedLoadingAnalytics{}; }

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
