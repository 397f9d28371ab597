#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Render/Sprite.h"

namespace Engine::Render {

// Font metrics a layout needs, at one size; backends with real fonts and the
// recorder's approximation both answer through this, so measuring and drawing agree.
struct TextMetrics {
    std::function<float(std::string_view line)> LineWidth;
    float LineSkip = 0.0F;    // baseline to baseline
    float LineHeight = 0.0F;  // one line's own height
};

struct TextLine {
    std::string Text;
    float Width = 0.0F;
};

struct TextBlock {
    std::vector<TextLine> Lines;
    Vector2 Size;
};

// Breaks at '\n', and with wrap also between words (a word wider than maxWidth
// is broken between characters). maxWidth <= 0 means no limit.
TextBlock LayoutText(std::string_view text, float maxWidth, bool wrap, const TextMetrics& metrics);

// The largest whole size in [minSize, maxSize] whose layout fits the box;
// minSize when none fits.
float BestFitSize(float maxSize, float minSize, const Vector2& box,
                  const std::function<Vector2(float size)>& measureAt);

}  // namespace Engine::Render
