/*
 * Reads inset and window size texts, and works out the usable rectangle and a default window size.
 * The functions share no state, and a malformed text gives an empty optional, not a partly filled
 * value.
 */
#include "engine/Platform/SafeArea.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Engine::Platform {
namespace {

bool ParseNumber(std::string_view text, float& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const std::string copy(text);
    std::size_t used = 0;
    try {
        // Throws when there is no number or it is out of range.
        out = std::stof(copy, &used);
    } catch (...) {
        return false;
    }
    // stof stops at the first character it cannot use and accepts "inf" and "nan", hence these
    // checks: "12px" uses 2 of 4 characters and is refused.
    return used == copy.size() && std::isfinite(out) && out >= 0.0F;
}

}  // namespace

std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text) {
    std::vector<float> values;
    std::size_t start = 0;
    // The <= lets an empty last piece be seen: "1,2,3," comes round with start at the end of the
    // text and fails there, as does an empty text.
    while (start <= text.size()) {
        auto end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        float v = 0.0F;
        if (!ParseNumber(text.substr(start, end - start), v)) return std::nullopt;
        values.push_back(v);
        start = end + 1;
    }
    if (values.size() != 4) return std::nullopt;
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

Render::Rect ComputeSafeArea(Render::SizeI output, const std::optional<SafeAreaInsets>& insets) {
    const auto w = static_cast<float>(std::max(0, output.Width));
    const auto h = static_cast<float>(std::max(0, output.Height));
    if (!insets) return {0.0F, 0.0F, w, h};
    const float left = std::min(insets->Left, w);
    const float top = std::min(insets->Top, h);
    // Width 1080 with left 50 and right 30 leaves 1000. Insets larger than the output give a size
    // of 0, with the corner held inside the output.
    return {left, top, std::max(0.0F, w - left - insets->Right), std::max(0.0F, h - top - insets->Bottom)};
}

std::optional<Render::SizeI> ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0;
    int h = 0;
    const auto wText = text.substr(0, x);
    const auto hText = text.substr(x + 1);
    const auto a = std::from_chars(wText.data(), wText.data() + wText.size(), w);
    const auto b = std::from_chars(hText.data(), hText.data() + hText.size(), h);
    // from_chars skips no spaces and stops at the first foreign character, so the end pointers
    // must match: "540x960x2" fails because the height stops at its second x.
    if (a.ec != std::errc{} || a.ptr != wText.data() + wText.size() || b.ec != std::errc{} ||
        b.ptr != hText.data() + hText.size() || w <= 0 || h <= 0) {
        return std::nullopt;
    }
    return Render::SizeI{w, h};
}

Render::SizeI DefaultWindowSize(Render::SizeI usable) {
    if (usable.Width <= 0 || usable.Height <= 0) return {540, 960};
    const double maxW = usable.Width * 0.9;
    const double maxH = usable.Height * 0.9;
    double h = maxH;
    double w = h * 9.0 / 16.0;
    // Height leads unless the width would not fit. A usable 1920x1080 gives 546x972; 500x1000
    // would need a width of 506.25 where 450 is allowed, so it becomes 450x800.
    if (w > maxW) {
        w = maxW;
        h = w * 16.0 / 9.0;
    }
    return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

}  // namespace Engine::Platform
