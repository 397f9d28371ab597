#pragma once

#include <cstdint>

namespace QuorvexGames::Ramfold::Services::Timer {

// What the device calendar can hold (years 1 to 9999). Saved times beyond it come from a damaged
// or edited record; within it, differences of times and sums with durations cannot overflow.
// The last tick of 9999-12-31.
inline constexpr std::int64_t LAST_CLOCK_TICKS = 3'155'378'975'999'999'999;
// The whole calendar in seconds: no saved countdown or cooldown is longer.
inline constexpr std::int64_t CLOCK_SPAN_SECONDS = 315'537'897'599;

}  // namespace QuorvexGames::Ramfold::Services::Timer
