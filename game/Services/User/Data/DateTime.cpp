/*
 * Converts tick counts to and from ISO text by splitting them into a day number and a time within
 * the day. The chrono calendar turns days into dates, and EPOCH_DAYS shifts between its 1970-based
 * days and the 0001-based ones used here. Text written by ToIsoText parses back to the same ticks,
 * clamped values aside.
 */
#include "game/Services/User/Data/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace QuorvexGames::Ramfold::Services::User::Data {

namespace {
using namespace std::chrono;

// 86,400 seconds of 10,000,000 ticks.
constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
const std::int64_t EPOCH_DAYS = -sys_days(year{1} / January / 1).time_since_epoch().count();

// Reads exactly count ASCII digits, without sign or spaces. On a wrong character out holds the
// part read so far, so it counts only when the result is true.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

std::string DateTime::ToIsoText() const {
    // Clamping keeps the year within four digits and the remainders below non-negative.
    const std::int64_t ticks = std::clamp<std::int64_t>(Ticks, 0, MAX_TICKS);
    const std::int64_t dayNumber = ticks / TICKS_PER_DAY;
    std::int64_t rest = ticks % TICKS_PER_DAY;
    // Ticks of 864,000,000,000 give day number 1, which is 0001-01-02.
    const year_month_day date{sys_days{days{dayNumber - EPOCH_DAYS}}};
    const int hour = static_cast<int>(rest / (3600 * TICKS_PER_SECOND));
    rest %= 3600 * TICKS_PER_SECOND;
    const int minute = static_cast<int>(rest / (60 * TICKS_PER_SECOND));
    rest %= 60 * TICKS_PER_SECOND;
    const int second = static_cast<int>(rest / TICKS_PER_SECOND);
    const int fraction = static_cast<int>(rest % TICKS_PER_SECOND);

    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour, minute, second);
    std::string text = buffer;
    if (fraction != 0) {
        // A fraction of 5,000,000 becomes ".5000000" and then ".5". The fraction is non-zero here,
        // so the trimming stops at a digit before it reaches the point.
        std::snprintf(buffer, sizeof buffer, ".%07d", fraction);
        std::string digits = buffer;
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIsoText(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() < 19 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (text.size() > 19) {
        const std::size_t count = text.size() - 20;
        if (text[19] != '.' || count < 1 || count > 7) return std::nullopt;
        int digits = 0;
        if (!Digits(text, 20, count, digits)) return std::nullopt;
        fraction = digits;
        // Scales a short fraction to ticks: ".5" reads as 5 and six more steps make it 5,000,000.
        for (std::size_t i = count; i < 7; ++i) fraction *= 10;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The calendar check refuses dates such as 30 February. Year 0 needs its own test because
    // chrono accepts it, though it lies before tick zero.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count() + EPOCH_DAYS;
    return DateTime{dayNumber * TICKS_PER_DAY + ((h * 60LL + mi) * 60 + s) * TICKS_PER_SECOND + fraction};
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
