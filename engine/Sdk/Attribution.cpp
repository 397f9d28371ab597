/*
 * Models an attribution SDK that starts once and sends named events with text values. Start moves
 * the state from NotStarted to Starting, and a delayed answer moves it to Started or Failed.
 * SendEvent acts on that state: it queues events until the answer, delivers them directly after a
 * success and discards them after a failure. Delivering means writing a line to the event log
 * shared with Analytics and keeping the event in memory. All of this state is used without a lock.
 */
#include "engine/Sdk/Attribution.h"

#include <deque>
#include <utility>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"

namespace Engine::Sdk {
namespace {

enum class StartState { NotStarted, Starting, Started, Failed };

struct AttributionState {
    StartState state = StartState::NotStarted;
    // Survives ResetForTests, which raises it instead of clearing it with the rest.
    std::uint64_t generation = 0;  // drops answers of a start made before a reset
    AttributionConfig config;
    bool startFails = false;
    int startDelayFrames = 1;
    bool startNeverAnswers = false;
    // Holds the failure message to one line, however many events are sent after the failed start.
    bool dropLogged = false;
    std::deque<AnalyticsEvent> waiting;
    std::deque<AnalyticsEvent> sent;
};

AttributionState& State() {
    static AttributionState state;
    return state;
}

// Limits both lists, so during a start that never answers the oldest waiting events are lost once
// more than MAX_KEPT_EVENTS are queued.
void Keep(std::deque<AnalyticsEvent>& list, AnalyticsEvent event) {
    list.push_back(std::move(event));
    if (list.size() > Attribution::MAX_KEPT_EVENTS) list.pop_front();
}

void Deliver(AnalyticsEvent event) {
    // The line is built first because the event is moved into the sent list on the next one.
    Detail::AppendEventLine(Detail::EventLine(event));
    Keep(State().sent, std::move(event));
}

void DropWaiting() {
    auto& s = State();
    // Counted before the clear, for the message. Later calls find the list empty and return
    // without logging.
    const auto dropped = s.waiting.size();
    s.waiting.clear();
    if (s.dropLogged) return;
    s.dropLogged = true;
    Log::Error("[Attribution] The SDK did not start; its events are dropped (" + std::to_string(dropped) +
               " waiting).");
}

void Answer(std::uint64_t generation, const std::function<void(bool)>& done) {
    auto& s = State();
    if (generation != s.generation) return;
    // Judged when the answer arrives, so SetStartFailsForTests still takes effect between Start
    // and the answer.
    const bool ok = !s.startFails && !s.config.DevKey.empty() && !s.config.AppId.empty();
    s.state = ok ? StartState::Started : StartState::Failed;
    if (ok) {
        Log::Info("[Attribution] Started.");
        // The queue is emptied before done runs, so events sent from inside done come after the
        // ones that waited. Each event keeps the time at which it was sent, not the time of
        // delivery.
        while (!s.waiting.empty()) {
            auto event = std::move(s.waiting.front());
            s.waiting.pop_front();
            Deliver(std::move(event));
        }
    } else {
        DropWaiting();
    }
    if (done) done(ok);
}

// Takes one frame per count and runs the answer directly at zero or when no loop is current.
void AnswerAfter(int frames, std::function<void()> answer) {
    auto* loop = Loop::FrameLoop::Current();
    if (frames <= 0 || !loop) {
        answer();
        return;
    }
    loop->ScheduleNextFrame(
        [frames, answer = std::move(answer)]() mutable { AnswerAfter(frames - 1, std::move(answer)); });
}

}  // namespace

AttributionConfig Attribution::EmbeddedConfig() { return {"embedded-attribution-key", "com.quorvex.ramfold"}; }

void Attribution::Start(AttributionConfig config, std::function<void(bool)> done) {
    auto& s = State();
    // A failed start counts as well: only ResetForTests allows another one. The done of an ignored
    // call is never run.
    if (s.state != StartState::NotStarted) return;
    s.state = StartState::Starting;
    s.config = std::move(config);
    // The state stays Starting, so events go on queueing and done is never called.
    if (s.startNeverAnswers) return;
    const auto generation = s.generation;
    AnswerAfter(s.startDelayFrames, [generation, done = std::move(done)] { Answer(generation, done); });
}

bool Attribution::IsStarted() { return State().state == StartState::Started; }

void Attribution::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    if (name.empty()) {
        Log::Error("[Attribution] An event without a name was dropped.");
        return;
    }
    AnalyticsEvent event{Detail::NowUnixMs(), std::string(name), {}, "appsflyer"};
    event.Parameters.reserve(values.size());
    // The parameters come out sorted by key, as the map iterates in key order.
    for (const auto& [key, value] : values) event.Parameters.emplace_back(key, value);
    auto& s = State();
    switch (s.state) {
        case StartState::Started: Deliver(std::move(event)); break;
        case StartState::NotStarted:
        case StartState::Starting: Keep(s.waiting, std::move(event)); break;
        // The new event is not queued, it just goes out of scope. The failure was already logged
        // when the start answered.
        case StartState::Failed: DropWaiting(); break;
    }
}

std::vector<AnalyticsEvent> Attribution::SentEvents() {
    const auto& s = State();
    return {s.sent.begin(), s.sent.end()};
}

void Attribution::ClearSentEvents() { State().sent.clear(); }

void Attribution::SetStartFailsForTests(bool fails) { State().startFails = fails; }
void Attribution::SetStartDelayFramesForTests(int frames) { State().startDelayFrames = frames; }
void Attribution::SetStartNeverAnswersForTests(bool never) { State().startNeverAnswers = never; }

void Attribution::ResetForTests() {
    auto& s = State();
    // Saved before the assignment below sets every field to its default. If the count went back to
    // 0, an answer scheduled under generation 0 would match again and start the SDK after the
    // reset.
    const auto generation = s.generation + 1;
    s = AttributionState{};
    s.generation = generation;
}

}  // namespace Engine::Sdk
