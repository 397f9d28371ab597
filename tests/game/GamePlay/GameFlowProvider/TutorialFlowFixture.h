/*
 * Runs the tutorial provider and a fake tutorial on one signal bus and one frame loop. The
 * provider asks for a step with a start signal; the fake shows it, and a finish signal, from the
 * provider or from Continue, fades it out and runs the callbacks the provider waits for. Flow
 * events come back through OnEvent, which records them and makes the calls the provider needs
 * next. A test builds the fixture with the current step id, starts the first or second match, then
 * alternates Advance with taps, drops and Continue, and reads events, trace and result.
 */
#pragma once

// The tutorial matches on the manual clock: the provider, a small stand-in for the
// tutorial service on the signal bus, and a driver that answers the flow events the
// way the match service, the states facade and the match screen do.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"
#include "game/Signals/FieldsCreatedSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"
#include "tests/game/GamePlay/GameFlowProvider/LocalFlowFixture.h"

namespace TutorialFlowTests {

using namespace LocalFlowTests;
namespace SignalsNs = QuorvexGames::Ramfold::Signals;
using TutorialData = QuorvexGames::Ramfold::Services::User::Data::TutorialData;

// Starts the current step when it belongs to the match, finishes it with a fade, and
// holds a start that comes while a step is still fading out, as the tutorial does.
struct FakeTutorial {
    // Both subscriptions capture this, so the object has to stay where it was built; the fixture
    // constructs it in place with emplace.
    FakeTutorial(Engine::DI::SignalBus& bus, Engine::Loop::FrameLoop& loop, std::shared_ptr<TutorialData> data)
        : loop(loop), data(std::move(data)) {
        startSub = bus.SubscribeScoped<SignalsNs::TutorialStepStartSignal>(
            [this](const SignalsNs::TutorialStepStartSignal& s) { OnStart(s); });
        finishSub = bus.SubscribeScoped<SignalsNs::TutorialStepFinishSignal>(
            [this](const SignalsNs::TutorialStepFinishSignal& s) { OnFinish(s); });
    }

    // Steps 0 to 9 belong to the first match and 14 to the second. A start at another step, such
    // as 15, is dropped without running its callbacks.
    static bool IsMatchStep(int id) { return (id >= 0 && id <= 9) || id == 14; }

    void OnStart(const SignalsNs::TutorialStepStartSignal& s) {
        if (s.ScreenSignal != SignalsNs::TutorialStepStartSignal::TutorialScreenSignal::Gameplay) return;
        if (!IsMatchStep(data->StepId())) return;
        if (finishing) {
            // Holds one start only, so a later one replaces it. The step id is not stored: it is
            // read again when the held start is shown.
            pending.emplace(s);
            return;
        }
        Show(s);
    }
    void Show(const SignalsNs::TutorialStepStartSignal& s) {
        shown.emplace(s);
        current = data->StepId();
        // Logged before the callback, so the trace has "start 0" ahead of the MatchPaused that the
        // callback brings about.
        Log("start " + std::to_string(current));
        s.RunOnStepStartedEvent(current);
    }
    void OnFinish(const SignalsNs::TutorialStepFinishSignal& s) {
        // With no panel up, or one already fading, the sender gets its callback at once and the
        // step id stays as it is. Without that answer a script waiting for the callback would
        // hang.
        if (current < 0 || finishing) {
            s.RunOnFinishedEvent();
            return;
        }
        finishing = true;
        const int id = current;
        // The id moves on before the fade, so a start held meanwhile shows the next step and not
        // this one again.
        if (s.IsNeedToIncreaseStepId) data->SetStepId(id + 1);
        Log("end " + std::to_string(id));
        // The signal is captured by value, since the reference passed in need not live until the
        // fade is over.
        loop.ScheduleAfter(fadeMs / 1000.0, Engine::Loop::TimeBase::Scaled, [this, s] {
            const auto step = *shown;
            shown.reset();
            current = -1;
            // Runs while finishing is still true, so a start fired from this callback is held
            // until the end of this block. The finish callback comes after the flag is cleared,
            // and a start fired from there is shown directly.
            step.RunOnFinishedEvent();
            finishing = false;
            s.RunOnFinishedEvent();
            if (pending) {
                const auto next = *pending;
                // Cleared before the call, so that a start held back during OnStart is not wiped.
                pending.reset();
                OnStart(next);
            }
        });
    }

    void Log(const std::string& line) {
        log.push_back(line);
        if (onLine) onLine(line);
    }

    Engine::Loop::FrameLoop& loop;
    std::shared_ptr<TutorialData> data;
    std::function<void(const std::string&)> onLine;
    Engine::Reactive::Disposable startSub;
    Engine::Reactive::Disposable finishSub;
    std::optional<SignalsNs::TutorialStepStartSignal> shown;
    std::optional<SignalsNs::TutorialStepStartSignal> pending;
    // The step whose panel is up, or -1 for none. It keeps its value through the fade.
    int current = -1;
    bool finishing = false;
    // Longer than the script's 500 ms step delay, as the panel's clip is.
    int fadeMs = 600;
    std::vector<std::string> log;
};

// Count compares against these names too, so a test has to ask for an event with its suffix, such
// as "PlayerMove:" plus the id.
inline std::string TraceName(const Flow::GameEventPtr& e) {
    if (Flow::As<Flow::PrepareStartFinished>(e)) return "PrepareStartFinished";
    if (Flow::As<Flow::MatchPaused>(e)) return "MatchPaused";
    if (const auto* m = Flow::As<Flow::StartMoveTutorial>(e)) return "StartMoveTutorial:" + m->PlayerId;
    return EventName(e);
}

// Members are destroyed in reverse order, so the loop, declared first, outlives the tutorial and
// the provider that schedule on it.
struct TutorialFlowFixture {
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<FakeBotService> bots = std::make_shared<FakeBotService>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<GameplayTimes> times = std::make_shared<GameplayTimes>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<TutorialData> tutorialData;
    // Empty when the fixture is built without a tutorial; the step signals then go unanswered and
    // tests must not reach through it.
    std::optional<FakeTutorial> tutorial;
    std::shared_ptr<Flow::TutorialGameFlowProvider> flow;
    std::vector<Flow::GameEventPtr> events;
    // "<ms> <event>" for every flow event and every step the tutorial started or ended.
    std::vector<std::string> trace;
    std::optional<Data::GameOverData> result;
    int boostersNotApplied = 0;
    // The field views answer the pre-game state with the fields-created signal.
    bool autoFieldsCreated = true;
    Engine::Reactive::Event<Flow::GameEventPtr>::Subscription subscription;
    Engine::Reactive::Event<>::Subscription notApplied;

    // Step 0 is the start of the first match and 14 the lesson of the second; 15 puts the player
    // past the tutorial.
    explicit TutorialFlowFixture(int stepId = 0, bool withTutorial = true) {
        configs->Provide<ConfigsNs::IGameConfig>([](int) { return std::make_shared<GameConfig>(10, 3); });
        bus->DeclareSignal<SignalsNs::TutorialStepStartSignal>();
        bus->DeclareSignal<SignalsNs::TutorialStepFinishSignal>();
        bus->DeclareSignal<SignalsNs::FieldsCreatedSignal>();
        tutorialData = users->Profile()->Tutorial();
        tutorialData->SetIsFeatureActive(true);
        tutorialData->SetIsInProgress(true);
        tutorialData->SetTutorialMaxStepId(14);
        tutorialData->SetTutorialGameplayFirstPartMaxStepId(9);
        tutorialData->SetStepId(stepId);
        if (withTutorial) {
            tutorial.emplace(*bus, loop, tutorialData);
            tutorial->onLine = [this](const std::string& line) { trace.push_back(std::to_string(Now()) + " " + line); };
        }
        flow = std::make_shared<Flow::TutorialGameFlowProvider>(users, bots, configs, times, bus, clock);
        subscription = flow->EventBus().Subscribe([this](const Flow::GameEventPtr& e) { OnEvent(e); });
        notApplied = flow->BoosterNotApplied().Subscribe([this] { ++boostersNotApplied; });
    }
    // Disposed here, before the members go, while the loop, the bus and the tutorial still exist.
    ~TutorialFlowFixture() { flow->Dispose(); }

    std::string UserId() const { return users->Profile()->UserId().value_or(""); }
    // Rounded, because frames of 16.67 ms add up to fractions and cutting them off could put an
    // event one millisecond early in the trace.
    int Now() const { return static_cast<int>(std::lround(loop.Time() * 1000.0)); }

    void OnEvent(const Flow::GameEventPtr& e) {
        events.push_back(e);
        // Recorded before the reactions below, which raise further events from inside this call;
        // otherwise the trace would list those first.
        trace.push_back(std::to_string(Now()) + " " + TraceName(e));
        if (Flow::As<Flow::StartSearch>(e)) {
            // The game data has to be in place before the fields are reported. With
            // autoFieldsCreated off, the test sends that signal itself.
            flow->ApplyGameData();
            if (autoFieldsCreated) FieldsCreated();
        } else if (Flow::As<Flow::PrepareGame>(e)) {
            flow->StartGame();
        } else if (const auto* ended = Flow::As<Flow::MatchEnded>(e)) {
            result = ended->GameOverData;
        }
    }
    void FieldsCreated() { bus->Fire(SignalsNs::FieldsCreatedSignal{}); }

    // The first match: started by the main-menu initializer without pre-game fields.
    void StartFirstMatch() { flow->SetGameData(nullptr, [] {}); }
    // The second match: from the pre-game screen with the player's shuffled field.
    void StartSecondMatch(const std::string& playerPicture = "S...\n.SS.\n....\nS...") {
        // Only the player's field is handed over; the bot's is not part of the pre-game data.
        auto pre = std::make_shared<Data::PreGameData>();
        pre->AddUser(std::make_shared<Data::UserFieldData>(UserId(), RamfoldTests::MakeGrid(playerPicture)));
        flow->SetGameData(pre, [] {});
    }

    // The player taps the continue area of the panel on screen.
    void Continue() { Signals().Fire(SignalsNs::TutorialStepFinishSignal(nullptr, true)); }
    Engine::DI::SignalBus& Signals() { return *bus; }
    void Tap(float x, float y) { flow->Shot(BotId(), {{x, y}}, false); }
    void Drop(const std::vector<Data::Vector2>& tiles) { flow->Shot(BotId(), tiles, true); }
    // Empty until there is an opponent, so a tap made before that goes to an empty id.
    std::string BotId() const { return flow->GetOpponent() ? flow->GetOpponent()->UserId() : std::string(); }

    // Advances the clock in frames.
    void Advance(double ms) {
        // The last frame is cut short to land on this time: 20 ms is one frame of 16.67 and one of
        // 3.33. The small tolerance in the loop keeps rounding from adding a stray tiny frame.
        const double end = loop.Time() * 1000.0 + ms;
        while (loop.Time() * 1000.0 + 1e-6 < end) loop.Step(std::min(1000.0 / 60.0, end - loop.Time() * 1000.0) / 1000.0);
    }
    bool RunUntil(const std::function<bool()>& done, double maxMs = 60000) {
        // The condition is tested before each frame, so one that already holds costs no time.
        // Reaching the limit shows as a false return.
        for (double t = 0; t < maxMs && !done(); t += 1000.0 / 60.0) Advance(1000.0 / 60.0);
        return done();
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += TraceName(e) == name ? 1 : 0;
        return n;
    }
    template <class T>
    const T* Last() const {
        // Searched from the newest event back; null when none of that type was raised.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (const T* found = Flow::As<T>(*it)) return found;
        return nullptr;
    }
    // The second match, with the lesson's step current, up to the lesson's booster.
    void ReachBoosterLesson() {
        StartSecondMatch();
        // The script's waits in turn: 1000 ms of opening, 700 ms, then 4000 ms up to the lesson,
        // with 100 ms to spare.
        Advance(1000 + 700 + 4000 + 100);
    }
};

}  // namespace TutorialFlowTests
