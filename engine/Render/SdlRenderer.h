#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Render/IRenderer.h"
#include "engine/Render/Image.h"

namespace Engine::Platform {
class Window;
}

namespace Engine::Render {

struct RendererOptions {
    std::filesystem::path ContentDir;   // empty: Settings::ContentDirectory()
    std::filesystem::path FontRegular;  // empty: DejaVu Sans found on the system
    std::filesystem::path FontBold;
    // Bytes each cache may hold; past that the least recently drawn entries go (never
    // those the current frame drew). Pictures at their raster size, rendered text lines,
    // and (software) pictures pre-stretched to the size they keep being drawn at.
    // 0: in proportion to the output (6, 1.5 and 4 frames' worth of RGBA pixels, at
    // least 8, 2 and 4 MiB), since what a screen needs grows with its pixels.
    std::size_t PictureCacheBytes = 0;
    std::size_t TextCacheBytes = 0;
    std::size_t StretchCacheBytes = 0;
    std::size_t TextLayoutLimit = 1536;  // text layouts and fitted sizes kept (small, counted)
    // How a window draws. Software: every frame is drawn in memory exactly as headless runs
    // and their golden images draw it, and SDL's blitter shows it; no GPU driver is started.
    // Gpu: through SDL's accelerated renderer, every cached picture a texture. Default: the
    // RAMFOLD_WINDOW_DRAWING environment variable (gpu or software) decides, else Software.
    enum class WindowDrawing { Default, Software, Gpu };
    WindowDrawing Window = WindowDrawing::Default;
};

// IRenderer over an SDL renderer: a window's (CreateForWindow) or a software
// renderer drawing into memory (CreateSoftware, no display needed). Sprites are
// rasterised from content/art at the size they are drawn (in quarter-octave
// steps, so a sprite drawn at many sizes keeps few copies), texts through
// SDL2_ttf with DejaVu Sans.
class SdlRenderer final : public IRenderer {
public:
    struct CacheStats {
        std::size_t Textures = 0;         // pictures in the cache now
        std::size_t PictureBytes = 0;
        std::uint64_t Rasterisations = 0; // pictures loaded or rasterised so far
        std::size_t TextLines = 0;
        std::size_t TextBytes = 0;
        std::uint64_t TextRenders = 0;
        std::size_t StretchedCopies = 0;  // pictures kept at a drawn size (software)
        std::size_t StretchedBytes = 0;
        std::size_t ScratchBytes = 0;     // software: memory a picture is stretched in for one draw
        std::uint64_t ClearsSkipped = 0;  // frames whose first drawing covered the whole target opaquely
        std::size_t TotalBytes() const { return PictureBytes + TextBytes + StretchedBytes + ScratchBytes; }
    };

    // Null (with an error line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> CreateSoftware(SizeI size, RendererOptions options = {});
    // The renderer must be destroyed before the window.
    static std::unique_ptr<SdlRenderer> CreateForWindow(Platform::Window& window, RendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SizeI OutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void FillRect(const Rect& dest, Color color) override;
    void DrawText(const TextDraw& draw) override;
    Vector2 MeasureText(const std::string& text, float sizePixels, float maxWidth, bool wrap, bool bold) override;
    void PushClip(const Rect& clip) override;
    void PopClip() override;
    // Presents a window's frame (waiting for vsync when the window has it).
    void EndFrame() override;
    // Software and a window drawn in software: the last finished frame; a window drawn on the
    // GPU: only with KeepFramesForScreenshots.
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // The last finished frame's pixels (a GPU window's only with KeepFramesForScreenshots).
    std::optional<Image> ReadPixels() const;
    // A window drawn on the GPU keeps a copy of each frame before presenting (costly; for
    // scripted runs). A window drawn in software has its frame at hand anyway.
    void KeepFramesForScreenshots(bool keep);
    bool VsyncActive() const;
    // A window whose frames are drawn in memory and presented as one picture.
    bool DrawsWindowInSoftware() const;
    bool FontsAvailable() const;
    CacheStats Stats() const;
    // Drops every cached picture and text (after content changed).
    void ClearCaches();

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// DejaVu Sans (regular or bold) on this machine: the usual font folders, then a
// search of them; empty when not found.
std::filesystem::path FindDejaVuFont(bool bold);

}  // namespace Engine::Render
