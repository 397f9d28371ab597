/*
 * Covers the text parsers for safe-area insets and window size, and the arithmetic that turns them
 * into a usable rectangle or a default portrait window. The parsers return an empty optional for
 * malformed text rather than a partial result.
 */
#include <gtest/gtest.h>

#include "engine/Platform/SafeArea.h"

using namespace Engine::Platform;

TEST(SafeArea, InsetsParseAndShrinkTheOutput) {
    const auto insets = ParseSafeAreaInsets("0, 88,0,68");
    ASSERT_TRUE(insets.has_value());
    // The second inset moves the top down and the fourth comes off the bottom: 1920 - 88 - 68 =
    // 1764. Without insets the whole output is used.
    const auto area = ComputeSafeArea({1080, 1920}, insets);
    EXPECT_FLOAT_EQ(area.X, 0.0F);
    EXPECT_FLOAT_EQ(area.Y, 88.0F);
    EXPECT_FLOAT_EQ(area.Width, 1080.0F);
    EXPECT_FLOAT_EQ(area.Height, 1920.0F - 88.0F - 68.0F);
    const auto full = ComputeSafeArea({540, 960}, std::nullopt);
    EXPECT_FLOAT_EQ(full.Height, 960.0F);
    // Insets of 80 + 80 exceed the width of 100, and the result stops at 0 instead of going to
    // -60.
    const auto tooBig = ComputeSafeArea({100, 100}, SafeAreaInsets{80, 0, 80, 0});
    EXPECT_FLOAT_EQ(tooBig.Width, 0.0F);
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "1,2,3,-4", "1,,3,4"}) {
        EXPECT_FALSE(ParseSafeAreaInsets(bad).has_value()) << bad;
    }
}

TEST(WindowSize, ParsedAndDefaultPortrait) {
    const auto size = ParseWindowSize("540x960");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->Width, 540);
    EXPECT_EQ(size->Height, 960);
    for (const char* bad : {"540", "x960", "540x", "0x960", "540x960px", "-5x10"}) {
        EXPECT_FALSE(ParseWindowSize(bad).has_value()) << bad;
    }
    struct Case {
        Engine::Render::SizeI desktop, expected;
    };
    // The deciding side takes nine tenths of the desktop and the other follows at 9:16, rounded
    // down: 1080 gives 972 and 546.75 becomes 546; 800 gives 720 and then 1280.
    const Case cases[] = {
        {{1920, 1080}, {546, 972}},   // landscape desktop: height decides
        {{800, 2000}, {720, 1280}},   // narrow desktop: width decides
    };
    for (const auto& c : cases) {
        const auto s = DefaultWindowSize(c.desktop);
        EXPECT_EQ(s.Width, c.expected.Width);
        EXPECT_EQ(s.Height, c.expected.Height);
    }
}
