/*
 * Computes the local wall-clock time as a tick count and lets tests replace it with a pinned
 * value. Now() returns the pinned ticks while the flag is set; otherwise it reads the system clock
 * and shifts it by the local zone's offset. The flag and the ticks are two separate atomics, so
 * the order in which they are written matters.
 */
#include "engine/Device/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine::Device {
namespace {
std::atomic<bool> g_pinned{false};
std::atomic<std::int64_t> g_pinnedTicks{0};

// Days from 0001-01-01 to the given civil date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the very end of the computed year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Relative to 1970-01-01, then shifted to year 1.
    const std::int64_t daysSinceUnix = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    // For 1970-01-01 the Unix count is 0 and the result 719162 days, which in ticks equals
    // UNIX_EPOCH_TICKS.
    return daysSinceUnix + 719162;
}
}  // namespace

std::int64_t Clock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
    return seconds * TICKS_PER_SECOND;
}

std::int64_t Clock::Now() {
    if (g_pinned.load()) return g_pinnedTicks.load();
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
        now.time_since_epoch());
    // tm_gmtoff is in seconds east of UTC for this very instant, daylight saving included: at
    // UTC+2 it adds 7200 seconds.
    return UNIX_EPOCH_TICKS + sinceEpoch.count() + static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

void Clock::SetForTests(std::int64_t localTicks) {
    // The ticks go in before the flag, so a Now() on another thread that sees the flag also sees
    // this value.
    g_pinnedTicks.store(localTicks);
    g_pinned.store(true);
}

void Clock::AdvanceForTests(double seconds) {
    // A running clock is first frozen at the present moment, so after this call time stands still.
    if (!g_pinned.load()) SetForTests(Now());
    g_pinnedTicks.fetch_add(static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(TICKS_PER_SECOND))));
}

void Clock::ResetForTests() { g_pinned.store(false); }

}  // namespace Engine::Device
