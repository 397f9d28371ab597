#pragma once

#include <string>
#include <string_view>

namespace QuorvexGames::Ramfold::Services::LiveOps::LiveOpsSteps {

// Start-up step events go straight to the analytics SDK, not through the game's analytics.
inline constexpr const char* SERVICE_STEP_START = "liveops_step_start";
inline constexpr const char* SERVICE_STEP_COMPLETE = "liveops_step_complete";
inline constexpr const char* CLIENT_STEP_START = "kinoa_step_start";
inline constexpr const char* CLIENT_STEP_COMPLETE = "kinoa_step_completed";

void SendStart(std::string_view eventName, std::string_view step);
void SendComplete(std::string_view eventName, std::string_view step, double durationSeconds);

// Seconds as log lines show them ("0.25").
std::string FormatSeconds(double seconds);
// Unscaled seconds of the current frame loop; durations of the start-up steps.
double Now();

}  // namespace QuorvexGames::Ramfold::Services::LiveOps::LiveOpsSteps
