#pragma once

#include <optional>

#include "engine/Platform/SafeArea.h"
#include "engine/Render/IRenderer.h"

namespace Engine::Device {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The device screen as the UI reads it each frame: its size in output pixels
// and the safe area, x and y measured from the bottom-left corner as a phone
// reports it. Until the app sets it, a full 1080 x 1920 portrait screen.
// Main thread only.
Render::SizeI ScreenSize();
Render::Rect SafeArea();
// Portrait unless wider than tall; a desktop window cannot turn upside down.
ScreenOrientation Orientation();

// From the window: its output size and its SafeArea(), which measures y from the top.
void SetScreen(Render::SizeI output, const Render::Rect& safeAreaFromTop);
// From a (simulated) notch and home bar; none: the whole output is safe.
void SetScreen(Render::SizeI output, const std::optional<Platform::SafeAreaInsets>& insets = std::nullopt);

}  // namespace Engine::Device
