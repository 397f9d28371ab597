/*
 * Runs the Analytics facade on a frame loop that the tests step by hand and compares what its
 * sources receive with expected lines of text. Configure stores a source list and how each source
 * starts, StartUp begins the facade's initialisation and runs one frame, and later AdvanceTime
 * calls move the clock towards a source's start or the facade's limit. The sources are built
 * during start-up, so Configure has to come before StartUp. Recording sources append to one shared
 * log, which makes the order across sources visible. The last tests use the facade's default
 * sources with the engine SDK, whose shared state is reset around them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Tasks.h"
#include "engine/Sdk/Analytics.h"
#include "game/Services/Analytics/Analytics.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

using Source = Configs::Providers::LocalConfig::ScriptableData::AnalyticsSourceEnum;
using Configs::PriceType;
using Configs::RewardTypeId;
using User::BalanceChangeReason;

// Holds the configured source list in the order the facade should build it, repeats and None
// entries included, since filtering them is the facade's job.
class AnalyticsConfig final : public Configs::IAnalyticsConfig {
public:
    explicit AnalyticsConfig(std::vector<Source> list) : _list(std::move(list)) {}
    // Returns a reference into this object, so it is valid only while the config object lives.
    const std::vector<Source>& AnalyticServicesList() const override { return _list; }

private:
    std::vector<Source> _list;
};

// Gives the tests a currency event to raise by hand. Its balance methods do nothing, so a balance
// event in the log can only come from the facade having subscribed to CurrencyChanged.
class Listener final : public User::IUserDataEventListener {
public:
    void Initialize() override {}
    void Dispose() override {}
    Engine::Reactive::Event<const User::CurrencyData&>& CurrencyChanged() override { return currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return level; }
    void BalanceChanged(RewardTypeId, BalanceChangeReason, const std::string&) override {}
    void BoosterBalanceChanged(int, BalanceChangeReason, int, const std::string&) override {}
    User::CachedUserData UserData() const override { return {}; }
    Engine::Reactive::Event<const User::CurrencyData&> currency;
    Engine::Reactive::Event<int> level;
};

// How a recording source's Init behaves. Never can only be ended by the facade's time limit,
// Throws ends at once with an error, and AfterTwoSeconds is slow but stays within the limit.
enum class Boot { AtOnce, Never, Throws, AfterTwoSeconds };

// Writes "<name>:<operation>(<arguments>)" into a log shared by every source of a test.
class RecordingSource final : public IAnalyticSource {
public:
    // The log is kept by reference and must outlive the source. The fixture ensures this by
    // declaring its events vector before the facade.
    RecordingSource(std::string name, Boot start, std::vector<std::string>& log)
        : _name(std::move(name)), _start(start), _log(log) {}

    // This is a coroutine, so the exception in the Throws case goes to the task's promise, and the
    // facade meets it as a failed start.
    Engine::Tasks::Task<void> Init() override {
        switch (_start) {
            case Boot::AtOnce: co_return;
            case Boot::Never: {
                // The predicate is always false, so this wait cannot end by itself, however far
                // the loop is advanced.
                auto never = Engine::Tasks::WaitUntil([] { return false; });
                co_await std::move(never);
                co_return;
            }
            case Boot::Throws: throw std::runtime_error("no dependencies");
            case Boot::AfterTwoSeconds: {
                // 2000 ms on the test's loop, so it passes only when a test advances the time.
                auto wait = Engine::Tasks::Delay(2000);
                co_await std::move(wait);
                co_return;
            }
        }
    }
    std::string_view Name() const override { return _name; }

    void TutorialStepStarted(std::string_view n, int id) override { Rec("TutorialStepStarted", S(n) + "," + I(id)); }
    void TutorialStepEnded(std::string_view n, int id, float d) override {
        // The cast drops the fraction, so a duration of 2.5 is logged as 2.
        Rec("TutorialStepEnded", S(n) + "," + I(id) + "," + I(static_cast<int>(d)));
    }
    void TutorialCompleted() override { Rec("TutorialCompleted", ""); }
    void RealMoneyPurchase(std::string_view p, const BoughtItems& items, float price, bool ok, std::string_view src,
                           PriceType cur, std::string_view tx, std::string_view why, bool e) override {
        // Items are logged as a count and the price as a whole number. An empty text argument
        // leaves two commas side by side, as the empty transaction does in "0,,UserCancelled".
        Rec("RealMoneyPurchase", S(p) + "," + I(static_cast<int>(items.size())) + "," + I(static_cast<int>(price)) +
                                     "," + B(ok) + "," + S(src) + "," + I(static_cast<int>(cur)) + "," + S(tx) + "," +
                                     S(why) + "," + B(e));
    }
    void PurchaseAttempt(std::string_view p, const BoughtItems&, float, std::string_view, PriceType, bool e) override {
        // Only the product and the last flag are logged, so a change in the other arguments would
        // not show up in a test.
        Rec("PurchaseAttempt", S(p) + "," + B(e));
    }
    void InGameCurrencyPurchase(std::string_view p, PriceType, const BoughtItems&, std::string_view, float,
                                bool e) override {
        Rec("InGameCurrencyPurchase", S(p) + "," + B(e));
    }
    void StartLevel(std::string_view id) override { Rec("StartLevel", S(id)); }
    void FinishLevel(std::string_view id) override { Rec("FinishLevel", S(id)); }
    void ProgressLevel(std::string_view n, float) override { Rec("ProgressLevel", S(n)); }
    void SkipLevel(std::string_view id) override { Rec("SkipLevel", S(id)); }
    void UserLevelUp() override { Rec("UserLevelUp", ""); }
    void SettingsToggled(std::string_view n, bool v, bool e) override { Rec("SettingsToggled", S(n) + "," + B(v) + "," + B(e)); }
    void SettingsPopUpShown(std::string_view s, bool e) override { Rec("SettingsPopUpShown", S(s) + "," + B(e)); }
    void PreGameScreenShown(int a, int b, const BoostersBalance& m, bool e) override {
        // The balances appear only as their number of entries, not their contents.
        Rec("PreGameScreenShown", I(a) + "," + I(b) + "," + I(static_cast<int>(m.size())) + "," + B(e));
    }
    void BoosterSelected(std::string_view b, int slot, const BoostersBalance&, bool e) override {
        Rec("BoosterSelected", S(b) + "," + I(slot) + "," + B(e));
    }
    void BoosterRefilled(std::string_view b, int n, std::int64_t c, bool e) override {
        Rec("BoosterRefilled", S(b) + "," + I(n) + "," + std::to_string(c) + "," + B(e));
    }
    void NotEnoughCoinsForBooster(std::string_view b, int n, std::int64_t c, bool e) override {
        Rec("NotEnoughCoinsForBooster", S(b) + "," + I(n) + "," + std::to_string(c) + "," + B(e));
    }
    void BoosterRemovedFromSlot(std::string_view b, int slot, const BoostersBalance&, bool e) override {
        Rec("BoosterRemovedFromSlot", S(b) + "," + I(slot) + "," + B(e));
    }
    void BoosterSlotLimitReached(std::string_view b, int slot, const BoostersBalance&, bool e) override {
        Rec("BoosterSlotLimitReached", S(b) + "," + I(slot) + "," + B(e));
    }
    void BackButtonClicked() override { Rec("BackButtonClicked", ""); }
    void ShuffleClicked() override { Rec("ShuffleClicked", ""); }
    void Impression(std::string_view o, std::string_view c, bool e) override { Rec("Impression", S(o) + "," + S(c) + "," + B(e)); }
    void Click(std::string_view o, std::string_view c, bool e) override { Rec("Click", S(o) + "," + S(c) + "," + B(e)); }
    void BalanceChanged(RewardTypeId t, std::int64_t added, std::int64_t now, BalanceChangeReason r, std::string_view s,
                        bool e) override {
        // Reward type and reason are written as their enum numbers, so renumbering either enum
        // changes the expected strings: Sheep prints as 7 and GameWon as 6.
        Rec("BalanceChanged", I(static_cast<int>(t)) + "," + std::to_string(added) + "," + std::to_string(now) + "," +
                                  I(static_cast<int>(r)) + "," + S(s) + "," + B(e));
    }
    void AdInitiated(std::string_view s, bool e) override { Rec("AdInitiated", S(s) + "," + B(e)); }
    void AdCompleted(std::string_view s, bool e) override { Rec("AdCompleted", S(s) + "," + B(e)); }
    void GameEnded(bool win, int, int, int, int, int, int survivors, int, int, std::string_view opponent, int, int,
                   int, int, std::string_view match, bool, bool, int, int, int, int, int, int, int, int, int mowCap,
                   bool e) override {
        // Logs a few values from the start, middle and end of the long list. A test that passes
        // different numbers side by side then notices if the facade shifts or swaps arguments.
        Rec("GameEnded", B(win) + "," + I(survivors) + "," + S(opponent) + "," + S(match) + "," + I(mowCap) + "," + B(e));
    }
    void InternetPopupClosed(double d) override { Rec("InternetPopupClosed", I(static_cast<int>(d))); }
    void BoosterRealMoneyPurchase(std::string_view t, int n, std::string_view s) override {
        Rec("BoosterRealMoneyPurchase", S(t) + "," + I(n) + "," + S(s));
    }
    void BoosterInGameCurrencyPurchase(std::string_view t, int n, std::string_view s) override {
        Rec("BoosterInGameCurrencyPurchase", S(t) + "," + I(n) + "," + S(s));
    }

private:
    static std::string S(std::string_view s) { return std::string(s); }
    static std::string I(int i) { return std::to_string(i); }
    static std::string B(bool b) { return b ? "true" : "false"; }
    // Puts the source's name in front, so that calls from several sources can be told apart in the
    // one log.
    void Rec(const std::string& op, const std::string& args) { _log.push_back(_name + ":" + op + "(" + args + ")"); }

    std::string _name;
    Boot _start;
    std::vector<std::string>& _log;
};

// Builds a fresh loop, log, listener and facade for each test. Members are constructed in the
// order they are declared and destroyed in reverse, and several of them depend on that order.
class AnalyticsTest : public ::testing::Test {
protected:
    // The configuration lists `sources`; each starts as `starts` says (Firebase first entry, AppsFlyer second).
    void Configure(std::vector<Source> sources, Boot firebase = Boot::AtOnce, Boot appsFlyer = Boot::AtOnce) {
        // The lambda copies the list because it runs after Configure has returned. A later call
        // has to take over from an earlier one, as the first test configures once per case.
        _configs->Provide<Configs::IAnalyticsConfig>(
            [sources](int) { return std::make_shared<AnalyticsConfig>(sources); });
        // Stored rather than handed over, because the source factory reads these fields only when
        // the facade asks it for a source.
        _firebaseStart = firebase;
        _appsFlyerStart = appsFlyer;
    }
    void StartUp() {
        // The task is kept in a member so that a test can check later whether start-up has ended
        // and with what result.
        _init = facade->InitializeAsync();
        // One frame is enough for sources that start or fail at once. Slower ones need AdvanceTime
        // afterwards.
        _loop.AdvanceFrames(1);
    }

    Engine::Loop::FrameLoop _loop{true};
    // Makes _loop the current loop for the fixture's lifetime. It refers to _loop, so it must be
    // declared after it.
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    std::vector<std::string> events;
    // One letter for each source the factory has made, which shows what was built even when no
    // event is sent.
    std::vector<std::string> built;
    Boot _firebaseStart = Boot::AtOnce;
    Boot _appsFlyerStart = Boot::AtOnce;
    // Holds no analytics configuration until Configure is called, which one test uses to cover
    // start-up without any.
    std::shared_ptr<ProgressionFakes::ConfigService> _configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<Analytics> MakeFacade() {
        // The factory captures the fixture and fails the test if it is given another listener.
        // Every value other than Firebase yields an "A" source, so a None entry that the facade
        // passed on would show up as an extra "A" in built.
        return std::make_shared<Analytics>(
            _configs, listener, [this](Source value, const std::shared_ptr<User::IUserDataEventListener>& l) {
                EXPECT_EQ(l, listener);
                const bool firebase = value == Source::Firebase;
                built.push_back(firebase ? "F" : "A");
                return std::make_shared<RecordingSource>(firebase ? "F" : "A",
                                                         firebase ? _firebaseStart : _appsFlyerStart, events);
            });
    }
    // The initialiser reads _configs and listener, so it has to stay below them.
    std::shared_ptr<Analytics> facade = MakeFacade();
    // Declared last, so it is destroyed before the facade and the loop it runs on.
    Engine::Tasks::Task<void> _init;
};

TEST_F(AnalyticsTest, SourcesFollowTheConfiguredOrderWithoutRepeats) {
    struct Case {
        std::vector<Source> list;
        std::vector<std::string> built;
        std::vector<std::string> events;
    };
    // The first case lists Firebase twice and expects a single F. The second shows that the
    // configuration, not the enum, sets the order. The last two show that None is skipped, even
    // when nothing else is listed.
    const std::vector<Case> cases{
        {{Source::Firebase, Source::Firebase, Source::AppsFlyer}, {"F", "A"}, {"F:TutorialCompleted()", "A:TutorialCompleted()"}},
        {{Source::AppsFlyer, Source::Firebase}, {"A", "F"}, {"A:TutorialCompleted()", "F:TutorialCompleted()"}},
        {{Source::None, Source::AppsFlyer, Source::None}, {"A"}, {"A:TutorialCompleted()"}},
        {{Source::None}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.built));
        // Both logs belong to the fixture and still hold the previous case's entries.
        built.clear();
        events.clear();
        // A facade that has started keeps its sources, so each case needs a new one.
        facade = MakeFacade();
        Configure(c.list);
        StartUp();
        ASSERT_TRUE(facade->IsInited());
        facade->TutorialCompleted();
        EXPECT_EQ(built, c.built);
        EXPECT_EQ(events, c.events);
    }
    // Covers all the cases: a list with only None starts without an error, unlike having no
    // configuration at all.
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(AnalyticsTest, EveryOperationReachesTheSourcesUnchanged) {
    Configure({Source::Firebase});
    StartUp();
    ASSERT_TRUE(facade->IsInited());
    // A call made through the interface and the one line it should leave in the recording source's
    // log.
    struct Case {
        std::function<void(IAnalytics&)> send;
        std::string expected;
    };
    const std::vector<Case> cases{
        {[](IAnalytics& a) { a.Impression("Shop", "Lobby", true); }, "F:Impression(Shop,Lobby,true)"},
        {[](IAnalytics& a) { a.Click("Play", "Lobby", false); }, "F:Click(Play,Lobby,false)"},
        {[](IAnalytics& a) { a.TutorialStepEnded("intro", 3, 2.5F); }, "F:TutorialStepEnded(intro,3,2)"},
        {[](IAnalytics& a) {
             // Traced through the log format: no items gives 0, 2.0 gives 2, Dollar gives 0, and
             // the empty transaction leaves nothing between its commas.
             a.RealMoneyPurchase("coins_1", {}, 2.0F, false, "Shop", PriceType::Dollar, "", "UserCancelled", true);
         },
         "F:RealMoneyPurchase(coins_1,0,2,false,Shop,0,,UserCancelled,true)"},
        {[](IAnalytics& a) { a.BoosterRefilled("BladeRunner", 2, 300, false); }, "F:BoosterRefilled(BladeRunner,2,300,false)"},
        // These two always ask for the common parameters.
        {[](IAnalytics& a) { a.BoosterRemovedFromSlot("MowMentum", 1, {}, false); },
         "F:BoosterRemovedFromSlot(MowMentum,1,true)"},
        {[](IAnalytics& a) { a.BoosterSlotLimitReached("MowMentum", 2, {}, false); },
         "F:BoosterSlotLimitReached(MowMentum,2,true)"},
        {[](IAnalytics& a) { a.BalanceChanged(RewardTypeId::Sheep, -3, 7, BalanceChangeReason::GameWon, "End_Game", false); },
         "F:BalanceChanged(7,-3,7,6,End_Game,false)"},
        {[](IAnalytics& a) {
             // The numbers rise along the list so that each logged value reveals its position. The
             // sixth number is survivors, logged as 6, and the ninth after the two flags is
             // mowCap, logged as 9.
             a.GameEnded(true, 1, 2, 3, 4, 5, 6, 7, 8, "bot-9", 10, 11, 12, 13, "m-14", true, false, 1, 2, 3, 4, 5,
                         6, 7, 8, 9, false);
         },
         "F:GameEnded(true,6,bot-9,m-14,9,false)"},
        {[](IAnalytics& a) { a.InternetPopupClosed(4.0); }, "F:InternetPopupClosed(4)"},
        {[](IAnalytics& a) { a.BoosterInGameCurrencyPurchase("TrimmerStrike", 1, "Shop_PaidWithCoins"); },
         "F:BoosterInGameCurrencyPurchase(TrimmerStrike,1,Shop_PaidWithCoins)"},
    };
    for (const auto& c : cases) {
        events.clear();
        c.send(*facade);
        // Comparing the whole vector also catches a call that is forwarded twice or triggers an
        // additional event.
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
    }

    events.clear();
    // These operations are the exceptions: two throw and SheepAmountChanged is accepted silently.
    // The empty log afterwards proves that none of them reached the source, not even before
    // throwing.
    EXPECT_THROW(facade->ProgressLevel("level-1", 0.5F), std::logic_error);
    EXPECT_THROW(facade->SkipLevel("level-1"), std::logic_error);
    facade->SheepAmountChanged(3, 10, BalanceChangeReason::ByTimer, true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(facade->GetDefaultParams().has_value());
}

TEST_F(AnalyticsTest, WithoutConfigurationStartUpEndsAndEventsAreDropped) {
    facade->Impression("Lobby", "Not_Set", true);  // before start-up: waits, then has nowhere to go
    StartUp();
    EXPECT_TRUE(facade->IsInited());
    facade->Click("Play", "Lobby", true);
    // Neither the early nor the late event turns up, and start-up still counts as finished, so
    // callers need no special handling.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(_log.Contains("Wrong init, Do not have analytic sources"));
    // One line in total, though two events were dropped.
    EXPECT_EQ(_log.Errors().size(), 1U);
}

TEST_F(AnalyticsTest, ASourceThatNeverStartsIsLeftOutAfterTheBoundAndTheOthersGetEverythingInOrder) {
    Configure({Source::Firebase, Source::AppsFlyer}, Boot::Never, Boot::AtOnce);
    facade->Impression("Loading_Screen", "Not_Set", true);  // before start-up
    StartUp();
    facade->Click("Play", "Lobby", true);  // while Firebase starts
    // Stops 100 ms short of the limit, which leaves room for the frame StartUp has already run.
    _loop.AdvanceTime(Analytics::SOURCE_START_TIMEOUT_MS - 100);
    EXPECT_FALSE(_init.IsCompleted());
    // AppsFlyer was ready at once, yet it has received nothing: events are held back until every
    // source has either started or been left out.
    EXPECT_TRUE(events.empty());

    // Together with the previous step this is 100 ms past the limit.
    _loop.AdvanceTime(200);
    ASSERT_TRUE(_init.IsCompleted());
    // A source that runs out of time is reported in the log, not as a failure of the start-up
    // task.
    EXPECT_NO_THROW(_init.Result());
    EXPECT_TRUE(facade->IsInited());
    facade->TutorialCompleted();
    // The held events come first, in the order they were sent, followed by the one sent after
    // start-up.
    EXPECT_EQ(events, (std::vector<std::string>{"A:Impression(Loading_Screen,Not_Set,true)", "A:Click(Play,Lobby,true)",
                                                "A:TutorialCompleted()"}));
    ASSERT_EQ(_log.Errors().size(), 1U);
    // The two dropped events are the impression and the click. TutorialCompleted came later and is
    // not counted.
    EXPECT_TRUE(_log.Contains("F is left out: it did not start within 5 s; 2 waiting events dropped"));
}

TEST_F(AnalyticsTest, ASourceThatFailsToStartIsLeftOutAtOnce) {
    // Here the failing source is listed second, so the one before it must be unaffected.
    Configure({Source::AppsFlyer, Source::Firebase}, Boot::Throws, Boot::AtOnce);
    facade->Impression("Loading_Screen", "Not_Set", true);
    StartUp();
    // StartUp runs a single frame, so a failure is acted on without waiting for the time limit.
    EXPECT_TRUE(facade->IsInited());
    facade->TutorialCompleted();
    EXPECT_EQ(events, (std::vector<std::string>{"A:Impression(Loading_Screen,Not_Set,true)", "A:TutorialCompleted()"}));
    ASSERT_EQ(_log.Errors().size(), 1U);
    // The reason is the exception's own text, and the count is the one impression sent before
    // start-up.
    EXPECT_TRUE(_log.Contains("F is left out: no dependencies; 1 waiting events dropped"));
}

TEST_F(AnalyticsTest, EventsWaitForASlowSourceAndArriveBeforeLaterOnes) {
    Configure({Source::Firebase, Source::AppsFlyer}, Boot::AfterTwoSeconds, Boot::AtOnce);
    StartUp();
    facade->Impression("Lobby", "Not_Set", true);
    _loop.AdvanceTime(1000);
    EXPECT_TRUE(events.empty());
    // 1000 + 1100 = 2100 ms, just past the 2000 ms that Firebase takes.
    _loop.AdvanceTime(1100);
    ASSERT_TRUE(facade->IsInited());
    facade->Click("Play", "Lobby", true);
    // Waiting events are replayed one at a time to all sources, so F and A both get the impression
    // before either gets the click.
    EXPECT_EQ(events, (std::vector<std::string>{"F:Impression(Lobby,Not_Set,true)", "A:Impression(Lobby,Not_Set,true)",
                                                "F:Click(Play,Lobby,true)", "A:Click(Play,Lobby,true)"}));
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(AnalyticsTest, NonZeroBalanceChangesBecomeBalanceEventsOnceStarted) {
    Configure({Source::Firebase});
    listener->currency.Raise({RewardTypeId::Coins, 50, 150, BalanceChangeReason::GameWon, "End_Game"});  // not yet listening
    StartUp();
    // The amount added is 0, so no event is expected. The two changes after it, one negative and
    // one positive, must both get through.
    listener->currency.Raise({RewardTypeId::Coins, 0, 150, BalanceChangeReason::Other, "Shop"});
    listener->currency.Raise({RewardTypeId::Coins, -5, 145, BalanceChangeReason::PaidWithCoins, "Shop"});
    listener->currency.Raise({RewardTypeId::BoosterMowMentum, 2, 3, BalanceChangeReason::PaidWithMoney, "Shop"});
    // Coins is 0 and PaidWithCoins is 2, so the first change reads 0,-5,145,2. The booster change
    // reads 6,2,3,5 in the same way. The facade adds the final true itself, since the raised data
    // carries no such flag.
    EXPECT_EQ(events, (std::vector<std::string>{"F:BalanceChanged(0,-5,145,2,Shop,true)",
                                                "F:BalanceChanged(6,2,3,5,Shop,true)"}));
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Analytics

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

// The build's own source: events reach the engine's analytics SDK once its hook is ready.
class DefaultSourceTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // The SDK and its hook keep state that outlasts a fixture, so a finished start or logged
        // events from another test would otherwise carry over.
        Engine::Sdk::Analytics::ResetForTests();
        FirebaseSDK::ResetForTests();
    }
    void TearDown() override {
        FirebaseSDK::ResetForTests();
        Engine::Sdk::Analytics::ResetForTests();
    }
};

TEST_F(DefaultSourceTest, EventsSentDuringStartUpReachTheSdkOnceItsHookIsReady) {
    Configure({Source::Firebase, Source::AppsFlyer});
    // Leaving out the factory argument makes the facade build its default sources, replacing the
    // recording ones of the base fixture.
    facade = std::make_shared<Analytics>(_configs, listener);
    StartUp();
    facade->Impression("Lobby", "Not_Set", false);
    // The hook is started only after the facade is already waiting and an event has been sent, so
    // the impression must be held until the hook completes.
    FirebaseSDK::Init();
    _loop.AdvanceFrames(3);
    ASSERT_TRUE(facade->IsInited());
    facade->Click("Play", "Lobby", true);

    std::vector<std::string> names;
    for (const auto& e : Engine::Sdk::Analytics::LoggedEvents()) names.push_back(e.Name);
    // Each event appears once although two sources are configured, so only one of them writes to
    // this SDK.
    EXPECT_EQ(names, (std::vector<std::string>{"impression", "click"}));
    // Index 1 is the click, sent with the common parameters: five of those plus two of its own
    // make 7.
    EXPECT_EQ(Engine::Sdk::Analytics::LoggedEvents()[1].Parameters.size(), 7U);  // five common ones in front
    EXPECT_TRUE(_log.Errors().empty());
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Analytics

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

// An SDK that fails or never answers holds the start-up no longer than the facade's limit and
// costs one error line, however many events are sent.
TEST_F(DefaultSourceTest, AnSdkThatNeverStartsCostsOneErrorLineAndNoWait) {
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "never answers");
        // SetUp runs once for the whole test, so the second pass has to clear the state, and the
        // forced failure, of the first.
        Engine::Sdk::Analytics::ResetForTests();
        FirebaseSDK::ResetForTests();
        _log.Clear();
        if (fails) {
            Engine::Sdk::Analytics::SetDependencyCheckResultForTests(Engine::Sdk::DependencyStatus::UnavailableOther);
        } else {
            Engine::Sdk::Analytics::SetDependencyCheckNeverAnswersForTests(true);
        }
        Configure({Source::Firebase});
        // The facade of the previous pass has already finished its start-up and cannot show a new
        // one.
        facade = std::make_shared<Analytics>(_configs, listener);
        FirebaseSDK::Init();
        StartUp();
        facade->Impression("Lobby", "Not_Set", true);
        // Checked 500 ms before the facade's limit, so start-up has to end without that limit
        // being reached, even when the SDK never answers.
        _loop.AdvanceTime(Analytics::SOURCE_START_TIMEOUT_MS - 500);
        EXPECT_TRUE(facade->IsInited());
        facade->Click("Play", "Lobby", true);
        EXPECT_TRUE(Engine::Sdk::Analytics::LoggedEvents().empty());
        std::vector<std::string> analyticsErrors;
        for (const auto& e : _log.Errors()) {
            // The hook logs its own line when the dependency check fails. It is skipped here so
            // that the count covers only the errors of the analytics code, which must be one in
            // both passes.
            if (e.find("Firebase dependencies") == std::string::npos) analyticsErrors.push_back(e);
        }
        EXPECT_EQ(analyticsErrors.size(), 1U);
    }
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Analytics
