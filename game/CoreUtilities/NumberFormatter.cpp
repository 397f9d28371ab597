#include "game/CoreUtilities/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace QuorvexGames::Ramfold::CoreUtilities {
namespace {

float DivisorFor(double digits) {
    if (digits >= 13) return 1e12F;
    if (digits >= 10) return 1e9F;
    if (digits >= 7) return 1e6F;
    return 1e3F;
}

// Pattern "0.#" for a positive float: 7 significant digits first (the
// precision a float is printed with), then one decimal rounded half away
// from zero, the decimal dropped when it is 0.
std::string FormatOneDecimal(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, 6);
    if (result.ec != std::errc()) return "0";
    // buffer holds d.dddddde±XX
    std::int64_t mantissa = 0;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
    }
    // to_chars does not terminate the text: read the exponent within its bounds.
    const char* exponentText = p + 1;
    if (exponentText != result.ptr && *exponentText == '+') ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, result.ptr, exponent);
    // value = mantissa * 10^(exponent - 6); tenths = mantissa * 10^(exponent - 5).
    int shift = exponent - 5;
    std::int64_t tenths = mantissa;
    for (; shift > 0; --shift) tenths *= 10;
    if (shift < 0) {
        std::int64_t divisor = 1;
        for (; shift < 0; ++shift) divisor *= 10;
        tenths = (mantissa + divisor / 2) / divisor;
    }
    std::string text = std::to_string(tenths / 10);
    if (const auto decimal = tenths % 10; decimal != 0) {
        text += '.';
        text += static_cast<char>('0' + decimal);
    }
    return text;
}

}  // namespace

std::string NumberFormatter::FormatNumber(std::int64_t number) {
    // log10 is only taken for positive counts: 0 and negatives are written in
    // full, as the formula's -inf / NaN paths would (and casting those is UB).
    if (number <= 0) return std::to_string(number);

    const double digits = std::floor(std::log10(static_cast<double>(number)) + 1);
    if (digits < 5) {
        std::string text = std::to_string(number);
        if (digits >= 4) text.insert(1, ",");
        return text;
    }
    const float quotient = static_cast<float>(number) / DivisorFor(digits);
    return FormatOneDecimal(quotient) + GetPrefix(digits);
}

std::string NumberFormatter::FormatNumber(int number) { return FormatNumber(static_cast<std::int64_t>(number)); }

std::string NumberFormatter::GetPrefix(double digitCount) {
    if (digitCount >= 13) return "T";
    if (digitCount >= 10) return "B";
    if (digitCount >= 7) return "M";
    if (digitCount >= 5) return "K";
    return "";
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
