/*
 * Holds the screen size and safe area in one static state that the getters read and SetScreen
 * replaces as a whole. Both SetScreen overloads end in the same conversion from a top-left to a
 * bottom-left origin.
 */
#include "engine/Device/SafeArea.h"

#include <algorithm>

namespace Engine::Device {
namespace {

struct ScreenState {
    Render::SizeI size{1080, 1920};
    Render::Rect safeArea{0.0F, 0.0F, 1080.0F, 1920.0F};
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

Render::SizeI ScreenSize() { return State().size; }

Render::Rect SafeArea() { return State().safeArea; }

ScreenOrientation Orientation() {
    const auto size = State().size;
    // A square output counts as portrait.
    return size.Width > size.Height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void SetScreen(Render::SizeI output, const Render::Rect& safeAreaFromTop) {
    const auto height = static_cast<float>(std::max(0, output.Height));
    // On an output 1920 high, a safe area with Y 100 and height 1700 ends 120 pixels above the
    // bottom edge, so its new Y is 120.
    const float bottom = std::max(0.0F, height - (safeAreaFromTop.Y + safeAreaFromTop.Height));
    State() = {output, {safeAreaFromTop.X, bottom, safeAreaFromTop.Width, safeAreaFromTop.Height}};
}

void SetScreen(Render::SizeI output, const std::optional<Platform::SafeAreaInsets>& insets) {
    SetScreen(output, Platform::ComputeSafeArea(output, insets));
}

}  // namespace Engine::Device
