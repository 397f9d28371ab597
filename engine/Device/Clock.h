#pragma once

#include <cstdint>

namespace Engine::Device {

// The device's local wall-clock time as ticks: 100-nanosecond intervals since
// 0001-01-01 00:00 of the device's local calendar. Tests can pin and move it.
class Clock {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // 1970-01-01 00:00 in ticks.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static std::int64_t Now();

    // Local midnight that starts the day holding `ticks`.
    static constexpr std::int64_t DatePart(std::int64_t ticks) {
        const std::int64_t rem = ticks % TICKS_PER_DAY;
        return ticks - (rem < 0 ? rem + TICKS_PER_DAY : rem);
    }
    // Ticks of a local calendar date and time (proleptic Gregorian).
    static std::int64_t FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Pins Now() to `localTicks`; it then moves only through AdvanceForTests.
    static void SetForTests(std::int64_t localTicks);
    // Moves the pinned time; a negative value turns the clock back.
    static void AdvanceForTests(double seconds);
    // Back to the device's real clock.
    static void ResetForTests();
};

// Pins the clock for a scope and restores the real clock afterwards.
class ScopedClockForTests {
public:
    explicit ScopedClockForTests(std::int64_t localTicks) { Clock::SetForTests(localTicks); }
    ~ScopedClockForTests() { Clock::ResetForTests(); }
    ScopedClockForTests(const ScopedClockForTests&) = delete;
    ScopedClockForTests& operator=(const ScopedClockForTests&) = delete;
};

}  // namespace Engine::Device
