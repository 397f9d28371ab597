/*
 * Starts coroutine tasks, moves a frame loop forward by hand and checks when each task ends, with
 * which outcome and on which thread. The fixture makes its own loop the current one, so waits such
 * as Delay and NextFrame make no progress until a test steps it. Small helper coroutines supply a
 * late result, a fault, an instant value or a deep chain of awaits, and the tests read the outcome
 * from the task afterwards. Step takes seconds and AdvanceTime takes milliseconds. The worker
 * tests also sleep in real time, because stepping the loop cannot hurry another thread.
 */
#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Tasks.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using Engine::Loop::TimeBase;
using namespace Engine::Tasks;

namespace {

class TasksTest : public ::testing::Test {
protected:
    // Declared before `current`, so the loop is built first and is still alive when the scope that
    // refers to it ends.
    FrameLoop loop{true};
    ScopedCurrentLoop current{loop};
};

// `wait` and `name` are taken by value and so live in the coroutine frame across the suspension.
// `order` is only a reference, so the caller's vector must outlive the task.
Task<void> Record(std::vector<std::string>& order, std::string name, Task<void> wait) {
    co_await std::move(wait);
    order.push_back(std::move(name));
}

// Runs inside the call as far as NextFrame, so the caller gets an unfinished task and the sum
// arrives with the next step.
Task<int> Add(int a, int b) {
    co_await NextFrame();
    co_return a + b;
}

// Waits a frame before throwing, so the fault appears during a later step and not while the caller
// is still starting the task.
Task<int> Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// Never suspends, so the task it returns has already ended when somebody awaits it.
Task<int> Immediate(int v) { co_return v; }

// Each await meets a task that has already ended, so the whole sum is done within the first call.
// If every such await added a stack frame, a large n would overflow the stack.
Task<long> SumOfChain(int n) {
    long sum = 0;
    for (int i = 0; i < n; ++i) sum += co_await Immediate(1);
    co_return sum;
}

// Where on the stack the innermost and the outermost of a chain of awaits ran.
std::uintptr_t g_innermostStack = 0;
// Zero means not recorded yet; the test rules that out before it compares the two addresses.
std::uintptr_t g_outermostStack = 0;

// Asks for the frame address because a coroutine's locals may live in its heap frame, where their
// addresses would say nothing about stack depth.
std::uintptr_t StackHere() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

// `top` is passed down unchanged so that a level can tell whether it is the outermost. Only depth
// 0 waits for a frame; the levels above it are each suspended on their child, and one step lets
// them all finish from the inside out.
Task<void> Nested(int depth, int top) {
    if (depth == 0) {
        co_await NextFrame();
        g_innermostStack = StackHere();
        co_return;
    }
    co_await Nested(depth - 1, top);
    if (depth == top) g_outermostStack = StackHere();
}

}  // namespace

TEST_F(TasksTest, EagerTaskRunsToItsFirstWaitAndCarriesTheResult) {
    Task<int> t = Add(2, 3);
    EXPECT_FALSE(t.IsCompleted());
    // Asking for the result too early is a usage error with its own exception type, distinct from
    // a fault of the task body.
    EXPECT_THROW(t.Result(), std::logic_error);
    loop.Step(0.016);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 5);

    // The fault is stored in the task and thrown again by Result(), so it does not escape from
    // Step.
    Task<int> f = Throws();
    loop.Step(0.016);
    EXPECT_TRUE(f.IsFaulted());
    EXPECT_FALSE(f.IsCanceled());
    EXPECT_THROW(f.Result(), std::runtime_error);
}

TEST_F(TasksTest, ExceptionsPropagateThroughCoAwait) {
    // The closure is a temporary that dies at the end of this statement while its coroutine is
    // still suspended. That works because it captures nothing; a capturing lambda used this way
    // would leave the body with dangling captures.
    auto outer = []() -> Task<std::string> {
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            co_return std::string("caught ") + e.what();
        }
        co_return "none";
    }();
    loop.Step(0.016);
    EXPECT_EQ(outer.Result(), "caught boom");
}

TEST_F(TasksTest, LongChainsDoNotGrowTheStack) {
    // Needs no step at all, since none of the million awaits has anything to wait for.
    Task<long> sync = SumOfChain(1'000'000);
    EXPECT_EQ(sync.Result(), 1'000'000);
    // Starting an eager chain nests its bodies, but ending it must not: each
    // body hands over to its awaiter instead of calling it, so the outermost
    // one goes on about where the innermost stopped, not thousands of frames deeper.
    constexpr int depth = 5'000;
    Task<void> deep = Nested(depth, depth);
    loop.Step(0.016);
    EXPECT_TRUE(deep.IsCompletedSuccessfully());
    ASSERT_NE(g_innermostStack, 0U);
    ASSERT_NE(g_outermostStack, 0U);
    const auto apart = g_innermostStack > g_outermostStack ? g_innermostStack - g_outermostStack
                                                           : g_outermostStack - g_innermostStack;
    // At 5,000 levels even 64 bytes of stack per level would come to 320,000 bytes, far above this
    // limit of 16,384.
    EXPECT_LT(apart, 16U * 1024U);
}

// One 50 ms frame makes the first four waits due together. They resume in the order they were
// started, so the 30 ms delay comes before the 10 ms and 0 ms ones.
TEST_F(TasksTest, WaitsDueOnTheSameFrameResumeInRegistrationOrder) {
    std::vector<std::string> order;
    std::vector<Task<void>> running;
    running.push_back(Record(order, "delay30", Delay(30)));
    running.push_back(Record(order, "next", NextFrame()));
    running.push_back(Record(order, "delay10", Delay(10)));
    running.push_back(Record(order, "delay0", Delay(0)));
    running.push_back(Record(order, "late", Delay(100)));
    loop.Step(0.050);
    EXPECT_EQ(order, (std::vector<std::string>{"delay30", "next", "delay10", "delay0"}));
    // Brings the total to 100 ms, which is when the last delay falls due.
    loop.AdvanceTime(50);
    EXPECT_EQ(order.back(), "late");
}

TEST_F(TasksTest, DelayHonoursTheTimeBase) {
    // At half speed the first 100 ms count as only 50 for the scaled delay, so it needs the second
    // advance to reach 100. The two unscaled delays, 100 ms and 0.1 s, end with the first.
    loop.SetTimeScale(0.5F);
    Task<void> scaled = Delay(100);
    Task<void> unscaled = Delay(100, {}, TimeBase::Unscaled);
    Task<void> seconds = DelaySeconds(0.1, {}, TimeBase::Unscaled);
    loop.AdvanceTime(100);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompletedSuccessfully());
    EXPECT_TRUE(seconds.IsCompletedSuccessfully());
    loop.AdvanceTime(100);
    EXPECT_TRUE(scaled.IsCompletedSuccessfully());
}

TEST_F(TasksTest, NegativeDelayIsLoggedAndWaitsOneFrame) {
    // Must exist before the call to Delay, because the message is logged there and not when the
    // wait ends.
    Engine::Log::Capture capture;
    Task<void> t = Delay(-5);
    EXPECT_TRUE(capture.Contains("negative"));
    loop.Step(0.001);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TasksTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    int checks = 0;
    bool ready = true;
    Task<void> t = WaitUntil([&] {
        ++checks;
        return ready;
    });
    EXPECT_EQ(checks, 0);
    // The predicate would have passed until now, but it has not been asked yet. From here it fails
    // on three frames and passes on the fourth; the two frames after that must not call it again,
    // which leaves the count at 4.
    ready = false;
    loop.AdvanceFrames(3);
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(t.IsCompleted());
    ready = true;
    loop.Step(0.016);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    loop.AdvanceFrames(2);
    EXPECT_EQ(checks, 4);

    // An exception from the predicate ends up in the waiting task and does not break the loop's
    // step.
    Task<void> faulty = WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
    loop.Step(0.016);
    EXPECT_TRUE(faulty.IsFaulted());
}

TEST_F(TasksTest, CancellationBeforeAndWhileWaiting) {
    // Lets the same checks run on each kind of wait. `start` is called twice per case, once with a
    // token that is already cancelled and once with one that is cancelled later.
    struct Case {
        const char* name;
        std::function<Task<void>(CancellationToken)> start;
    };
    const std::vector<Case> cases = {
        {"delay", [](CancellationToken t) { return Delay(1000, t); }},
        {"next frame", [](CancellationToken t) { return NextFrame(t); }},
        {"wait until", [](CancellationToken t) { return WaitUntil([] { return false; }, t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource before;
        before.Cancel();
        // With a token cancelled beforehand the task is over when the call returns, without a
        // frame in between.
        Task<void> early = c.start(before.Token());
        EXPECT_TRUE(early.IsCanceled());

        CancellationTokenSource during;
        Task<void> late = c.start(during.Token());
        during.Cancel();
        during.Cancel();  // idempotent
        EXPECT_FALSE(late.IsCompleted()) << "ends on the next frame, not inside Cancel()";
        loop.Step(0.001);
        EXPECT_TRUE(late.IsCanceled());
        EXPECT_FALSE(late.IsFaulted());
        EXPECT_THROW(late.Result(), OperationCanceledException);
        // A cancelled delay has to take its timer with it; otherwise the 1000 ms entry would still
        // be counted here.
        EXPECT_EQ(loop.PendingTimerCount(), 0U);
    }
}

// The result is true for a cancelled wait and false for one that ran to its end. Only cancellation
// is turned into a value: a fault still comes out of Result() as an exception.
TEST_F(TasksTest, SuppressCancellationThrowTellsCancelFromSuccess) {
    CancellationTokenSource cts;
    Task<bool> canceled = SuppressCancellationThrow(Delay(100, cts.Token()));
    Task<bool> finished = SuppressCancellationThrow(Delay(10));
    Task<bool> faulted = SuppressCancellationThrow(WaitUntil([]() -> bool { throw std::runtime_error("x"); }));
    cts.Cancel();
    loop.AdvanceTime(20);
    EXPECT_TRUE(canceled.Result());
    EXPECT_FALSE(finished.Result());
    EXPECT_THROW(faulted.Result(), std::runtime_error);
}

TEST(CancellationTokenTest, SourcesTokensAndRegistrations) {
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_NO_THROW(CancellationToken::None().ThrowIfCancellationRequested());

    CancellationToken token;
    int calls = 0;
    // Lives outside the inner block so that the callback stays registered for as long as the
    // source exists.
    CancellationRegistration kept;
    {
        CancellationTokenSource cts;
        token = cts.Token();
        kept = token.Register([&] { ++calls; });
        {
            // Leaving the block destroys this registration and removes its callback, so the 100 is
            // never added to `calls`.
            CancellationRegistration dropped = token.Register([&] { calls += 100; });
        }
        cts.Cancel();
        // Cancelling again does not run the callbacks a second time, which is why `calls` is 1 and
        // not 2.
        cts.Cancel();
        EXPECT_TRUE(cts.IsCancellationRequested());
    }
    // The token outlives its source.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
    // Registering on a token that is already cancelled runs the callback at once, taking `calls`
    // from 1 to 11.
    auto late = token.Register([&] { calls += 10; });
    EXPECT_EQ(calls, 11);
}

TEST(CancellationTokenTest, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    auto linked = CancellationTokenSource::CreateLinked(a.Token(), b.Token());
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());

    // A fresh source is needed because the first linked one is already cancelled and could not
    // show the effect of a parent.
    auto linked2 = CancellationTokenSource::CreateLinked(a.Token(), b.Token());
    b.Cancel();
    EXPECT_TRUE(linked2.IsCancellationRequested());

    CancellationTokenSource done;
    done.Cancel();
    // Linking to a parent that is already cancelled gives a source that is cancelled from the
    // start.
    EXPECT_TRUE(CancellationTokenSource::CreateLinked(done.Token()).IsCancellationRequested());
}

// The timeout follows loop time: at 90 ms it has not expired, at 110 ms it has, and no real
// waiting is involved.
TEST_F(TasksTest, CancelAfterUsesTheLoopClock) {
    CancellationTokenSource cts;
    cts.CancelAfter(100);
    loop.AdvanceTime(90);
    EXPECT_FALSE(cts.IsCancellationRequested());
    loop.AdvanceTime(20);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

namespace {
// The game's pattern: a service owns a source, forgets its loop, cancels on destruction.
class PollingService {
public:
    // The coroutine starts running inside this constructor body. Members are initialised before
    // the body, so `_cts` and `_ready` are ready for use even though they are declared further
    // down.
    explicit PollingService(int& ticks) : _ticks(ticks) { Forget(Loop()); }
    // Cancel does not end the pending wait on the spot. It ends on a later frame, when this object
    // is gone, so the cancellation has to leave the coroutine without reading any member.
    ~PollingService() { _cts.Cancel(); }

private:
    Task<void> Loop() {
        // The token is kept in the coroutine frame, so later waits do not go back to `_cts`, which
        // may be destroyed by then.
        const auto token = _cts.Token();
        for (;;) {
            auto delay = Delay(100, token);
            co_await std::move(delay);
            ++_ticks;
            // Passes on its first check but still reads `_ready` through `this`, so calling it
            // after destruction would touch freed memory. The token has to end the wait before
            // that happens.
            auto ready = WaitUntil([this] { return _ready || true; }, token);
            co_await std::move(ready);
            auto next = NextFrame(token);
            co_await std::move(next);
        }
    }
    int& _ticks;
    bool _ready = false;
    CancellationTokenSource _cts;
};
}  // namespace

TEST_F(TasksTest, DestroyedOwnerEndsItsPendingWaitsWithoutBeingTouched) {
    Engine::Log::Capture capture;
    int ticks = 0;
    // At a sixtieth of a second per frame the 100 ms delay takes about six frames. The counts thus
    // stop the service early in the delay, around its end, in the predicate and next-frame waits
    // that follow, and around the end of the second delay.
    for (int stopAfterFrames : {0, 1, 6, 7, 8, 14}) {
        auto service = std::make_unique<PollingService>(ticks);
        loop.AdvanceFrames(stopAfterFrames, 0.1 / 6);
        service.reset();
        // Gives the cancelled wait the frames it needs to end after its owner is gone.
        loop.AdvanceFrames(3);
        EXPECT_EQ(loop.PendingTimerCount(), 0U) << stopAfterFrames;
    }
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(capture.Errors().empty()) << "cancellation is not logged";
}

// One forgotten task faults and the other is cancelled, yet just one error is logged, carrying the
// exception's text.
TEST_F(TasksTest, ForgetLogsEscapedFaults) {
    Engine::Log::Capture capture;
    Forget(Throws());
    Forget(CanceledTask());
    loop.Step(0.016);
    ASSERT_EQ(capture.Errors().size(), 1U);
    EXPECT_NE(capture.Errors()[0].find("boom"), std::string::npos);
}

TEST(TasksLoopLifetime, DestroyingTheLoopDestroysPendingCoroutines) {
    auto alive = std::make_shared<int>(0);
    Task<void> held;
    {
        FrameLoop loop(true);
        ScopedCurrentLoop current(loop);
        // `keep` is a by-value parameter, so each living coroutine frame adds one to the use
        // count. With two bodies suspended the count is 3, including `alive` itself.
        auto body = [](std::shared_ptr<int> keep) -> Task<void> {
            auto never = WaitUntil([] { return false; });
            auto both = WhenAll(Delay(1000), std::move(never));
            co_await std::move(both);
            ++*keep;
        };
        Forget(body(alive));
        held = body(alive);
        TaskCompletionSource<int> tcs;
        Forget(tcs.GetTask());  // dropped along with the loop's frames
        loop.Step(0.016);
        EXPECT_EQ(alive.use_count(), 3);
    }
    // Nothing resumed; only the frame still held by its Task survives (LeakSanitizer checks the rest).
    EXPECT_EQ(*alive, 0);
    // The task outlives the loop and reports cancellation although its body never went on. Its
    // frame still holds one reference until the assignment below releases it, taking the count
    // from 2 to 1.
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_EQ(alive.use_count(), 2);
    held = Task<void>();
    EXPECT_EQ(alive.use_count(), 1);
}

// Results follow the order of the input, not the order of ending: 7 is there at once, 2 after a
// frame and 3 last, yet the result is 2, 7, 3.
TEST_F(TasksTest, WhenAllCollectsResultsInOrder) {
    std::vector<Task<int>> tasks;
    tasks.push_back(Add(1, 1));
    tasks.push_back(Immediate(7));
    tasks.push_back([]() -> Task<int> {
        co_await Delay(50);
        co_return 3;
    }());
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    loop.Step(0.016);
    EXPECT_FALSE(all.IsCompleted());
    loop.AdvanceTime(50);
    EXPECT_EQ(all.Result(), (std::vector<int>{2, 7, 3}));

    Task<void> none = WhenAll(std::vector<Task<void>>{});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
}

TEST_F(TasksTest, WhenAllEndsAtTheFirstFaultOrCancellationWhileOthersRunOn) {
    bool slowEnded = false;
    // The coroutine reaches `slowEnded` through this closure, so the closure must be a named local
    // that outlives the task.
    auto slow = [&]() -> Task<void> {
        co_await Delay(500);
        slowEnded = true;
    };
    CancellationTokenSource cts;
    Task<void> faulted = WhenAll(slow(), []() -> Task<void> { co_await Throws(); }());
    Task<void> canceled = WhenAll(Delay(500), Delay(200, cts.Token()));
    cts.Cancel();
    loop.Step(0.016);
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_TRUE(canceled.IsCanceled());
    loop.AdvanceTime(500);
    // The combined task ended on the first frame, but that did not stop its slower member.
    EXPECT_TRUE(slowEnded);
}

TEST_F(TasksTest, WhenAnyGivesTheFirstIndexAndLeavesTheOthersRunning) {
    bool slowEnded = false;
    auto slow = [&]() -> Task<void> {
        co_await Delay(300);
        slowEnded = true;
    };
    // The result is the zero-based position of the winner: the 100 ms delay stands second, so it
    // is 1.
    Task<std::size_t> any = WhenAny(slow(), Delay(100));
    loop.AdvanceTime(100);
    EXPECT_EQ(any.Result(), 1U);
    loop.AdvanceTime(200);
    EXPECT_TRUE(slowEnded);

    CancellationTokenSource cts;
    // Cancellation and faults also count as ending first. They become the outcome of the combined
    // task instead of being passed over in favour of a later success.
    Task<std::size_t> canceledFirst = WhenAny(Delay(300), Delay(300, cts.Token()));
    Task<std::size_t> faultedFirst = WhenAny(Delay(300), []() -> Task<void> { co_await Throws(); }());
    cts.Cancel();
    loop.Step(0.016);
    EXPECT_TRUE(canceledFirst.IsCanceled());
    EXPECT_TRUE(faultedFirst.IsFaulted());

    // Without tasks there is no index to give, so this faults, whereas WhenAll of nothing
    // succeeds.
    EXPECT_TRUE(WhenAny(std::vector<Task<void>>{}).IsFaulted());
}

TEST_F(TasksTest, ASecondAwaiterOfARunningTaskIsRefused) {
    Task<int> shared = Add(1, 2);
    auto first = [](const Task<int>& t) -> Task<int> { co_return co_await t; }(shared);
    // `first` is already waiting on the shared task, so this await is refused straight away and
    // the fault lands in `second`. The first awaiter is not disturbed and still gets 3.
    auto second = [](const Task<int>& t) -> Task<int> { co_return co_await t; }(shared);
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.Result(), std::logic_error);
    loop.Step(0.016);
    EXPECT_EQ(first.Result(), 3);
}

TEST_F(TasksTest, TaskCompletionSourceResumesTheAwaiter) {
    TaskCompletionSource<int> tcs;
    // co_await binds tighter than the multiplication, so the awaited 21 is doubled to 42.
    auto awaiter = [](Task<int> t) -> Task<int> { co_return co_await std::move(t) * 2; }(tcs.GetTask());
    EXPECT_THROW((void)tcs.GetTask(), std::logic_error);
    EXPECT_FALSE(awaiter.IsCompleted());
    // Resumes the awaiter within the call when made on the loop's thread, so its result can be
    // read below without a step.
    EXPECT_TRUE(tcs.TrySetResult(21));
    EXPECT_FALSE(tcs.TrySetResult(5));
    EXPECT_EQ(awaiter.Result(), 42);

    TaskCompletionSource<void> failed;
    Task<void> f = failed.GetTask();
    failed.TrySetException(std::make_exception_ptr(std::runtime_error("sdk")));
    EXPECT_TRUE(f.IsFaulted());

    TaskCompletionSource<void> canceled;
    Task<void> c = canceled.GetTask();
    canceled.TrySetCanceled();
    EXPECT_TRUE(c.IsCanceled());

    Task<void> orphan;
    {
        TaskCompletionSource<void> dropped;
        orphan = dropped.GetTask();
    }
    // Dropping the source without an outcome cancels its task, so an awaiter is not left waiting
    // forever.
    EXPECT_TRUE(orphan.IsCanceled());
}

TEST_F(TasksTest, TaskCompletionSourceSetOnAnotherThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> tcs;
    std::thread::id resumedOn;
    auto body = [&](Task<int> t) -> Task<int> {
        int v = co_await std::move(t);
        resumedOn = Engine::Loop::CurrentThreadId();
        co_return v;
    };
    auto awaiter = body(tcs.GetTask());
    // The copy of `tcs` shares its state with the original. Joining first guarantees that the
    // result has been set, so an awaiter that is still unfinished shows its resumption is left to
    // the loop's next step.
    std::thread sdk([tcs]() mutable { tcs.TrySetResult(9); });
    sdk.join();
    EXPECT_FALSE(awaiter.IsCompleted());
    loop.Step(0.016);
    EXPECT_EQ(awaiter.Result(), 9);
    EXPECT_EQ(resumedOn, Engine::Loop::CurrentThreadId());
}

namespace {
// Pumps frames until the task ends; worker work needs real time.
template <typename T>
void PumpUntilDone(FrameLoop& loop, Task<T>& task) {
    // The limit turns a task that never ends into a failed test instead of a hang; with a sleep of
    // at least 1 ms per round it allows five seconds or more.
    for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
        loop.Step(0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion returns from this helper only, so the calling test carries on with its
    // next line.
    ASSERT_TRUE(task.IsCompleted());
}
}  // namespace

TEST_F(TasksTest, WorkerRoundTripComesBackOnTheMainThread) {
    const auto mainId = Engine::Loop::CurrentThreadId();
    std::thread::id workerId;
    std::thread::id afterWaitId;
    Task<int> plain = RunOnWorker([&] {
        workerId = Engine::Loop::CurrentThreadId();
        return 4;
    });
    PumpUntilDone(loop, plain);
    EXPECT_EQ(plain.Result(), 4);
    EXPECT_NE(workerId, mainId);

    // A worker step whose work after its first loop wait runs on the main thread.
    Task<void> step = RunOnWorker([&]() -> Task<void> {
        // The wait starts on the worker but its continuation runs on the main thread. The
        // exception thrown there still ends up in the task that RunOnWorker returned.
        co_await Delay(10);
        afterWaitId = Engine::Loop::CurrentThreadId();
        throw std::runtime_error("after wait");
    });
    PumpUntilDone(loop, step);
    EXPECT_EQ(afterWaitId, mainId);
    EXPECT_TRUE(step.IsFaulted());

    // The worker reaches its co_await only after the main thread has already ended the wait.
    std::atomic<Task<void>*> pending{nullptr};
    // Handshake between the threads: the worker publishes the address of its wait and spins, the
    // main thread steps until that wait has ended, and only then may the worker await it.
    std::atomic<bool> waitEnded{false};
    std::thread::id afterLateAwaitId;
    Task<void> late = RunOnWorker([&]() -> Task<void> {
        auto frame = NextFrame();
        pending.store(&frame);
        while (!waitEnded.load()) std::this_thread::yield();
        co_await std::move(frame);
        afterLateAwaitId = Engine::Loop::CurrentThreadId();
    });
    for (int i = 0; i < 5000 && !waitEnded.load(); ++i) {
        loop.Step(0.001);
        // The pointer is valid here because the worker is still spinning and has not moved from
        // `frame`. Once the flag is set, the main thread no longer follows it.
        if (auto* frame = pending.load(); frame != nullptr && frame->IsCompleted()) waitEnded.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(waitEnded.load());
    PumpUntilDone(loop, late);
    EXPECT_EQ(afterLateAwaitId, mainId);

    // The thread is read after both switches, so it shows where the second one landed.
    Task<std::thread::id> switched = []() -> Task<std::thread::id> {
        co_await SwitchToWorker();
        co_await SwitchToMainThread();
        co_return Engine::Loop::CurrentThreadId();
    }();
    PumpUntilDone(loop, switched);
    EXPECT_EQ(switched.Result(), mainId);
}

TEST_F(TasksTest, WhenAllAndWhenAnyOverTasksThatHaveAlreadyEnded) {
    std::vector<Task<int>> done;
    done.push_back(Engine::Tasks::FromResult(1));
    done.push_back(Engine::Tasks::FromResult(2));
    auto all = Engine::Tasks::WhenAll(std::move(done));
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
    // Both tasks have ended before the call, and the lower index wins without a frame being
    // stepped.
    auto any = Engine::Tasks::WhenAny(Engine::Tasks::CompletedTask(), Engine::Tasks::CompletedTask());
    ASSERT_TRUE(any.IsCompletedSuccessfully());
    EXPECT_EQ(any.Result(), 0U);
}
