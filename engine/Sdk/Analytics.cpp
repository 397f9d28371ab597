/*
 * Keeps process-wide analytics state: whether the dependency check has passed, the latest events
 * in memory, and an optional log file with one JSON line per event. Initialize schedules an answer
 * some frames ahead; the answer marks the SDK as started, runs the caller's callback and then
 * raises Ready. LogEvent does not wait for that check: it formats the event, writes it to the open
 * file and keeps it in a bounded list. The attribution SDK adds its own lines to the same file
 * through Detail::AppendEventLine. The start-up fields are used without a lock on the main thread,
 * while the list and the file are guarded by one mutex.
 */
#include "engine/Sdk/Analytics.h"

#include <chrono>
#include <deque>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Log/RotatingFile.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Storage/Storage.h"

namespace Engine::Sdk {
namespace {

struct SdkState {
    // Main thread.
    bool inited = false;
    // Kept apart from inited so that a second successful check answers its caller but does not
    // raise ready again.
    bool readyRaised = false;
    bool fatalExceptions = false;
    std::uint64_t generation = 0;  // drops answers of a check started before a reset
    DependencyStatus checkResult = DependencyStatus::Available;
    int checkDelayFrames = 1;
    bool checkNeverAnswers = false;
    Reactive::Event<> ready;

    // Any thread, under the mutex.
    std::mutex mutex;
    std::deque<AnalyticsEvent> events;
    Log::RotatingFile file;
};

// Built on first use, so a call made during static initialisation of another source file still
// finds it constructed.
SdkState& State() {
    static SdkState state;
    return state;
}


// Counts down by rescheduling itself: 2 schedules a frame with 1, that one schedules a frame with
// 0, and 0 runs the answer. The current loop is looked up again at each hop, and without one the
// answer runs at once, whatever count is left.
void AnswerAfter(int frames, std::function<void()> answer) {
    auto* loop = Loop::FrameLoop::Current();
    if (frames <= 0 || !loop) {
        answer();
        return;
    }
    loop->ScheduleNextFrame([frames, answer = std::move(answer)]() mutable { AnswerAfter(frames - 1, std::move(answer)); });
}

// The result is read here and not in Initialize, so a test may still change it while the check is
// pending.
void Answer(std::uint64_t generation, const std::function<void(DependencyStatus)>& done) {
    auto& s = State();
    if (generation != s.generation) return;
    const auto status = s.checkResult;
    // Set before the callback so that done already sees IsInited() as true. A failed status leaves
    // the flag alone, so an earlier success stays in force.
    if (status == DependencyStatus::Available) s.inited = true;
    if (done) done(status);
    // Tests the flag and not the local status, because done may have called ResetForTests; in that
    // case Ready must stay silent.
    if (s.inited && !s.readyRaised) {
        s.readyRaised = true;
        s.ready.Raise();
    }
}

}  // namespace

namespace Detail {

std::int64_t NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string EventLine(const AnalyticsEvent& e) {
    // An array of small objects, since a JSON object keyed by parameter name could hold a repeated
    // name only once.
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : e.Parameters) {
        std::visit(
            [&](const auto& v) {
                // The visitor passes the value with its own C++ type, so an int parameter of 5
                // becomes {"name": ..., "type": "int", "value": 5} with an unquoted number. A NaN
                // or infinite double is written as null.
                params.push_back({{"name", p.Name}, {"type", ParameterTypeName(p.Val)}, {"value", v}});
            },
            p.Val);
    }
    const nlohmann::json line = {
        {"time", e.TimeMs}, {"source", e.Source}, {"event", e.Name}, {"params", std::move(params)}};
    // Stray bytes in a text must not throw out of an analytics call.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendEventLine(const std::string& line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The newline is part of the same write under the lock, so lines from different threads cannot
    // mix.
    if (s.file.IsOpen()) s.file.Write(line + '\n');
}

}  // namespace Detail

std::string_view ParameterTypeName(const AnalyticsParameter::Value& value) {
    // The indexes follow the order of the alternatives in AnalyticsParameter::Value: string,
    // int64, double. Reordering the variant changes the logged types without a compile error.
    switch (value.index()) {
        case 0: return "text";
        case 1: return "int";
        default: return "num";
    }
}

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "UnavailableOther";
}

void Analytics::Initialize(std::function<void(DependencyStatus)> done) {
    const auto& s = State();
    // Returns without scheduling anything, so done is destroyed without being called.
    if (s.checkNeverAnswers) return;
    const auto generation = s.generation;
    AnswerAfter(s.checkDelayFrames, [generation, done = std::move(done)] { Answer(generation, done); });
}

bool Analytics::IsInited() { return State().inited; }
Reactive::Event<>& Analytics::Ready() { return State().ready; }
// The embedded default: a local project, its key made up.
AnalyticsApp Analytics::DefaultApp() { return AnalyticsApp{"[DEFAULT]", "ramfold-local", "embedded-analytics-key"}; }
void Analytics::SetReportUncaughtExceptionsAsFatal(bool fatal) { State().fatalExceptions = fatal; }
bool Analytics::ReportsUncaughtExceptionsAsFatal() { return State().fatalExceptions; }

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (name.empty()) {
        Log::Error("[Analytics] An event without a name was dropped.");
        return;
    }
    AnalyticsEvent event{Detail::NowUnixMs(), std::string(name), std::move(parameters)};
    // Formatted before the lock is taken, to keep the locked part short, and before the event is
    // moved into the list below.
    const auto line = Detail::EventLine(event);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.IsOpen()) s.file.Write(line + '\n');
    s.events.push_back(std::move(event));
    // Trimmed after the push: the 10001st event pushes out the first. Lines already written to the
    // file are not affected.
    if (s.events.size() > MAX_KEPT_EVENTS) s.events.pop_front();
}

void Analytics::SetLogPath(const std::filesystem::path& path, std::uintmax_t limitBytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first in every case, so an empty path, or a new one that fails to
    // open, leaves no file open and events go to memory only.
    s.file.Close();
    if (path.empty()) return;
    // A line torn by a crash or a full disk would swallow the first line of this run.
    std::string cutError;
    // Has to run before Open, as new lines are appended straight after the file's last byte. An
    // empty result means the cut failed, zero means nothing was torn, and a larger number is the
    // count of bytes removed. Neither outcome stops the file from being opened.
    if (const auto cut = Storage::CutTornLastLine(path, &cutError); !cut) {
        Log::Error("[Analytics] " + cutError + "; a torn last line of the event log stays");
    } else if (*cut > 0) {
        Log::Error("[Analytics] The event log " + path.string() + " ended in a torn line; its " +
                   std::to_string(*cut) + " bytes were cut off.");
    }
    if (!s.file.Open(path, limitBytes)) {
        Log::Error("[Analytics] Cannot open the event log " + path.string() + "; events are kept in memory only.");
    }
}

std::vector<AnalyticsEvent> Analytics::LoggedEvents() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Returns a copy, oldest first, so the caller can read it without the lock while other threads
    // go on logging.
    return {s.events.begin(), s.events.end()};
}

void Analytics::ClearLoggedEvents() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.events.clear();
}

void Analytics::SetDependencyCheckResultForTests(DependencyStatus status) { State().checkResult = status; }
void Analytics::SetDependencyCheckDelayFramesForTests(int frames) { State().checkDelayFrames = frames; }
void Analytics::SetDependencyCheckNeverAnswersForTests(bool never) { State().checkNeverAnswers = never; }

void Analytics::ResetForTests() {
    auto& s = State();
    s.inited = false;
    s.readyRaised = false;
    s.fatalExceptions = false;
    // Counted up and never set back: a check started under generation 0 finds 1 when it answers
    // and is dropped, so it cannot start the SDK for the next test.
    ++s.generation;
    s.checkResult = DependencyStatus::Available;
    s.checkDelayFrames = 1;
    s.checkNeverAnswers = false;
    s.ready.Clear();
    // The lock starts here because only the event list and the file are shared with other threads.
    std::lock_guard lock(s.mutex);
    s.events.clear();
    s.file.Close();
}

}  // namespace Engine::Sdk
