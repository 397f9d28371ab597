/*
 * Drives the real tutorial service over a signal bus and a hand-stepped frame loop, and checks
 * what it causes and in which order. The fake steps, analytics and live-ops service append lines
 * to one shared journal, so a single vector comparison covers the content and the order of calls
 * across all three. Start builds configs and steps, declares the signals, creates and initialises
 * the service, then empties the journal. Anything the service restores from, such as the saved id,
 * version or stars, has to be in the user's profile before that. Requests then go in as fired
 * signals, and the tests advance frames or milliseconds to let waiting work run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Tasks.h"
#include "game/Services/Configs/Interfaces/IAppFeatureConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Tutorial.h"
#include "game/Services/Tutorial/Tutorial.h"
#include "tests/game/Services/Analytics/NullAnalytics.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace Tut = QuorvexGames::Ramfold::Services::Tutorial;
using QuorvexGames::Ramfold::Signals::TutorialStepFinishSignal;
using QuorvexGames::Ramfold::Signals::TutorialStepStartSignal;
using Screen = TutorialStepStartSignal::TutorialScreenSignal;
using Journal = std::vector<std::string>;

// A lesson that notes its start and its hide; the hide may take a fade-out on the loop's clock.
class FakeStep final : public Tut::Steps::TutorialStepBase {
public:
    // The generated name, Step10 for id 10, is the text the tests expect back in the analytics
    // lines and in the action field of the live-ops event.
    FakeStep(int id, Screen screen, Journal& journal)
        : TutorialStepBase(nullptr), _id(id), _screen(screen), _name("Step" + std::to_string(id)), _journal(journal) {}
    Screen ScreenSignal() const override { return _screen; }
    int StepId() const override { return _id; }
    std::string_view ClassName() const override { return _name; }
    // The note is written before the base's started event is raised, so whatever that event sets
    // off lands in the journal after the "start" line.
    void StartStep() override {
        _journal.push_back("start " + std::to_string(_id));
        PlayOnStepStartedEvent();
    }
    // With fadeMs at 0 the coroutine meets no suspension point, so the hide is noted within the
    // finishing request itself. A positive value parks it until the loop's clock has moved that
    // far, and the finished event follows the hide in both cases.
    Engine::Tasks::Task<void> FinishStep() override {
        if (fadeMs > 0) {
            auto fade = Engine::Tasks::Delay(fadeMs);
            co_await std::move(fade);
        }
        _journal.push_back("hide " + std::to_string(_id));
        PlayFinishedEvent();
    }
    // Read when FinishStep begins, so a test may set it after Start as long as the finish has not
    // been requested yet.
    int fadeMs = 0;

private:
    int _id;
    Screen _screen;
    std::string _name;
    Journal& _journal;
};

class StepsConfig final : public Configs::ITutorialConfig {
public:
    void Add(int id, bool active) {
        // The id and the active flag are what the tests vary; the mentor and hand parts are
        // constant filler.
        _steps.push_back(std::make_shared<const Configs::TutorialStep>(
            id, "Step" + std::to_string(id), active, Configs::TutorialMentor(0, 0.0F, ""),
            Configs::TutorialHand(false, 0.0F, false)));
    }
    const std::vector<std::shared_ptr<const Configs::ITutorialStep>>& Steps() const override { return _steps; }
    // Returns null for an id without a record. That is how a step bound to the service but absent
    // from the config is produced.
    std::shared_ptr<const Configs::ITutorialStep> GetTutorialStepById(int stepId) const override {
        for (const auto& step : _steps)
            if (step->StepId() == stepId) return step;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<const Configs::ITutorialStep>> _steps;
};

class Features final : public Configs::IAppFeatureConfig {
public:
    explicit Features(bool on) : _on(on) {}
    bool IsTutorialActive() const override { return _on; }

private:
    bool _on;
};

class Analytics final : public RamfoldTests::AnalyticsFakes::NullAnalytics {
public:
    explicit Analytics(Journal& journal) : _journal(journal) {}
    void TutorialStepStarted(std::string_view name, int id) override {
        _journal.push_back("started " + std::string(name) + " " + std::to_string(id));
    }
    // The duration stays out of the journal line because lines are compared as exact text, while a
    // measured float needs a tolerance.
    void TutorialStepEnded(std::string_view name, int id, float seconds) override {
        _journal.push_back("ended " + std::string(name) + " " + std::to_string(id));
        lastSeconds = seconds;
    }
    void TutorialCompleted() override { _journal.push_back("completed"); }
    // Holds -1 until a step end is reported, then the latest reported duration.
    float lastSeconds = -1.0F;

private:
    Journal& _journal;
};

class LiveOps final : public ProgressionFakes::LiveOpsService {
public:
    explicit LiveOps(Journal& journal) : _journal(journal) {}
    // An event without parameters gives just its name, as in "event tutorial_finished". With
    // parameters, dump() adds them as one-line JSON, as in: event tutorial
    // {"action":"Step10","step":10}.
    void PublishEvent(const std::string& name, const std::optional<QuorvexGames::Ramfold::Services::LiveOps::EventParameters>& data) override {
        std::string line = "event " + name;
        if (data) line += " " + nlohmann::json(*data).dump();
        _journal.push_back(line);
    }

private:
    Journal& _journal;
};

// The fifteen steps on their screens (0-9 and 14 in a match, 10-11 the menu, 12-13 pre-game).
Screen ScreenOf(int id) {
    if (id == 10 || id == 11) return Screen::MainMenu;
    if (id == 12 || id == 13) return Screen::PreGame;
    return Screen::Gameplay;
}

// The members are public because two table-driven tests derive a local Fixture from this class and
// reach into it from outside.
class TutorialTest : public ::testing::Test {
public:
    // Builds the service over the given steps (all fifteen unless told) and starts it.
    void Start(std::set<int> inactive = {}, int stepCount = 15, bool featureOn = true, int withoutRecord = -1) {
        auto config = std::make_shared<StepsConfig>();
        // Records are made for ids 0 to 14 whatever stepCount says, so stepCount 0 means a full
        // config with no step bound. The default withoutRecord of -1 matches no id and leaves no
        // record out.
        for (int id = 0; id < 15; ++id)
            if (id != withoutRecord) config->Add(id, !inactive.contains(id));
        // The lambda shares ownership of the config, so it outlives Start for as long as the
        // provider is kept.
        configs->Provide<Configs::ITutorialConfig>([config](int) { return config; });
        configs->Provide<Configs::IAppFeatureConfig>([featureOn](int) { return std::make_shared<Features>(featureOn); });
        std::vector<std::shared_ptr<Tut::Steps::TutorialStepBase>> list;
        // Handed over out of order: the service sorts them.
        for (int id = stepCount - 1; id >= 0; --id) {
            // The array is indexed by id even though the list runs backwards, so steps[10] is the
            // step with id 10. Slots from stepCount upwards stay null.
            steps[id] = std::make_shared<FakeStep>(id, ScreenOf(id), journal);
            list.push_back(steps[id]);
        }
        // Both signals are declared before the service exists, so the bus knows them by the time
        // the service subscribes or a test fires one.
        bus->DeclareSignal<TutorialStepStartSignal>();
        bus->DeclareSignal<TutorialStepFinishSignal>();
        service = std::make_shared<Tut::Tutorial>(users, bus, list, configs, liveOps, analytics);
        auto init = service->InitializeAsync();
        // Initialisation gets at most five frames of 1/60 s and the loop stops as soon as it
        // completes. If it needs longer, the assertion below reports it instead of the test
        // hanging.
        for (int i = 0; i < 5 && !init.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        // Drops whatever start-up wrote, so each test compares just the lines that its own
        // requests cause.
        journal.clear();
    }
    // Writes into the user's record and therefore belongs before Start, which restores the current
    // step from it. The default version is the one the restore tests expect in the record
    // afterwards; "0.1.1" stands for a record from a different tutorial version.
    void Saved(int id, std::optional<std::string> version = std::string("0.1.2")) {
        Tutorial()->SetStepId(id);
        Tutorial()->SetTutorialVersion(std::move(version));
    }
    // Looked up through users on each call, so it follows a test that swaps users before Start.
    std::shared_ptr<QuorvexGames::Ramfold::Services::User::Data::TutorialData> Tutorial() const {
        return users->Profile()->Tutorial();
    }
    // The third argument notes "on started" with the id the service reports, which shows the step
    // that was really opened, not merely the screen that was asked for.
    void AskStart(Screen screen, std::function<void()> onFinished = {}) {
        bus->Fire(TutorialStepStartSignal(screen, std::move(onFinished), [this](int id) {
            journal.push_back("on started " + std::to_string(id));
        }));
    }
    // With increase true the finished step counts as done and the current id moves on; with false
    // the step is just left. The note tells apart the callbacks of several requests in one test.
    void AskFinish(bool increase, const std::string& note = "callback") {
        bus->Fire(TutorialStepFinishSignal([this, note] { journal.push_back(note); }, increase));
    }
    // Frames counts loop turns, for starts that wait for the next frame; Ms moves the clock, for
    // fades and measured durations.
    void Frames(int n = 1) { loop.AdvanceFrames(n); }
    void Ms(double ms) { loop.AdvanceTime(ms); }

    // Declaration order matters: current refers to loop, and the fakes hold references to journal.
    // Members are destroyed in reverse, so the service and the fakes held here go before the
    // things they use.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    Journal journal;
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<LiveOps> liveOps = std::make_shared<LiveOps>(journal);
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(journal);
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<FakeStep> steps[15];
    std::shared_ptr<Tut::Tutorial> service;
};

// One row of the restore table: the saved state and the setup, then the expected answers.
// stepCount comes last with a default, so a row names it only when it binds fewer steps.
struct RestoreCase {
    const char* name;
    int savedId;
    std::optional<std::string> version;
    int stars;
    std::set<int> inactive;
    int expectedId;
    bool available;
    bool firstPartFinished;
    bool finished;
    int stepCount = 15;
};

TEST(TutorialRestoreTest, TheCurrentStepComesFromTheSavedIdTheVersionAndTheStars) {
    // An id inside the first match goes back to the start: 6 becomes 0, while 12 lies past the
    // last first-match step, 9, and is kept. With step 1 inactive that part ends at 0, so a saved
    // 2 is already past it. The result 15 is one beyond the last id, 14, and reads as finished.
    // Stars owned while the saved id is still inside the first match make the tutorial
    // unavailable.
    const std::vector<RestoreCase> cases{
        {"a new player", 0, std::nullopt, 0, {}, 0, true, false, false},
        {"left inside the first match", 6, "0.1.2", 0, {}, 0, true, false, false},
        {"past the first match, with stars", 12, "0.1.2", 5, {}, 12, true, true, false},
        {"another tutorial version", 3, "0.1.1", 0, {}, 15, true, true, true},
        {"inside the first match but owns stars", 4, "0.1.2", 2, {}, 0, false, false, false},
        {"first step inactive", 0, std::nullopt, 0, {0}, 1, true, false, false},
        {"step 1 inactive: the first match ends at 0", 2, "0.1.2", 3, {1}, 2, true, true, false},
        {"every step inactive", 0, std::nullopt, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 0, false,
         false, false},
        {"no step bound", 0, std::nullopt, 0, {}, 0, false, false, false, 0},
    };
    for (const auto& c : cases) {
        // testing::Test leaves TestBody pure virtual, so a fixture created by hand must define it.
        // Creating it inside the loop gives each row its own frame loop, journal and service.
        struct Fixture : TutorialTest {
            void TestBody() override {}
        } f;
        // The player is replaced first, because Saved writes into the profile users points to at
        // that moment and Start hands the same object to the service.
        f.users = ProgressionFakes::UserService::NewPlayer(c.stars);
        f.users->Profile()->TotalStars()->SetAmount(c.stars);
        f.Saved(c.savedId, c.version);
        f.Start(c.inactive, c.stepCount);
        EXPECT_EQ(f.service->CurrentStepId(), c.expectedId) << c.name;
        // Restoring also writes the record back: the row saved at 6 ends with 0 stored, and the
        // row saved under 0.1.1 ends with 0.1.2.
        EXPECT_EQ(f.Tutorial()->StepId(), c.expectedId) << c.name << ": the id in the record";
        EXPECT_EQ(f.Tutorial()->TutorialVersion(), "0.1.2") << c.name;
        EXPECT_EQ(f.service->IsTutorialAvailable(), c.available) << c.name;
        EXPECT_EQ(f.service->IsGameplayTutorialFirstPartFinished(), c.firstPartFinished) << c.name;
        EXPECT_EQ(f.service->IsTutorialFinished(), c.finished) << c.name;
        EXPECT_TRUE(f.log.Errors().empty()) << c.name;
    }
}

TEST_F(TutorialTest, TheRecordLearnsWhereTheFirstMatchAndTheTutorialEnd) {
    Start();
    // Step 14 is played in a match too, yet the first part ends at 9, because steps 10 to 13 on
    // other screens lie between.
    EXPECT_EQ(Tutorial()->TutorialGameplayFirstPartMaxStepId(), 9);
    EXPECT_EQ(Tutorial()->TutorialMaxStepId(), 14);
    EXPECT_TRUE(Tutorial()->GameplayFirstPartActive());
}

TEST_F(TutorialTest, WithoutAnyStepTheRecordReadsAsBeforeAndRequestsOnlyRunTheirCallbacks) {
    // The feature flag is switched on in the record so that the inactive result below comes from
    // the lack of steps and not from the flag.
    Tutorial()->SetIsFeatureActive(true);
    Start({}, 0);
    EXPECT_EQ(Tutorial()->TutorialMaxStepId(), 0);
    // Nothing to play: the boosters are not held for a tutorial that never comes.
    EXPECT_FALSE(Tutorial()->IsActive());
    // The start request's own callback is expected to stay silent, even after three more frames;
    // "callback" is the default note of AskFinish.
    AskStart(Screen::MainMenu, [this] { journal.push_back("start callback"); });
    AskFinish(true);
    EXPECT_EQ(journal, (Journal{"callback"})) << "answered within the request";
    Frames(3);
    EXPECT_EQ(journal, (Journal{"callback"}));
}

TEST(TutorialInProgressTest, TheRecordCountsAsPlayingOnlyWhileAStepIsLeftToPlay) {
    struct Case {
        const char* name;
        int savedId;
        std::optional<std::string> version;
        int stars;
        std::set<int> inactive;
        bool featureOn;
        bool inProgress;
    };
    // Being in progress needs the feature on, an available tutorial and an active step still to
    // come. Saved at 14 with 14 inactive leaves nothing to play, and so does 15, which is already
    // past the end.
    const std::vector<Case> cases{
        {"a new player", 0, std::nullopt, 0, {}, true, true},
        {"on the way to the booster lesson", 12, "0.1.2", 3, {}, true, true},
        {"owns stars within the first part", 4, "0.1.2", 2, {}, true, false},
        {"every step inactive", 0, std::nullopt, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true, false},
        {"another version, the booster lesson inactive", 3, "0.1.1", 0, {14}, true, false},
        {"the current step inactive", 14, "0.1.2", 3, {14}, true, false},
        {"the feature off", 0, std::nullopt, 0, {}, false, false},
        {"finished", 15, "0.1.2", 3, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct Fixture : TutorialTest {
            void TestBody() override {}
        } f;
        f.users = ProgressionFakes::UserService::NewPlayer(c.stars);
        f.users->Profile()->TotalStars()->SetAmount(c.stars);
        f.Saved(c.savedId, c.version);
        // The switch lives in two places, the user's record and the app config, so the row's value
        // is given to both.
        f.Tutorial()->SetIsFeatureActive(c.featureOn);
        f.Start(c.inactive, 15, c.featureOn);
        EXPECT_EQ(f.Tutorial()->IsActive(), c.inProgress);
    }
}

TEST_F(TutorialTest, FinishingTheLastStepFreesTheBoosters) {
    Tutorial()->SetIsFeatureActive(true);
    Saved(13);
    users->Profile()->TotalStars()->SetAmount(3);
    // With 14 inactive, step 13 is the last one that can be played, so finishing it has to end the
    // tutorial even though a higher id exists.
    Start({14});
    ASSERT_TRUE(Tutorial()->IsActive());
    AskStart(Screen::PreGame);
    Frames(2);
    AskFinish(true);
    Frames(2);
    EXPECT_TRUE(service->IsTutorialFinished());
    EXPECT_FALSE(Tutorial()->IsActive());
}

TEST_F(TutorialTest, AStepStartsOnlyForItsScreenOnTheNextFrame) {
    Start();
    AskStart(Screen::MainMenu);
    AskStart(Screen::PreGame);
    // Requests for another screen are dropped, not queued: three frames later nothing has started,
    // and step 0 opens only once its own screen asks.
    Frames(3);
    EXPECT_TRUE(journal.empty()) << "step 0 belongs to the match";
    AskStart(Screen::Gameplay);
    EXPECT_TRUE(journal.empty()) << "the start waits on the frame loop";
    Frames(1);
    EXPECT_EQ(journal, (Journal{"started Step0 0", "start 0", "on started 0"}));
}

TEST_F(TutorialTest, AnInactiveRecordStartsNothing) {
    // Past the first match, the saved id may name a step its record has switched off.
    Saved(11);
    Start({11});
    // Restoring keeps 11 although its record is inactive. The refusal comes at the start request,
    // which names the right screen and still opens nothing.
    ASSERT_EQ(service->CurrentStepId(), 11);
    AskStart(Screen::MainMenu);
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TutorialTest, AStepWithoutARecordIsStillPlayed) {
    Saved(12);
    // The last argument leaves out the record of step 12. An absent record does not block the
    // step, unlike a record marked inactive.
    Start({}, 15, true, 12);
    AskStart(Screen::PreGame);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"started Step12 12", "start 12", "on started 12"}));
}

TEST_F(TutorialTest, FinishingAdvancesToTheNextActiveStepAndReportsTheFinishedOne) {
    Saved(10);
    Start({11, 12});
    AskStart(Screen::MainMenu);
    Frames(1);
    journal.clear();
    Ms(2500);
    AskFinish(true);
    EXPECT_EQ(service->CurrentStepId(), 13) << "11 and 12 are skipped";
    EXPECT_EQ(Tutorial()->StepId(), 13);
    // Without a fade the whole chain runs inside the request: the step hides, the live-ops event
    // and the analytics end name the finished step 10, not the new current 13, and the caller's
    // callback comes last.
    EXPECT_EQ(journal, (Journal{"hide 10", R"(event tutorial {"action":"Step10","step":10})", "ended Step10 10",
                                "callback"}));
    // 2500 ms were advanced while the step was shown, hence 2.5 s; the tolerance is slightly more
    // than one frame of 1/60 s.
    EXPECT_NEAR(analytics->lastSeconds, 2.5F, 0.02F) << "from the start to the end of its finishing";
    EXPECT_FALSE(service->IsTutorialFinished());
}

TEST_F(TutorialTest, FinishingTheLastStepReportsTheTutorialDoneBeforeTheStepsOwnEnd) {
    Saved(14);
    Start();
    steps[14]->fadeMs = 300;
    AskStart(Screen::Gameplay);
    Frames(1);
    journal.clear();
    AskFinish(true);
    EXPECT_EQ(service->CurrentStepId(), 15);
    EXPECT_TRUE(service->IsTutorialFinished());
    // The flag for asking the push permission is set together with the completion report, before
    // the fade has run.
    EXPECT_TRUE(users->Profile()->LocalPushNotificationData()->IsNeedAskPermissionThisAppSession());
    EXPECT_EQ(journal, (Journal{"event tutorial_finished", "completed"})) << "before the panel has faded";
    Ms(300);
    EXPECT_EQ(journal, (Journal{"event tutorial_finished", "completed", "hide 14",
                                R"(event tutorial {"action":"Step14","step":14})", "ended Step14 14", "callback"}));
    // Nothing starts any more.
    journal.clear();
    AskStart(Screen::Gameplay);
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TutorialTest, ASecondFinishWhileTheFirstRunsAnswersAtOnceAndTheIdMovesOnce) {
    Saved(10);
    Start();
    steps[10]->fadeMs = 300;
    AskStart(Screen::MainMenu);
    Frames(1);
    journal.clear();
    AskFinish(true, "first");
    AskFinish(true, "second");
    // The first request is still waiting for the 300 ms fade, so the second is answered straight
    // away. The id moved from 10 to 11 with the first request and must not reach 12.
    EXPECT_EQ(journal, (Journal{"second"}));
    EXPECT_EQ(service->CurrentStepId(), 11);
    Ms(300);
    EXPECT_EQ(journal, (Journal{"second", "hide 10", R"(event tutorial {"action":"Step10","step":10})",
                                "ended Step10 10", "first"}));
    EXPECT_EQ(service->CurrentStepId(), 11);
    // With no step shown a finish changes nothing either.
    journal.clear();
    AskFinish(true, "idle");
    EXPECT_EQ(journal, (Journal{"idle"}));
    EXPECT_EQ(service->CurrentStepId(), 11);
}

TEST_F(TutorialTest, AStartDuringAFinishWaitsForItAndTakesTheNewCurrentStep) {
    Saved(10);
    Start();
    steps[10]->fadeMs = 300;
    AskStart(Screen::MainMenu);
    Frames(1);
    journal.clear();
    AskFinish(true);
    AskStart(Screen::MainMenu);
    // At 200 of the 300 ms both the finish and the queued start are still pending. Another 100 ms
    // ends the fade and one more frame lets the start run; it matches because step 11 is on the
    // main menu as well.
    Ms(200);
    EXPECT_EQ(journal, Journal{}) << "still fading out";
    Ms(100);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"hide 10", R"(event tutorial {"action":"Step10","step":10})", "ended Step10 10",
                                "callback", "started Step11 11", "start 11", "on started 11"}));
}

TEST_F(TutorialTest, ASecondMatchingStartOpensTheShownStepAgain) {
    Saved(10);
    Start();
    AskStart(Screen::MainMenu);
    Frames(1);
    // One second passes in the first showing. A stopwatch left running would report more than 1 s
    // at the finish, well above the 0.05 s limit.
    Ms(1000);
    AskStart(Screen::MainMenu);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"started Step10 10", "start 10", "on started 10", "started Step10 10", "start 10",
                                "on started 10"}));
    journal.clear();
    AskFinish(true);
    EXPECT_LT(analytics->lastSeconds, 0.05F) << "the stopwatch restarted with the second start";
}

TEST_F(TutorialTest, LeavingAStepWithoutIncreaseHidesItButReportsNoCompletion) {
    Saved(12);
    Start();
    AskStart(Screen::PreGame);
    Frames(1);
    journal.clear();
    AskFinish(false, "back");
    // Neither the live-ops event nor the analytics end appears, and the id stays at 12, so the
    // same step can be opened again.
    EXPECT_EQ(journal, (Journal{"hide 12", "back"}));
    EXPECT_EQ(service->CurrentStepId(), 12);
    journal.clear();
    // Shown again later, it is played and reported as any start.
    AskStart(Screen::PreGame);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"started Step12 12", "start 12", "on started 12"}));
}

TEST_F(TutorialTest, WhenUnavailableStartsAreIgnoredAndFinishesOnlyAnswer) {
    users = ProgressionFakes::UserService::NewPlayer();
    // Four stars with the saved id still at 0 put the player inside the first match while owning
    // stars, which makes the tutorial unavailable.
    users->Profile()->TotalStars()->SetAmount(4);
    Start();
    ASSERT_FALSE(service->IsTutorialAvailable());
    AskStart(Screen::Gameplay, [this] { journal.push_back("start callback"); });
    AskFinish(true);
    Frames(3);
    EXPECT_EQ(journal, (Journal{"callback"}));
    EXPECT_EQ(service->CurrentStepId(), 0);
}

TEST_F(TutorialTest, TheFeatureSwitchOffMakesTheTutorialUnavailable) {
    // All fifteen steps are bound and the player is new, so the switch alone accounts for the
    // result.
    Start({}, 15, false);
    EXPECT_FALSE(service->IsTutorialAvailable());
}

TEST_F(TutorialTest, DisposingCancelsAWaitingStartAndNothingRunsAfterwards) {
    Saved(10);
    Start();
    steps[10]->fadeMs = 300;
    AskStart(Screen::MainMenu);
    Frames(1);
    journal.clear();
    AskFinish(true);
    AskStart(Screen::MainMenu);
    Frames(2);
    // At this moment a fade is running and a start waits behind it. Dispose has to drop both
    // subscriptions at once and cancel that start.
    service->Dispose();
    EXPECT_EQ(bus->SubscriberCount<TutorialStepStartSignal>(), 0u);
    EXPECT_EQ(bus->SubscriberCount<TutorialStepFinishSignal>(), 0u);
    service.reset();  // the scene releases it
    // 600 ms is well past the 300 ms fade, so a start that had survived would have shown up. The
    // fixture still owns the step, which lets its fade end after the service is gone.
    Ms(600);
    // The step's own fade ends and runs the screen's callback; the service reports nothing more
    // and never starts step 11.
    EXPECT_EQ(journal, (Journal{"hide 10"}));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
