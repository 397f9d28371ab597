#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Reactive/Event.h"

namespace Engine::Sdk {

// Outcome of the analytics SDK's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// One named, typed event parameter.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    AnalyticsParameter(std::string name, std::string value) : Name(std::move(name)), Val(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : Name(std::move(name)), Val(std::string(value)) {}
    AnalyticsParameter(std::string name, std::int64_t value) : Name(std::move(name)), Val(value) {}
    AnalyticsParameter(std::string name, int value) : Name(std::move(name)), Val(std::int64_t{value}) {}
    AnalyticsParameter(std::string name, double value) : Name(std::move(name)), Val(value) {}

    std::string Name;
    Value Val;
};

// Type of a parameter as the event log writes it: "text", "int" or "num".
std::string_view ParameterTypeName(const AnalyticsParameter::Value& value);

struct AnalyticsEvent {
    std::int64_t TimeMs;  // Unix time
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
    std::string Source = "firebase";  // which SDK sent it: "firebase" or "appsflyer"
};

// The SDK's application object, kept by its start-up hook.
struct AnalyticsApp {
    std::string Name;
    std::string ProjectId;
    std::string ApiKey;
    // Logged at start-up: never the key.
    std::string ToString() const { return "AnalyticsApp(" + Name + ", project " + ProjectId + ")"; }
};

// Stand-in for the mobile analytics SDK: process-wide, like the vendor's.
// Events go to an in-memory list and, once SetLogPath names a file, one JSON
// line each, shared with the attribution SDK:
//   {"time": <unix ms>, "source": "firebase", "event": name,
//    "params": [{"name": key, "type": "text"|"int"|"num", "value": v}, ...]}
// Parameters stay in their sending order, repeated keys included.
// LogEvent is thread-safe; the rest is main-thread only.
class Analytics {
public:
    // The SDK's predefined level-up event.
    static constexpr const char* EVENT_LEVEL_UP = "level_up";

    // Events kept in memory; the oldest go first.
    static constexpr std::size_t MAX_KEPT_EVENTS = 10000;

    Analytics() = delete;

    // The dependency check. Answers on the next frame of the current frame
    // loop (at once without one). On success IsInited turns true and Ready is
    // raised, once per process.
    static void Initialize(std::function<void(DependencyStatus)> done = {});
    static bool IsInited();
    static Reactive::Event<>& Ready();
    static AnalyticsApp DefaultApp();
    static void SetReportUncaughtExceptionsAsFatal(bool fatal);
    static bool ReportsUncaughtExceptionsAsFatal();

    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});

    // The event file is rotated at this size; the part before is kept as "<file>.1".
    static constexpr std::uintmax_t LOG_LIMIT_BYTES = 8U * 1024U * 1024U;

    // Empty path: memory only. An unopenable file is logged; events stay in memory.
    static void SetLogPath(const std::filesystem::path& path, std::uintmax_t limitBytes = LOG_LIMIT_BYTES);

    static std::vector<AnalyticsEvent> LoggedEvents();
    static void ClearLoggedEvents();

    // Test hooks.
    static void SetDependencyCheckResultForTests(DependencyStatus status);
    // The check answers this many frames later (1 by default).
    static void SetDependencyCheckDelayFramesForTests(int frames);
    // The check never answers.
    static void SetDependencyCheckNeverAnswersForTests(bool never);
    // Forgets init state, events, the log file, handlers and the check result.
    static void ResetForTests();
};

namespace Detail {
// One line for the shared event log.
std::string EventLine(const AnalyticsEvent& event);
// Appends a line to the shared event log, when one is open. Thread-safe.
void AppendEventLine(const std::string& line);
std::int64_t NowUnixMs();
}  // namespace Detail

}  // namespace Engine::Sdk
