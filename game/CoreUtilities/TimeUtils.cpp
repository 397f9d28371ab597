/*
 * Converts between time units and offsets the current time, clamping and logging where a result
 * would overflow. The integer conversions multiply in 64 bits and narrow through Saturate. The
 * float conversion tests its own range before the cast, and GetEstimatedTime compares whole
 * seconds before it adds.
 */
#include "game/CoreUtilities/TimeUtils.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/CoreUtilities/Constants.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::CoreUtilities {
namespace {
constexpr int SECONDS_IN_MINUTE = 60;

int Saturate(std::int64_t value, const char* what) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (value < lo || value > hi) {
        DebugManager::WriteError(std::string("[TimeUtils] : ") + what + " out of range, clamped.");
        return value < lo ? lo : hi;
    }
    return static_cast<int>(value);
}
}  // namespace

// 35,791,394 minutes give 2,147,483,640 seconds and still fit; one minute more is clamped to
// 2,147,483,647.
int TimeUtils::MinutesToSeconds(int minutes) {
    return Saturate(static_cast<std::int64_t>(minutes) * SECONDS_IN_MINUTE, "MinutesToSeconds");
}

int TimeUtils::ToMilliseconds(float seconds) {
    const float ms = seconds * static_cast<float>(Constants::Time::MILLISECONDS_IN_SECOND);
    // NaN fails both range comparisons below, so it has to be caught here or it would reach the
    // cast, which is undefined for it.
    if (std::isnan(ms)) {
        DebugManager::WriteError("[TimeUtils] : ToMilliseconds of NaN, 0 used.");
        return 0;
    }
    // 2^31 is exact in float; anything at or beyond it would be UB to convert.
    constexpr float LIMIT = 2147483648.0F;
    // The lower test is strict because -2^31 is itself a valid int, while +2^31 is one too many.
    if (ms >= LIMIT || ms < -LIMIT) {
        DebugManager::WriteError("[TimeUtils] : ToMilliseconds out of range, clamped.");
        return ms > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return static_cast<int>(ms);
}

int TimeUtils::ToMilliseconds(int seconds) {
    return Saturate(static_cast<std::int64_t>(seconds) * Constants::Time::MILLISECONDS_IN_SECOND, "ToMilliseconds");
}

TimeUtils::DateTime TimeUtils::GetEstimatedTime(std::int64_t seconds) {
    using namespace std::chrono;
    const DateTime now = system_clock::now();
    // Keep the sum inside the clock's range (a one-second margin covers the
    // sub-second parts) instead of overflowing it.
    const auto toSeconds = [](DateTime t) { return duration_cast<std::chrono::seconds>(t.time_since_epoch()).count(); };
    const std::int64_t nowSeconds = toSeconds(now);
    // The argument is compared with the room left on each side of now and not added first, so even
    // a value near the 64-bit limits cannot overflow the test.
    if (seconds >= toSeconds(DateTime::max()) - nowSeconds || seconds <= toSeconds(DateTime::min()) - nowSeconds) {
        DebugManager::WriteError("[TimeUtils] : GetEstimatedTime out of range, clamped.");
        return seconds > 0 ? DateTime::max() : DateTime::min();
    }
    return now + duration_cast<system_clock::duration>(std::chrono::seconds(seconds));
}

// A moment 1.5 seconds before 1970 gives -1, not -2.
std::int64_t TimeUtils::ConvertToTimestamp(DateTime dateTime) {
    // duration_cast truncates toward zero, also before 1970.
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
