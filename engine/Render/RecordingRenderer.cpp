/*
 * Stands in for a drawing renderer by counting calls and, unless switched off, storing each with
 * its clip and a visibility flag. Calls gather in the current frame's list and counts between
 * BeginFrame and EndFrame; EndFrame moves them to the last-frame slots that tests can read. The
 * clip stack holds rectangles already intersected with those below, so its top alone decides what
 * is visible.
 */
#include "engine/Render/RecordingRenderer.h"

#include "engine/Log/Log.h"
#include "engine/Render/RenderGeometry.h"

namespace Engine::Render {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }

}  // namespace

RecordingRenderer::RecordingRenderer(SizeI output) : _output(output) {}

TextMetrics RecordingRenderer::ApproximateMetrics(float sizePixels, bool bold) {
    // DejaVu Sans averages a little over half an em per letter; spaces are narrower.
    const float advance = sizePixels * (bold ? 0.62F : 0.56F);
    const float space = sizePixels * 0.32F;
    TextMetrics metrics;
    metrics.LineWidth = [advance, space](std::string_view line) {
        float width = 0.0F;
        for (const char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            // A UTF-8 character is counted at its first byte, so a two-byte letter still adds one
            // advance. At size 100 in the regular face "a b" measures 56 + 32 + 56 = 144.
            if (IsContinuation(c)) continue;
            width += c == ' ' ? space : advance;
        }
        return width;
    };
    metrics.LineSkip = sizePixels * 1.17F;
    metrics.LineHeight = sizePixels * 1.17F;
    return metrics;
}

Rect RecordingRenderer::CurrentClip() const {
    if (_clips.empty()) return {0.0F, 0.0F, static_cast<float>(_output.Width), static_cast<float>(_output.Height)};
    return _clips.back();
}

void RecordingRenderer::BeginFrame(Color clear) {
    if (_inFrame) Log::Error("[RecordingRenderer] : BeginFrame called twice without EndFrame; the open frame is dropped.");
    _inFrame = true;
    _clear = clear;
    _calls.clear();
    _frameCounts = {};
    if (!_clips.empty()) {
        Log::Error("[RecordingRenderer] : A frame began with clips still pushed; they are dropped.");
        _clips.clear();
    }
}

// The pointer goes into _calls and is valid until the next call is recorded, since the vector may
// move its elements as it grows.
RecordingRenderer::Call* RecordingRenderer::Record(CallKind kind, const Rect& area) {
    if (!_recordCalls) return nullptr;
    // Built in place: a call carries a sprite and a text draw, too big to copy per call.
    Call& call = _calls.emplace_back();
    call.Kind = kind;
    call.Area = area;
    call.Clip = CurrentClip();
    // A pop has no area of its own and would count as hidden, so it keeps the default Visible =
    // true.
    if (kind != CallKind::PopClip) call.Visible = !IsEmpty(Intersect(area, call.Clip));
    return &call;
}

void RecordingRenderer::DrawSprite(const SpriteDraw& draw) {
    ++_total.Sprites;
    ++_frameCounts.Sprites;
    if (Call* call = Record(CallKind::Sprite, draw.Dest)) {
        call->Sprite = draw;
        // A sprite without a picture shows nothing even when its box lies inside the clip.
        if (!draw.Picture) call->Visible = false;
    }
}

void RecordingRenderer::FillRect(const Rect& dest, Color color) {
    ++_total.Rects;
    ++_frameCounts.Rects;
    if (Call* call = Record(CallKind::Rect, dest)) call->Fill = color;
}

void RecordingRenderer::DrawText(const TextDraw& draw) {
    ++_total.Texts;
    ++_frameCounts.Texts;
    if (Call* call = Record(CallKind::Text, draw.Box)) {
        call->Text = draw;
        if (draw.Text.empty()) call->Visible = false;
    }
}

Vector2 RecordingRenderer::MeasureText(const std::string& text, float sizePixels, float maxWidth, bool wrap, bool bold) {
    return LayoutText(text, maxWidth, wrap, ApproximateMetrics(sizePixels, bold)).Size;
}

void RecordingRenderer::PushClip(const Rect& clip) {
    ++_total.Clips;
    ++_frameCounts.Clips;
    Record(CallKind::PushClip, clip);
    // Recorded before the push, so the call's Clip is the outer clip, not the new one.
    _clips.push_back(Intersect(CurrentClip(), clip));
}

void RecordingRenderer::PopClip() {
    if (_clips.empty()) {
        Log::Error("[RecordingRenderer] : PopClip without a matching PushClip is ignored.");
        return;
    }
    // Popped before recording, so the call's Clip is the one in force again afterwards.
    _clips.pop_back();
    Record(CallKind::PopClip, {});
}

void RecordingRenderer::EndFrame() {
    if (!_inFrame) Log::Error("[RecordingRenderer] : EndFrame without BeginFrame.");
    if (!_clips.empty()) {
        Log::Error("[RecordingRenderer] : A frame ended with " + std::to_string(_clips.size()) +
                   " clip(s) still pushed; they are dropped.");
        _clips.clear();
    }
    _inFrame = false;
    ++_total.Frames;
    _frameCounts.Frames = 1;
    _lastFrameCounts = _frameCounts;
    // Swapping hands over the list without copying and keeps both vectors' capacity for later
    // frames.
    _lastCalls.swap(_calls);
    _calls.clear();
    _frameCounts = {};
}

bool RecordingRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("[RecordingRenderer] : Cannot save a screenshot to " + file.string() + ": this renderer draws no pixels.");
    return false;
}

// The output size and the choice to record calls survive a reset.
void RecordingRenderer::Reset() {
    _total = {};
    _frameCounts = {};
    _lastFrameCounts = {};
    _calls.clear();
    _lastCalls.clear();
    _clips.clear();
    _clear = {};
    _inFrame = false;
}

}  // namespace Engine::Render
