#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Device/Clock.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// A date and time without time zone, as ticks: 100-nanosecond intervals since
// 0001-01-01 00:00. The default value is that midnight.
struct DateTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // 9999-12-31 23:59:59.9999999, the last instant the text form can hold.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    std::int64_t Ticks = 0;

    auto operator<=>(const DateTime&) const = default;

    bool IsDefault() const { return Ticks == 0; }

    // ISO 8601 "yyyy-MM-ddTHH:mm:ss", with ".fffffff" (trailing zeros dropped) only when non-zero.
    // Ticks outside the calendar's range are written clamped to it.
    std::string ToIsoText() const;
    // The form above (1 to 7 fraction digits); anything else, a zone included, is none.
    static std::optional<DateTime> ParseIsoText(std::string_view text);

    // The same instant on the system clock, the ticks read as UTC.
    std::chrono::system_clock::time_point ToTimePoint() const {
        const std::chrono::nanoseconds sinceEpoch((Ticks - Engine::Device::Clock::UNIX_EPOCH_TICKS) * 100);
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
    }
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
