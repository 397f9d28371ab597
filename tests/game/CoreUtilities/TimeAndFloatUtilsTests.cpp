/*
 * Checks the float comparison tolerance and the conversions between minutes, seconds, milliseconds
 * and time points. Fractions are dropped toward zero, and results that do not fit are held at the
 * nearest end of the range with one logged error each. The log is captured just where such errors
 * are expected.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Log/Log.h"
#include "game/CoreUtilities/FloatUtils.h"
#include "game/CoreUtilities/TimeUtils.h"

using QuorvexGames::Ramfold::CoreUtilities::FloatUtils;
using QuorvexGames::Ramfold::CoreUtilities::TimeUtils;

namespace {

TEST(FloatUtils, EqualStrictlyWithinOneThousandth) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The order of the operands makes no difference: about 0.0009 apart is equal and about 0.001
    // apart is not, both ways round. Any comparison with NaN is false, so NaN equals nothing.
    const Case cases[] = {{1.0F, 1.0F, true},     {1.0F, 1.0009F, true},  {1.0009F, 1.0F, true},
                          {1.0F, 1.001F, false},  {1.001F, 1.0F, false},  {-80.0F, -80.0F, true},
                          {0.0F, -0.0005F, true}, {std::nanf(""), 1.0F, false}};
    for (const auto& c : cases) EXPECT_EQ(FloatUtils::IsFloatsEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(TimeUtils, ConvertsSecondsAndMinutes) {
    EXPECT_EQ(TimeUtils::ToMilliseconds(1.5F), 1500);
    EXPECT_EQ(TimeUtils::ToMilliseconds(0.0019F), 1);   // truncated, not rounded
    EXPECT_EQ(TimeUtils::ToMilliseconds(-0.0019F), -1);  // toward zero
    EXPECT_EQ(TimeUtils::ToMilliseconds(0.0F), 0);
    EXPECT_EQ(TimeUtils::ToMilliseconds(3), 3000);
    EXPECT_EQ(TimeUtils::ToMilliseconds(-2), -2000);
    EXPECT_EQ(TimeUtils::MinutesToSeconds(2), 120);
}

TEST(TimeUtils, OutOfRangeSaturatesWithAnError) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    Engine::Log::Capture capture;
    // 3,000,000 s would be 3,000,000,000 ms, above the int maximum of 2,147,483,647.
    EXPECT_EQ(TimeUtils::ToMilliseconds(3'000'000), MAX);
    EXPECT_EQ(TimeUtils::ToMilliseconds(-3'000'000), MIN);
    EXPECT_EQ(TimeUtils::ToMilliseconds(1e10F), MAX);
    EXPECT_EQ(TimeUtils::ToMilliseconds(-std::numeric_limits<float>::infinity()), MIN);
    // NaN lies at neither end of the range, so it becomes 0, but it is logged like the other five
    // calls.
    EXPECT_EQ(TimeUtils::ToMilliseconds(std::nanf("")), 0);
    EXPECT_EQ(TimeUtils::MinutesToSeconds(MAX), MAX);
    EXPECT_EQ(capture.Errors().size(), 6U);
    EXPECT_TRUE(capture.Contains("[TimeUtils]"));
}

TEST(TimeUtils, TimestampIsWholeUtcSecondsTruncatedTowardZero) {
    using namespace std::chrono;
    const TimeUtils::DateTime epoch{};
    EXPECT_EQ(TimeUtils::ConvertToTimestamp(epoch + milliseconds(90'999)), 90);
    // -1.5 s gives -1; rounding down would give -2.
    EXPECT_EQ(TimeUtils::ConvertToTimestamp(epoch - milliseconds(1'500)), -1);
    const TimeUtils::DateTime y2024 = sys_days{year{2024} / January / 1};
    EXPECT_EQ(TimeUtils::ConvertToTimestamp(y2024), 1704067200);
}

TEST(TimeUtils, EstimatedTimeIsNowPlusSeconds) {
    using namespace std::chrono;
    const auto before = system_clock::now();
    const auto estimated = TimeUtils::GetEstimatedTime(3600);
    const auto after = system_clock::now();
    // The clock is read before and after the call, so the result is held between two bounds and a
    // slow run can't fail the test.
    EXPECT_GE(estimated, before + hours(1));
    EXPECT_LE(estimated, after + hours(1));

    Engine::Log::Capture capture;
    // The limits here are those of DateTime, not of the 64-bit argument.
    EXPECT_EQ(TimeUtils::GetEstimatedTime(std::numeric_limits<std::int64_t>::max()), TimeUtils::DateTime::max());
    EXPECT_EQ(TimeUtils::GetEstimatedTime(std::numeric_limits<std::int64_t>::min()), TimeUtils::DateTime::min());
    EXPECT_EQ(capture.Errors().size(), 2U);
}

}  // namespace
