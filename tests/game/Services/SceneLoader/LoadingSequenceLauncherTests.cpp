/*
 * Runs loading sequences made of fake services on a frame loop that the tests step by hand, then
 * compares start counts, progress values, log lines and analytics events. Steps go into a wrapper
 * group by group, Run starts the first group before it returns, and the returned task ends as
 * frames advance. The fixture holds the launcher, the loop and the log capture that the tests
 * share. SDK and launcher state is static, so it is reset on both sides of a test. Until
 * MakeFirebaseReady is called, analytics events stay buffered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/Tasks.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"

using Engine::Tasks::Task;
using QuorvexGames::Ramfold::DebugManager;
using QuorvexGames::Ramfold::Services::IInitialize;
using QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK;
using QuorvexGames::Ramfold::Services::InternetChecker::IInternetChecker;
using namespace QuorvexGames::Ramfold::Services::SceneLoader;

namespace {

// A service whose start-up takes a given time on the loop's clock.
class FakeService final : public IInitialize {
public:
    FakeService(std::string name, int durationMs, bool needsNet = false)
        : _name(std::move(name)), _durationMs(durationMs), _needsNet(needsNet) {}
    // A duration of zero skips the wait, so the task is complete when the call returns and the
    // sequence can go on without a frame.
    Task<void> InitializeAsync() override {
        // Counted before the wait, so started without finished means the step is still waiting,
        // and zero means it was not entered.
        ++started;
        if (_durationMs > 0) {
            auto delay = Engine::Tasks::Delay(_durationMs, {}, Engine::Loop::TimeBase::Unscaled);
            co_await std::move(delay);
        }
        ++finished;
    }
    bool IsNeedCheckInternet() const override { return _needsNet; }
    std::string_view ClassName() const override { return _name; }
    int started = 0;
    int finished = 0;

private:
    std::string _name;
    int _durationMs;
    bool _needsNet;
};

// A network checker steered by one flag. CheckInternet completes at once and leaves the flag
// alone, so a waiting step goes on when the test itself sets available.
class FakeChecker final : public IInternetChecker {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "InternetChecker"; }
    // The tests here do not raise this event, so a step waiting for the network has to notice the
    // change through the two getters.
    Engine::Reactive::Event<bool>& InternetStatus() override { return _status; }
    bool IsAvailable() const override { return available; }
    bool IsInternetAvailable() const override { return available; }
    Task<void> CheckInternet(int) override { return Engine::Tasks::CompletedTask(); }
    void SetRetryInternetAvailability(bool) override {}
    bool available = true;

private:
    Engine::Reactive::Event<bool> _status;
};

// A logged event cut down to its name and step name. Durations and times are left out, so whole
// event lists can be compared exactly.
struct SentEvent {
    std::string name;
    std::string stepName;
    bool operator==(const SentEvent&) const = default;
};

class LoadingSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Sdk::Analytics::ResetForTests();
        FirebaseSDK::ResetForTests();
        LoadingSequenceLauncher::ResetForTests();
        // The log checks read lines through the capture, so logging has to be on before the
        // launcher runs.
        DebugManager::EnableLogs = true;
        // Built after the resets above, which drop the SDK's listeners.
        _launcher = std::make_shared<LoadingSequenceLauncher>();
        _progressSub = _launcher->SequenceLoadingProgress().Subscribe([this](float p) { progress.push_back(p); });
    }
    // Disposes whatever launcher _launcher holds at the end, which a test may have replaced,
    // before the static state is cleared for the next test.
    void TearDown() override {
        DebugManager::EnableLogs = _logs;
        _launcher->Dispose();
        LoadingSequenceLauncher::ResetForTests();
        FirebaseSDK::ResetForTests();
        Engine::Sdk::Analytics::ResetForTests();
    }

    // Hands out a shared pointer, so a test can still read the counters after the step was queued.
    std::shared_ptr<FakeService> Service(std::string name, int durationMs, bool needsNet = false) {
        return std::make_shared<FakeService>(std::move(name), durationMs, needsNet);
    }
    // Builds one parallel group from fakes. The thread choice applies to the whole group; tests
    // that mix steps build the list by hand.
    static LoadingSequenceLauncher::Group Group(std::initializer_list<std::shared_ptr<FakeService>> services,
                                                bool mainThread = true) {
        LoadingSequenceLauncher::Group group;
        for (const auto& s : services) group.emplace_back(SequenceGroup(s, mainThread));
        return group;
    }
    // Readiness arrives with a frame, not inside Init, hence the step. The ASSERT leaves just this
    // helper when it fails; the calling test goes on.
    void MakeFirebaseReady() {
        FirebaseSDK::Init();
        _loop.Step(1.0 / 60.0);
        ASSERT_TRUE(FirebaseSDK::IsInited());
    }
    // Flattens the SDK's log in the order of sending. An event without a step_name parameter gets
    // an empty step name, and a step_name of another type than string makes std::get throw.
    static std::vector<SentEvent> Sent() {
        std::vector<SentEvent> sent;
        for (const auto& e : Engine::Sdk::Analytics::LoggedEvents()) {
            std::string step;
            for (const auto& p : e.Parameters) {
                if (p.Name == "step_name") step = std::get<std::string>(p.Val);
            }
            sent.push_back({e.Name, step});
        }
        return sent;
    }

    // The number after prefix in the first log line that holds it.
    double LoggedMs(const std::string& prefix) const {
        // The first match wins, so a prefix has to name one step. std::stod stops at the first
        // character that is not part of the number, so text after it does no harm.
        for (const auto& line : log.Infos()) {
            const auto at = line.find(prefix);
            if (at != std::string::npos) return std::stod(line.substr(at + prefix.size()));
        }
        // A value-returning function cannot use ASSERT, so the failure is recorded here and the
        // impossible duration -1 fails the caller's comparison too.
        ADD_FAILURE() << "no log line with " << prefix;
        return -1.0;
    }

    // Read while the fixture is constructed, before SetUp turns logging on, so TearDown can put
    // the earlier value back.
    bool _logs = DebugManager::EnableLogs;
    Engine::Loop::FrameLoop _loop{true};
    // Declared after _loop, so it is destroyed first and the current loop is not left pointing at
    // a dead object.
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture log;
    std::shared_ptr<LoadingSequenceLauncher> _launcher;
    std::shared_ptr<FakeChecker> checker = std::make_shared<FakeChecker>();
    std::vector<float> progress;
    // Declared last, so the subscription goes before the progress vector its handler writes to.
    Engine::Reactive::Event<float>::Subscription _progressSub;
};

// Without groups, Run completes inside the call: no frame, no progress value, and nothing buffered
// that a later SDK start could send.
TEST_F(LoadingSequenceTest, EmptyQueueEndsAtOnce) {
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    auto run = wrapper.Run();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(progress.empty());
    MakeFirebaseReady();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LoadingSequenceTest, GroupsRunInOrderStepsOfAGroupTogether) {
    auto a = Service("A", 100);
    auto b = Service("B", 300);
    auto c = Service("C", 0);
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    wrapper.AddSequenceStepsGroup(Group({a, b}));
    wrapper.AddSequenceStepsGroup(Group({c}));
    auto run = wrapper.Run();
    // Both steps of the first group have started before any frame was pumped, which shows they run
    // side by side.
    EXPECT_EQ(a->started + b->started, 2);
    // At 200 ms A (100 ms) is done while B (300 ms) is not.
    _loop.AdvanceTime(200);
    EXPECT_EQ(a->finished, 1);
    EXPECT_EQ(c->started, 0);  // the group waits for its slowest step
    // At 350 ms B has ended, and C, which takes no time, starts and finishes within the same
    // advance.
    _loop.AdvanceTime(150);
    EXPECT_EQ(c->finished, 1);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    // Durations belong to the single step: A logs 100 although its group took 300. The tight
    // tolerance holds because the time comes from the loop's clock, not from real time.
    EXPECT_NEAR(LoggedMs("Step - A took "), 100.0, 1e-6);
    EXPECT_NEAR(LoggedMs("Step - B took "), 300.0, 1e-6);
    EXPECT_TRUE(log.Contains("group 0 finished, total time"));
    EXPECT_TRUE(log.Contains("group 1 finished, total time"));
}

// Ten steps, the first group's four all waiting for the network. Progress
// counts a step when it starts; a second run counts from zero again while
// group names go on.
TEST_F(LoadingSequenceTest, StepsWaitForTheNetworkEachOnItsOwnAndProgressCountsPerRun) {
    checker->available = false;
    std::vector<std::shared_ptr<FakeService>> net{Service("N1", 10, true), Service("N2", 20, true),
                                                  Service("N3", 30, true), Service("N4", 40, true)};
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    wrapper.AddSequenceStepsGroup(Group({net[0], net[1], net[2], net[3]}));
    wrapper.AddSequenceStepsGroup(Group({Service("Now1", 0), Service("Now2", 0)}));
    for (int i = 0; i < 4; ++i) wrapper.AddSequenceStepsGroup(Group({Service("Single" + std::to_string(i), 5)}));
    auto run = wrapper.Run();
    // Ten seconds without a network: the check is logged for the four steps, but their services
    // are not started and the run does not give up.
    _loop.AdvanceTime(10000);
    for (const auto& s : net) {
        EXPECT_EQ(s->started, 0);
        EXPECT_TRUE(log.Contains("Check internet for step => conenction_" + std::string(s->ClassName())));
    }
    // Setting the flag is enough; the waiting steps find it on a later frame.
    checker->available = true;
    _loop.AdvanceTime(1000);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    for (const auto& s : net) EXPECT_EQ(s->finished, 1);
    EXPECT_TRUE(log.Contains("Internet for step => conenction_N3 is available"));
    // A value is raised when a step ends and holds the steps started so far, divided by ten. The
    // four network steps had started together, so their ends give 4/10 four times. Now1 ends
    // before Now2 starts, giving 0.5 and then 0.6, and the single-step groups add 0.1 apiece.
    EXPECT_EQ(progress, (std::vector<float>{0.4F, 0.4F, 0.4F, 0.4F, 0.5F, 0.6F, 0.7F, 0.8F, 0.9F, 1.0F}));

    progress.clear();
    // A new wrapper on the same launcher: the total is now two steps, so Later1 gives 1/2 and
    // Later2 gives 2/2.
    LoadingSequenceLauncherWrapper second(_launcher, checker);
    second.AddSequenceStepsGroup(Group({Service("Later1", 0), Service("Later2", 5)}));
    auto again = second.Run();
    _loop.AdvanceTime(100);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(progress, (std::vector<float>{0.5F, 1.0F}));  // only the new scene's groups ran
    // The first run used the numbers 0 to 5 (one network group, one pair, four singles), so this
    // group is number 6.
    EXPECT_TRUE(log.Contains("group 6 finished"));
}

// Even with the network available the wait does not complete inside the call; it takes one frame.
TEST_F(LoadingSequenceTest, WaitForInternetEndsOnTheFirstFrameAfterTheCall) {
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    auto wait = wrapper.WaitForInternetAvailability();
    EXPECT_FALSE(wait.IsCompleted());
    _loop.Step(0.016);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(LoadingSequenceTest, NamesAreCutToFortyCharacters) {
    const std::string longName(50, 'x');
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    // The step needs the network, so both its check name and its own name go through the cut.
    wrapper.AddSequenceStepsGroup(Group({Service(longName, 0, true)}));
    auto run = wrapper.Run();
    // The service takes no time, but the network check before it needs a frame.
    _loop.AdvanceFrames(3);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    const std::string step(40, 'x');
    // The limit covers the whole name, prefix included: 11 characters of prefix leave 40 - 11 = 29
    // for the service name.
    const std::string check = "conenction_" + std::string(29, 'x');
    EXPECT_TRUE(log.Contains("Step - " + step + " took"));
    // Forty characters followed by one more x would mean the log line still holds the uncut name.
    EXPECT_FALSE(log.Contains("Step - " + step + "x"));
    MakeFirebaseReady();
    // A replay sends the step starts, the step completions, the group starts and the group
    // completions, in that order, not in the order they happened. Within a kind, the check comes
    // before the step it guards.
    EXPECT_EQ(Sent(), (std::vector<SentEvent>{{"loading_step_start", check},
                                              {"loading_step_start", step},
                                              {"loading_step_complete", check},
                                              {"loading_step_complete", step},
                                              {"loading_group_start", "group_0"},
                                              {"loading_group_complete", "group_0"}}));
}

TEST_F(LoadingSequenceTest, BufferedAnalyticsAreReplayedInOrderOnceReady) {
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    // The same class twice: its start is replayed twice, its duration once.
    wrapper.AddSequenceStepsGroup(Group({Service("Twice", 100), Service("Twice", 200)}));
    wrapper.AddSequenceStepsGroup(Group({Service("Other", 300)}));
    auto run = wrapper.Run();
    // The groups take 200 ms and 300 ms, so 600 ms is enough for the whole run.
    _loop.AdvanceTime(600);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // The SDK has not been started, so the finished run has sent nothing yet.
    EXPECT_TRUE(Sent().empty());

    // Moves the clock well past the end of the run, so that the time of the replay cannot be
    // mistaken for the time of the steps.
    _loop.AdvanceTime(400);
    MakeFirebaseReady();
    // Three starts but two completions: durations are kept by name, so the two Twice steps share
    // one entry, while starts are kept as a list.
    EXPECT_EQ(Sent(), (std::vector<SentEvent>{{"loading_step_start", "Twice"},
                                              {"loading_step_start", "Twice"},
                                              {"loading_step_start", "Other"},
                                              {"loading_step_complete", "Twice"},
                                              {"loading_step_complete", "Other"},
                                              {"loading_group_start", "group_0"},
                                              {"loading_group_start", "group_1"},
                                              {"loading_group_complete", "group_0"},
                                              {"loading_group_complete", "group_1"}}));
    // Replayed events carry the replay's time; the group's own duration is kept.
    const auto events = Engine::Sdk::Analytics::LoggedEvents();
    // A reference into the local copy above, which has to outlive it.
    const auto& last = events.back();
    ASSERT_EQ(last.Parameters.size(), 3U);
    EXPECT_EQ(last.Parameters[1].Name, "duration_seconds");
    // The duration of group_1, whose one step took 300 ms.
    EXPECT_NEAR(std::get<double>(last.Parameters[1].Val), 0.3, 1e-6);
    EXPECT_EQ(last.Parameters[2].Name, "time_since_start");
    // The loop has not moved since the replay, so its present time is the one the event carries.
    EXPECT_NEAR(std::get<double>(last.Parameters[2].Val), _loop.UnscaledTime(), 1e-9);
}

// With the SDK ready before the run, events go out as they happen: the group start comes before
// the step start, unlike in a replay.
TEST_F(LoadingSequenceTest, ReadySdkSendsAtOnceWithDoubles) {
    MakeFirebaseReady();
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    wrapper.AddSequenceStepsGroup(Group({Service("Svc", 500)}));
    auto run = wrapper.Run();
    // Both starts are sent inside Run, before the first frame.
    EXPECT_EQ(Sent(), (std::vector<SentEvent>{{"loading_group_start", "group_0"}, {"loading_step_start", "Svc"}}));
    _loop.AdvanceTime(500);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    const auto events = Engine::Sdk::Analytics::LoggedEvents();
    ASSERT_EQ(events.size(), 4U);
    EXPECT_EQ(events[2].Name, "loading_step_complete");
    EXPECT_EQ(events[2].Parameters[1].Name, "time_since_start");
    // A step completion has its time at index 1, while a group completion has its duration there.
    // std::get throws unless the value is stored as a double.
    EXPECT_NEAR(std::get<double>(events[2].Parameters[1].Val), _loop.UnscaledTime(), 1e-9);
    EXPECT_EQ(events[3].Name, "loading_group_complete");
    EXPECT_NEAR(std::get<double>(events[3].Parameters[1].Val), 0.5, 1e-6);
}

// The SDK's one-time notice may come before the launcher exists (or while no
// launcher listens); the buffer is still delivered, and only once.
TEST_F(LoadingSequenceTest, ReadinessBeforeTheLauncherWasBuiltIsNotLost) {
    {
        LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
        wrapper.AddSequenceStepsGroup(Group({Service("Early", 0)}));
        // The service takes no time, so the run is over, and its events are buffered, when this
        // block ends.
        auto run = wrapper.Run();
        ASSERT_TRUE(run.IsCompleted());
    }
    _launcher->Dispose();  // nobody listens when the SDK becomes ready
    MakeFirebaseReady();
    EXPECT_TRUE(Sent().empty());

    // Building a launcher while the SDK is ready delivers what the disposed one left behind: start
    // and completion of one step and one group, four events. The buffer is therefore not tied to
    // one launcher.
    auto late = std::make_shared<LoadingSequenceLauncher>();
    EXPECT_EQ(Sent().size(), 4U);
    // A further launcher finds the buffer empty, so the count stays at four.
    auto later = std::make_shared<LoadingSequenceLauncher>();
    EXPECT_EQ(Sent().size(), 4U);
    LoadingSequenceLauncherWrapper wrapper(late, checker);
    wrapper.AddSequenceStepsGroup(Group({Service("Late", 0)}));
    auto run = wrapper.Run();
    EXPECT_EQ(Sent().size(), 8U);  // sent at once
    // Hands the launcher to the fixture so that TearDown disposes it; the first one was disposed
    // above.
    _launcher = late;
}

// One way for a step to end badly, with the thread it starts on and the reason expected in the
// log.
struct FailureCase {
    const char* label;
    std::function<Task<void>()> work;
    bool mainThread;
    const char* what;  // the error line's reason; none for a cancellation
};

// Fails after a suspension, so the exception travels through the task rather than out of the call
// that made it.
Task<void> ThrowAfterFrame() {
    auto frame = Engine::Tasks::NextFrame();
    co_await std::move(frame);
    throw std::runtime_error("config missing");
}

// Pumps frames until the task ends; a worker thread needs a moment of real time.
template <typename T>
void Pump(Engine::Loop::FrameLoop& loop, Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The real-time limit keeps a task that does not end from hanging the test run. Reaching it is
    // not reported here, so callers assert IsCompleted afterwards.
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        loop.Step(0.001);
        std::this_thread::yield();
    }
}

TEST_F(LoadingSequenceTest, FailingStepStopsTheRunWithAnErrorNamingIt) {
    // The cases differ in where the failure arises: inside a running task, in the call that should
    // give one, in a task with nothing to await, after a start on a worker, and by cancellation.
    const std::vector<FailureCase> cases{
        {"after a wait", [] { return ThrowAfterFrame(); }, true, "config missing"},
        {"before returning a task", []() -> Task<void> { throw std::runtime_error("no task"); }, true, "no task"},
        {"empty task", [] { return Task<void>(); }, true, "Awaiting an empty task"},
        {"on a worker", [] { return ThrowAfterFrame(); }, false, "config missing"},
        {"canceled", [] { return Engine::Tasks::CanceledTask(); }, true, nullptr},  // stops the run, no error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The error list is compared as a whole below, so lines from the previous case must be
        // gone.
        log.Clear();
        progress.clear();
        auto after = Service("After", 0);
        auto sibling = Service("Sibling", 50);
        LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
        // The failing step shares its group with a 50 ms sibling, and a second group waits behind
        // them.
        wrapper.AddSequenceStepsGroup({LoadingSequenceStep(c.work, "Broken", false, c.mainThread),
                                       LoadingSequenceStep(SequenceGroup(sibling, true))});
        wrapper.AddSequenceStepsGroup(Group({after}));
        auto run = wrapper.Run();
        Pump(_loop, run);
        ASSERT_TRUE(run.IsCompleted());
        EXPECT_FALSE(run.IsCompletedSuccessfully());
        // A cancellation expects an empty error list; a failure expects exactly one line,
        // including its leading and trailing spaces.
        const auto expected = c.what == nullptr ? std::vector<std::string>{}
                                                : std::vector<std::string>{"  [LoadingSequenceLauncher] : Step - Broken failed: " +
                                                                           std::string(c.what) + " "};
        EXPECT_EQ(log.Errors(), expected);
        // The run may have ended before the sibling's 50 ms were over, so the loop goes on until
        // they are.
        _loop.AdvanceTime(100);
        EXPECT_EQ(sibling->finished, 1);  // the group's other steps run on
        EXPECT_EQ(after->started, 0);
        // A failed group gets no finishing line, even once its remaining step is done.
        EXPECT_FALSE(log.Contains("finished, total time"));
    }
}

// The launcher has to start these services on worker threads and still raise progress on the main
// thread.
TEST_F(LoadingSequenceTest, WorkerStepsStartOffTheMainThreadAndReportOnIt) {
    struct WorkerService final : IInitialize {
        Task<void> InitializeAsync() override {
            startThread = Engine::Loop::CurrentThreadId();
            data.assign(1000, 7);  // written on the worker, read on the main thread
            // Awaiting the next frame moves the rest of the coroutine to the thread that pumps the
            // loop.
            auto frame = Engine::Tasks::NextFrame();
            co_await std::move(frame);
            resumeThread = Engine::Loop::CurrentThreadId();
            data.push_back(8);
        }
        bool IsNeedCheckInternet() const override { return false; }
        std::string_view ClassName() const override { return "WorkerService"; }
        std::thread::id startThread;
        std::thread::id resumeThread;
        std::vector<int> data;
    };
    auto first = std::make_shared<WorkerService>();
    auto second = std::make_shared<WorkerService>();
    std::vector<std::thread::id> progressThreads;
    // A second progress listener that notes the thread of each call. It is declared after the
    // vector it fills, so it is destroyed first.
    auto sub = _launcher->SequenceLoadingProgress().Subscribe(
        [&](float) { progressThreads.push_back(Engine::Loop::CurrentThreadId()); });
    LoadingSequenceLauncherWrapper wrapper(_launcher, checker);
    wrapper.AddSequenceStepsGroup({LoadingSequenceStep(SequenceGroup(first, false)),
                                   LoadingSequenceStep(SequenceGroup(second, false))});
    auto run = wrapper.Run();
    Pump(_loop, run);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    const auto mainId = Engine::Loop::CurrentThreadId();
    for (const auto* s : {first.get(), second.get()}) {
        EXPECT_NE(s->startThread, mainId);
        EXPECT_EQ(s->resumeThread, mainId);
        // The 1000 values written on the worker plus the one added after the frame show that the
        // first write is visible on the main thread.
        EXPECT_EQ(s->data.size(), 1001U);
    }
    EXPECT_EQ(progressThreads, (std::vector<std::thread::id>{mainId, mainId}));
    EXPECT_EQ(progress, (std::vector<float>{1.0F, 1.0F}));  // both had started before either ended
}

}  // namespace
