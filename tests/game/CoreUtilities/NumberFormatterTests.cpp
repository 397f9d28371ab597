/*
 * Checks how counts are shortened for display and how a value is put into a text template. Numbers
 * from 0 to 9,999 are written out with a comma where needed, larger ones are scaled and get a
 * suffix chosen by digit count, and negatives stay unshortened. A parameterised table holds the
 * number cases; separate tests cover the int overload, the suffix choice and the placeholder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "game/CoreUtilities/NumberFormatter.h"
#include "game/CoreUtilities/TextFormat.h"

using QuorvexGames::Ramfold::CoreUtilities::NumberFormatter;

namespace {
struct FormatCase {
    std::int64_t number;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints as "12345 -> 12.3K"
// instead of raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.number << " -> " << c.expected; }

class NumberFormatterTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatterTable, WritesShortCounterText) {
    EXPECT_EQ(NumberFormatter::FormatNumber(GetParam().number), GetParam().expected) << GetParam().number;
}

// 12345 / 1000 = 12.345 is shown with one decimal as 12.3K, while a whole quotient drops the
// decimal, as in 10K. T is the last suffix, so the largest value keeps seven digits in front of
// it.
INSTANTIATE_TEST_SUITE_P(
    Counts, NumberFormatterTable,
    ::testing::Values(FormatCase{0, "0"}, FormatCase{7, "7"}, FormatCase{950, "950"}, FormatCase{1000, "1,000"},
                      FormatCase{1234, "1,234"}, FormatCase{9999, "9,999"}, FormatCase{10000, "10K"},
                      FormatCase{12345, "12.3K"},
                      // 12.25 is exact in float: the tie rounds away from zero.
                      FormatCase{12250, "12.3K"}, FormatCase{100000, "100K"},
                      // The suffix follows the digits of n, not of the rounded quotient.
                      FormatCase{999999, "1000K"}, FormatCase{1000000, "1M"}, FormatCase{1500000, "1.5M"},
                      FormatCase{1234567890, "1.2B"}, FormatCase{10000000000000, "10T"},
                      FormatCase{std::numeric_limits<std::int64_t>::max(), "9223372T"},
                      // Negatives are written in full, without comma or suffix.
                      FormatCase{-5, "-5"}, FormatCase{-1234, "-1234"}, FormatCase{-12345678, "-12345678"},
                      FormatCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}));

TEST(NumberFormatter, IntOverloadMatchesLong) {
    for (const int n : {0, -42, 1234, 12345, 999999, 2147483647}) {
        EXPECT_EQ(NumberFormatter::FormatNumber(n), NumberFormatter::FormatNumber(static_cast<std::int64_t>(n)));
    }
}

TEST(NumberFormatter, PrefixByDigitCount) {
    // Both ends of the ranges are covered: 5 to 6 digits give K, 7 to 9 M, 10 to 12 B, and 13 or
    // more T. NaN gets no suffix.
    const std::pair<double, const char*> cases[] = {{4, ""},   {5, "K"},  {6, "K"},  {7, "M"}, {9, "M"},
                                                    {10, "B"}, {12, "B"}, {13, "T"}, {19, "T"}};
    for (const auto& [digits, prefix] : cases) EXPECT_EQ(NumberFormatter::GetPrefix(digits), prefix) << digits;
    EXPECT_EQ(NumberFormatter::GetPrefix(std::numeric_limits<double>::quiet_NaN()), "");
}
}  // namespace

TEST(FormatPlaceholder, ReplacesEveryPlaceholderAndLeavesTheRest) {
    using QuorvexGames::Ramfold::CoreUtilities::FormatPlaceholder;
    EXPECT_EQ(FormatPlaceholder("+{0}", "4"), "+4");
    EXPECT_EQ(FormatPlaceholder("{0} of {0}", "12"), "12 of 12");
    EXPECT_EQ(FormatPlaceholder("no placeholder", "7"), "no placeholder");
    EXPECT_EQ(FormatPlaceholder("{0", "7"), "{0");
    EXPECT_EQ(FormatPlaceholder("{0}", "{0}"), "{0}");  // a value is never read as a format
}
