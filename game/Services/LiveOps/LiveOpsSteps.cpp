/*
 * Sends start-up step events to the analytics SDK and supplies the clock and number format for
 * their durations.
 */
#include "game/Services/LiveOps/LiveOpsSteps.h"

#include <sstream>

#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"

namespace QuorvexGames::Ramfold::Services::LiveOps::LiveOpsSteps {
namespace {
constexpr std::size_t MAX_STEP_NAME_LENGTH = 40;

std::string StepName(std::string_view step) { return std::string(step.substr(0, MAX_STEP_NAME_LENGTH)); }
}  // namespace

void SendStart(std::string_view eventName, std::string_view step) {
    Engine::Sdk::Analytics::LogEvent(eventName, {{"step_name", StepName(step)}});
}

void SendComplete(std::string_view eventName, std::string_view step, double durationSeconds) {
    Engine::Sdk::Analytics::LogEvent(eventName, {{"step_name", StepName(step)}, {"duration_seconds", durationSeconds}});
}

// Default stream precision keeps six significant digits: 12.3456789 gives "12.3457".
std::string FormatSeconds(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// With no current loop both ends of a measurement read 0, so the duration comes out as 0.
double Now() {
    const auto* loop = Engine::Loop::FrameLoop::Current();
    return loop != nullptr ? loop->UnscaledTime() : 0.0;
}

}  // namespace QuorvexGames::Ramfold::Services::LiveOps::LiveOpsSteps
