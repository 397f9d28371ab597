#pragma once

#include <chrono>
#include <cstdint>

namespace QuorvexGames::Ramfold::CoreUtilities {

// Time conversions. Results that would not fit in an int saturate at the int
// range (logged), so no caller ever sees an overflowed value.
class TimeUtils {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static int MinutesToSeconds(int minutes);
    // Single-precision product, truncated toward zero; NaN gives 0.
    static int ToMilliseconds(float seconds);
    static int ToMilliseconds(int seconds);

    // Now plus the seconds. A time point names one instant, so the device's
    // local time and UTC are the same value here; zones only matter for display.
    static DateTime GetEstimatedTime(std::int64_t seconds);
    // Whole seconds since 1970-01-01 00:00 UTC, truncated toward zero.
    static std::int64_t ConvertToTimestamp(DateTime dateTime);
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
