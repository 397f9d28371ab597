#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Render/IRenderer.h"
#include "engine/Render/TextLayout.h"

namespace Engine::Render {

// Draws nothing: counts and records calls, for benchmarks of per-frame work and
// for tests that assert on what a screen drew. Text is measured without fonts
// (fixed advances per character), so layouts are stable on any machine.
class RecordingRenderer final : public IRenderer {
public:
    enum class CallKind { Sprite, Rect, Text, PushClip, PopClip };

    struct Call {
        CallKind Kind = CallKind::Rect;
        SpriteDraw Sprite;  // Kind == Sprite
        TextDraw Text;      // Kind == Text
        Rect Area;          // the sprite's or text's box, the rect filled, or the clip pushed
        Color Fill;         // Kind == Rect
        Rect Clip;          // clip in force when the call was made (the output when none)
        bool Visible = true;  // false when the clip or a zero size hides the whole call
    };

    struct Counts {
        std::uint64_t Frames = 0;
        std::uint64_t Sprites = 0;
        std::uint64_t Rects = 0;
        std::uint64_t Texts = 0;
        std::uint64_t Clips = 0;  // pushes
    };

    explicit RecordingRenderer(SizeI output = {1080, 1920});

    SizeI OutputSize() const override { return _output; }
    void SetOutputSize(SizeI output) { _output = output; }

    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void FillRect(const Rect& dest, Color color) override;
    void DrawText(const TextDraw& draw) override;
    Vector2 MeasureText(const std::string& text, float sizePixels, float maxWidth, bool wrap, bool bold) override;
    void PushClip(const Rect& clip) override;
    void PopClip() override;
    void EndFrame() override;
    // Nothing is rasterised: always false with an error line.
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // Every call since construction (or Reset).
    const Counts& Total() const { return _total; }
    // Calls of the frame being drawn / of the last frame that ended.
    const Counts& CurrentFrameCounts() const { return _frameCounts; }
    const Counts& LastFrameCounts() const { return _lastFrameCounts; }
    const std::vector<Call>& CurrentFrame() const { return _calls; }
    const std::vector<Call>& LastFrame() const { return _lastCalls; }
    Color LastClearColor() const { return _clear; }
    // Clips pushed and not yet popped, as intersected (bottom first).
    const std::vector<Rect>& ClipStack() const { return _clips; }
    Rect CurrentClip() const;
    // Keep call lists (true) or only count (false, for benchmarks of big frames).
    void SetRecordCalls(bool record) { _recordCalls = record; }
    void Reset();

    // The metrics MeasureText uses; DrawText lays out with the same ones.
    static TextMetrics ApproximateMetrics(float sizePixels, bool bold);

private:
    // The call appended for the frame (null when only counting), with its clip and visibility.
    Call* Record(CallKind kind, const Rect& area);

    SizeI _output;
    Counts _total;
    Counts _frameCounts;
    Counts _lastFrameCounts;
    std::vector<Call> _calls;
    std::vector<Call> _lastCalls;
    std::vector<Rect> _clips;
    Color _clear;
    bool _recordCalls = true;
    bool _inFrame = false;
};

}  // namespace Engine::Render
