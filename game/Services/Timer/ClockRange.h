#pragma once

#include <cstdint>

#include "game/Services/User/Data/DateTime.h"

namespace QuorvexGames::Ramfold::Services::Timer {

// What the device calendar can hold (years 1 to 9999). Saved times beyond it come from a damaged
// or edited record; within it, differences of times and sums with durations cannot overflow.
inline constexpr std::int64_t LAST_CLOCK_TICKS = User::Data::DateTime::MAX_TICKS;
// The whole calendar in seconds: no saved countdown or cooldown is longer.
inline constexpr std::int64_t CLOCK_SPAN_SECONDS = LAST_CLOCK_TICKS / User::Data::DateTime::TICKS_PER_SECOND;

}  // namespace QuorvexGames::Ramfold::Services::Timer
