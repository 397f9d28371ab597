/*
 * Checks how screen size and safe area, given as insets, as a rectangle or not at all, turn into
 * the reported area and orientation.
 */
#include <gtest/gtest.h>

#include "engine/Device/SafeArea.h"

namespace {

using Engine::Device::ScreenOrientation;

// The window measures y from the top; the device query from the bottom, as phones do.
TEST(DeviceSafeArea, IsMeasuredFromTheBottomLeft) {
    // Width is 1080 - 10 - 20 = 1050, height is 1920 - 88 - 68 = 1764, and Y is the bottom inset,
    // 68.
    Engine::Device::SetScreen({1080, 1920}, Engine::Platform::SafeAreaInsets{10, 88, 20, 68});
    const auto fromInsets = Engine::Device::SafeArea();
    EXPECT_FLOAT_EQ(fromInsets.X, 10.0F);
    EXPECT_FLOAT_EQ(fromInsets.Y, 68.0F);
    EXPECT_FLOAT_EQ(fromInsets.Width, 1050.0F);
    EXPECT_FLOAT_EQ(fromInsets.Height, 1764.0F);

    Engine::Device::SetScreen({1920, 1080}, Engine::Render::Rect{0.0F, 30.0F, 1920.0F, 1000.0F});
    // The rectangle ends at 30 + 1000 = 1030 from the top, leaving 1080 - 1030 = 50 below it.
    EXPECT_FLOAT_EQ(Engine::Device::SafeArea().Y, 50.0F);
    EXPECT_EQ(Engine::Device::ScreenSize().Width, 1920);
    EXPECT_EQ(Engine::Device::Orientation(), ScreenOrientation::LandscapeLeft);

    // Without a safe area the whole screen counts, and the earlier rectangle must not linger.
    Engine::Device::SetScreen({1080, 1920});
    EXPECT_FLOAT_EQ(Engine::Device::SafeArea().Height, 1920.0F);
    EXPECT_EQ(Engine::Device::Orientation(), ScreenOrientation::Portrait);
}

}  // namespace
