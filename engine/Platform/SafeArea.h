#pragma once

#include <optional>
#include <string_view>

#include "engine/Render/IRenderer.h"

namespace Engine::Platform {

// Insets in output pixels from each edge, as a phone's notch and home bar take them.
struct SafeAreaInsets {
    float Left = 0.0F;
    float Top = 0.0F;
    float Right = 0.0F;
    float Bottom = 0.0F;
};

// "L,T,R,B" in output pixels (as a --safe-area flag gives it); empty when malformed.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);

// The output minus the insets (none: the full output), never negative in size.
Render::Rect ComputeSafeArea(Render::SizeI output, const std::optional<SafeAreaInsets>& insets);

// "WxH" (e.g. 540x960); empty when malformed or not positive.
std::optional<Render::SizeI> ParseWindowSize(std::string_view text);

// The largest 9:16 window within 90 % of the desktop's usable area.
Render::SizeI DefaultWindowSize(Render::SizeI usableDesktop);

}  // namespace Engine::Platform
