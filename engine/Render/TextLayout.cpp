/*
 * Breaks text into measured lines and searches for the largest font size that fits a box.
 * LayoutText cuts at newlines and hands each paragraph to WrapParagraph, which fills lines word by
 * word and passes a word that is too wide to BreakLongWord. Widths come from the caller's metrics,
 * so the code knows nothing about fonts. BestFitSize is separate and works through a measuring
 * callback.
 */
#include "engine/Render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {
namespace {

// Length of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t CodepointLength(unsigned char lead) {
    // Tested from the highest lead byte down, since each limit also admits the longer sequences.
    if (lead >= 0xF0U) return 4;
    if (lead >= 0xE0U) return 3;
    if (lead >= 0xC0U) return 2;
    return 1;
}

// Full pieces go to out, but the last one is handed back in rest so that following words can join
// its line. With 10 units a character and maxWidth 30, "abcdefgh" pushes "abc" and "def" and
// leaves "gh".
void BreakLongWord(std::string_view word, float maxWidth, const TextMetrics& metrics, std::vector<TextLine>& out,
                   std::string& rest) {
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = start;
        std::size_t fitted = start;
        while (end < word.size()) {
            end = std::min(word.size(), end + CodepointLength(static_cast<unsigned char>(word[end])));
            if (metrics.LineWidth(word.substr(start, end - start)) > maxWidth) break;
            fitted = end;
        }
        // Without this forced step start would never advance and the loop would not end.
        if (fitted == start) {
            // Not even one character fits: it gets a line of its own anyway.
            fitted = std::min(word.size(), start + CodepointLength(static_cast<unsigned char>(word[start])));
        }
        if (fitted == word.size()) {
            rest = std::string(word.substr(start));
            return;
        }
        const auto piece = word.substr(start, fitted - start);
        out.push_back({std::string(piece), metrics.LineWidth(piece)});
        start = fitted;
    }
    rest.clear();
}

void WrapParagraph(std::string_view paragraph, float maxWidth, const TextMetrics& metrics, std::vector<TextLine>& out) {
    std::string line;
    std::size_t pos = 0;
    bool any = false;
    while (pos < paragraph.size()) {
        while (pos < paragraph.size() && paragraph[pos] == ' ') ++pos;
        if (pos >= paragraph.size()) break;
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        const auto word = paragraph.substr(pos, end - pos);
        pos = end;
        any = true;
        // The whole candidate is measured rather than summing word widths, so the space and any
        // kerning count. Runs of spaces collapse to one.
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (metrics.LineWidth(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) out.push_back({line, metrics.LineWidth(line)});
        if (metrics.LineWidth(word) <= maxWidth) {
            line = std::string(word);
        } else {
            BreakLongWord(word, maxWidth, metrics, out, line);
        }
    }
    // A paragraph that is empty or only spaces still yields one empty line, which keeps blank
    // lines in the text.
    if (!line.empty() || !any) out.push_back({line, line.empty() ? 0.0F : metrics.LineWidth(line)});
}

}  // namespace

TextBlock LayoutText(std::string_view text, float maxWidth, bool wrap, const TextMetrics& metrics) {
    TextBlock block;
    if (text.empty() || !metrics.LineWidth) return block;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        const auto paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrap && maxWidth > 0.0F) {
            WrapParagraph(paragraph, maxWidth, metrics, block.Lines);
        } else {
            block.Lines.push_back({std::string(paragraph), metrics.LineWidth(paragraph)});
        }
        // The test comes after the paragraph is added, so text ending in a newline gets a final
        // empty line: "a\n" gives two.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    float width = 0.0F;
    for (const auto& line : block.Lines) width = std::max(width, line.Width);
    const auto count = static_cast<float>(block.Lines.size());
    // The last line adds its own height instead of a skip: three lines with skip 24 and height 20
    // give 68.
    block.Size = {width, (count - 1.0F) * metrics.LineSkip + metrics.LineHeight};
    return block;
}

// The binary search relies on larger sizes never measuring smaller. For 10 to 20 where 13 is the
// largest fit, it tries 20, 14, 11, 12, 13. If nothing fits, the result is minSize rounded up, and
// at least 1.
float BestFitSize(float maxSize, float minSize, const Vector2& box, const std::function<Vector2(float)>& measureAt) {
    int low = static_cast<int>(std::ceil(std::max(1.0F, minSize)));
    int high = static_cast<int>(std::floor(std::max(maxSize, static_cast<float>(low))));
    const auto fits = [&](int size) {
        const auto measured = measureAt(static_cast<float>(size));
        // Half a unit of slack keeps rounding in the measurement from rejecting a size.
        return measured.X <= box.X + 0.5F && measured.Y <= box.Y + 0.5F;
    };
    if (fits(high)) return static_cast<float>(high);
    int best = low;
    --high;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return static_cast<float>(best);
}

}  // namespace Engine::Render
