/*
 * Raises pause, resume and quit on a frame loop and checks what the facade does in response, and
 * in which order. The timer service's events, the facade's own events and the fake user service
 * write into one journal, so a single comparison covers the sequence across all of them. On pause,
 * timers are saved first, then services are suspended, then the record is flushed, and the pause
 * event comes last. Time comes from a test clock that moves only when told to.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ApplicationStateFacade/ApplicationStateFacade.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Timer/TimerService.h"
#include "tests/game/Services/Timer/ClockFakes.h"

using Engine::Device::Clock;
using QuorvexGames::Ramfold::ApplicationState::ApplicationStateFacade;
using QuorvexGames::Ramfold::Services::Timer::TimerService;

namespace {

// Member order matters. The timer service needs the users before it, and the subscriptions come
// after the objects they listen to. Destruction runs in reverse, so the callbacks are dropped
// while the journal they write to is still alive.
struct ApplicationStateFacadeTest : ClockTests::ClockFixtureBase, ::testing::Test {
    std::vector<std::string> journal;
    std::shared_ptr<ClockTests::FakeUserService> users = ClockTests::FakeUserService::WithRecord();
    std::shared_ptr<TimerService> clockService = std::make_shared<TimerService>(users);
    ApplicationStateFacade facade{&loop};
    Engine::Reactive::Event<>::Subscription saveSub =
        clockService->SaveTimersHandler().Subscribe([this] { journal.push_back("timers saved"); });
    Engine::Reactive::Event<>::Subscription initSub =
        clockService->InitTimersHandler().Subscribe([this] { journal.push_back("timers started"); });
    Engine::Reactive::Event<bool>::Subscription pauseSub =
        facade.ApplicationPauseStateChanged().Subscribe([this](bool p) { journal.push_back(p ? "paused" : "resumed"); });

    ApplicationStateFacadeTest() {
        // Lets the fake add its "flush" entries to the same journal as the events.
        users->journal = &journal;
        facade.Construct(users, clockService);
    }
};

TEST_F(ApplicationStateFacadeTest, PauseSavesTimersThenSuspendsThenFlushes) {
    auto sub = facade.ApplicationSuspendServices().Subscribe([this] {
        journal.push_back("suspend");
        // Changes the record during suspend. Because the flush comes later, whatever a subscriber
        // stores here is part of what gets written; flushing first would leave the reward out.
        users->data->Profile()->Rewards()->push_back({});  // a pending reward stored on suspend
    });
    Clock::AdvanceForTests(42.0);
    loop.RaisePause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"timers saved", "suspend", "flush", "paused"}));
    // The exit time stored with the flush is the clock's current time, which the 42 seconds have
    // moved on.
    EXPECT_EQ(users->flushedExitTicks, Clock::Now());
    EXPECT_EQ(users->data->Profile()->Rewards()->size(), 1U);
}

TEST_F(ApplicationStateFacadeTest, AFailingSubscriberIsLoggedAndTheRecordIsStillFlushed) {
    // Subscribed after the fixture's own handler, so "timers saved" is already in the journal when
    // this one throws. The throw must stop neither the suspend step nor the flush.
    auto failingSave = clockService->SaveTimersHandler().Subscribe([] { throw std::runtime_error("timer broke"); });
    auto failing = facade.ApplicationSuspendServices().Subscribe([] { throw std::runtime_error("rewards broke"); });
    // Subscribed after the failing one: its entry shows that one subscriber's exception does not
    // cut off those behind it.
    auto healthy = facade.ApplicationSuspendServices().Subscribe([this] { journal.push_back("suspend"); });
    loop.RaisePause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"timers saved", "suspend", "flush", "paused"}));
    EXPECT_TRUE(log.Contains("timer broke"));
    EXPECT_TRUE(log.Contains("rewards broke"));

    journal.clear();
    // Quitting goes through the same three steps with the same failing subscribers, but raises no
    // pause event.
    loop.RaiseQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"timers saved", "suspend", "flush"}));
}

TEST_F(ApplicationStateFacadeTest, ResumeRestartsTheClockOnlyWhenARecordExists) {
    // The flag is static and shared by all tests in the process, so it is put back at the end.
    // Only EXPECT checks are used in between, which do not leave the test early.
    const bool logsWere = QuorvexGames::Ramfold::DebugManager::EnableLogs;
    QuorvexGames::Ramfold::DebugManager::EnableLogs = true;
    Clock::AdvanceForTests(60.0);
    loop.RaisePause(true);
    journal.clear();
    Clock::AdvanceForTests(25.0);
    loop.RaisePause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"timers started", "resumed"}));
    // Counts from the pause, not from the start: the 60 seconds before it are not included.
    EXPECT_DOUBLE_EQ(clockService->GetSecondsSinceLastLogin(), 25.0);
    EXPECT_TRUE(log.Contains("App was unpaused, need to Init timers"));

    journal.clear();
    log.Clear();
    // Without a record there is nothing to start the timers from, so only "resumed" follows. The
    // log line is written either way.
    users->data.reset();
    loop.RaisePause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"resumed"}));
    EXPECT_TRUE(log.Contains("App was unpaused, need to Init timers"));
    QuorvexGames::Ramfold::DebugManager::EnableLogs = logsWere;
}

TEST_F(ApplicationStateFacadeTest, ProdWritesNoInformationLineOnResume) {
    const bool logsWere = QuorvexGames::Ramfold::DebugManager::EnableLogs;
    QuorvexGames::Ramfold::DebugManager::EnableLogs = false;  // what a Prod start sets
    loop.RaisePause(true);
    loop.RaisePause(false);
    QuorvexGames::Ramfold::DebugManager::EnableLogs = logsWere;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Infos().empty()) << log.Infos().front();
    EXPECT_EQ(journal.back(), "resumed");
}

TEST_F(ApplicationStateFacadeTest, QuitSavesWithoutAPauseStateChange) {
    loop.RaisePause(true);
    loop.RaiseQuit();
    // Quitting while already paused saves and flushes a second time. There is no "suspend" entry
    // because this test does not subscribe to that event.
    EXPECT_EQ(journal, (std::vector<std::string>{"timers saved", "flush", "paused", "timers saved", "flush"}));
}

// Uses its own loop instead of the fixture, whose facade lives as long as the test. Here the
// facade ends with the inner scope while the loop goes on, so a handler left registered would be
// called on a dead object.
TEST(ApplicationStateFacade, StopsListeningWhenDestroyed) {
    Engine::Loop::FrameLoop loop(true);
    auto users = ClockTests::FakeUserService::WithRecord();
    {
        ApplicationStateFacade facade(&loop);
        facade.Construct(users, std::make_shared<TimerService>(users));
    }
    loop.RaisePause(true);
    loop.RaiseQuit();
    EXPECT_EQ(users->flushes, 0);
}

}  // namespace
