/*
 * Draws sprites, rectangles and text with SDL, either into an RGBA surface in memory or through an
 * SDL renderer's textures. A sprite goes from its id to a file, to a raster near the drawn size,
 * then to pieces that are blitted, stretched or turned; text goes through a fitted size, a layout
 * and one cached picture per line. BeginFrame advances a frame number that stamps cache entries in
 * use, and EndFrame presents the frame and then trims the caches, so what a frame drew stays alive
 * until it is shown. Drawing belongs between those two calls, and a renderer on a surface must go
 * before that surface.
 */
#include "engine/Render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <span>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Platform/Window.h"
#include "engine/Render/ArtFiles.h"
#include "engine/Render/RecordingRenderer.h"
#include "engine/Render/RenderGeometry.h"
#include "engine/Render/SoftwareRaster.h"
#include "engine/Render/TextLayout.h"
#include "engine/Settings/ContentDirectory.h"

// In this file: helpers (snapping, clipping, the limits of SDL's software triangles); Impl with
// its caches (pictures, stretched copies, text lines) bounded by bytes; drawing into the software
// target through Raster, and through SDL (textures, geometry) for windows; text; the public calls.
namespace Engine::Render {
namespace {

// Limits the longer side of a vector picture's raster, in pixels, however large it is drawn.
constexpr int MAX_RASTER_SIDE = 4096;
// Neighbouring raster sizes differ by a factor of 2^(1/4), about 1.19, so a slowly growing sprite
// reuses one raster for many sizes and is sampled from one at most about a fifth too large.
constexpr float STEPS_PER_OCTAVE = 4.0F;

// Rounds to nearest, so 0.5 becomes 128. A small positive value can still become 0 (0.001 * 255 =
// 0.26), which is why opacity and emptiness are tested again on the byte in some places.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); }

std::string SdlError() {
    const char* e = SDL_GetError();
    return e != nullptr && *e != '\0' ? e : "no reason given";
}

// Raster scale rounded up to the next quarter octave.
float BucketScale(float scale) {
    // Written as a negated comparison so that NaN is caught along with zero and negative scales;
    // the logarithm below needs a positive finite number.
    if (!(scale > 0.0F) || !std::isfinite(scale)) return 1.0F;
    // A scale of 1.1 gives log2 * 4 = 0.55, rounded up to 1, so 2^0.25 = 1.189. The small
    // subtraction keeps a scale lying exactly on a step, such as 1 or 2, from being lifted to the
    // next one by rounding noise.
    return std::exp2(std::ceil(std::log2(scale) * STEPS_PER_OCTAVE - 1e-3F) / STEPS_PER_OCTAVE);
}

// Whole pixels from the rounded edges, so neighbours share their edge exactly.
SDL_Rect Snap(const Rect& r, bool atLeastOne) {
    // A box at 0.4 with width 10.3 ends at 10.7 and becomes 0 to 11; its neighbour starting at
    // 10.7 also starts at 11. Rounding the width by itself would give 10 and leave a gap of one
    // pixel.
    const long left = std::lround(r.X);
    const long top = std::lround(r.Y);
    long right = std::lround(r.X + r.Width);
    long bottom = std::lround(r.Y + r.Height);
    // Used for source rectangles, where a strip thinner than a pixel must still have something to
    // sample. Destinations pass false and may come out with no width, which the drawing code
    // skips.
    if (atLeastOne) {
        right = std::max(right, left + 1);
        bottom = std::max(bottom, top + 1);
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

// Part of piece that falls into keep, with the source cut by the same fraction.
bool Trim(SpritePiece& piece, const Rect& keep) {
    const Rect d = Intersect(piece.Dest, keep);
    // Tested before the divisions below, which need a Dest with area. On false the piece is left
    // as it was and the caller drops it.
    if (IsEmpty(d) || IsEmpty(piece.Dest)) return false;
    // Source pixels per output pixel: a source 50 wide drawn 100 wide gives 0.5, so keeping the
    // first 30 output pixels keeps 15 source pixels.
    const float kx = piece.Source.Width / piece.Dest.Width;
    const float ky = piece.Source.Height / piece.Dest.Height;
    piece.Source = {piece.Source.X + (d.X - piece.Dest.X) * kx, piece.Source.Y + (d.Y - piece.Dest.Y) * ky,
                    d.Width * kx, d.Height * ky};
    piece.Dest = d;
    return true;
}

// Probed directly and in this order by FindDejaVuFont, before it falls back to the slower walk
// through whole font trees.
const std::array<const char*, 6> FONT_FOLDERS{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                               "/usr/share/fonts/TTF", "/usr/share/fonts/truetype",
                                               "/usr/local/share/fonts", "/usr/share/fonts"};


// Corners of a triangle cut to a rectangle: at most seven.
struct ClippedPolygon {
    // Three corners plus one for each of the four cuts make seven, so eight slots are enough.
    std::array<SDL_Vertex, 8> Corners{};
    std::size_t Count = 0;
};

// One triangle cut to the rectangle [x0, x1] x [y0, y1], position, colour and texture
// coordinates interpolated along the cut edges.
ClippedPolygon ClipTriangle(const SDL_Vertex (&tri)[3], float x0, float y0, float x1, float y1) {
    ClippedPolygon poly;
    std::copy(tri, tri + 3, poly.Corners.begin());
    poly.Count = 3;
    const auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        // The colour is taken over from a unchanged. The meshes built in this file give their
        // vertices one colour per draw, so nothing needs blending there.
        SDL_Vertex v = a;
        v.position.x = a.position.x + (b.position.x - a.position.x) * t;
        v.position.y = a.position.y + (b.position.y - a.position.y) * t;
        v.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
        v.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
        return v;
    };
    // Each edge keeps the side where `inside` is >= 0; a convex polygon gains one corner per cut at most.
    const auto cut = [&](auto inside) {
        ClippedPolygon out;
        // Walks the edges a to b, the last one back to the first corner. Corners on the kept side
        // are copied, and an edge that changes sides adds the crossing point, so the output stays
        // in order round the polygon.
        for (std::size_t k = 0; k < poly.Count; ++k) {
            const SDL_Vertex& a = poly.Corners[k];
            const SDL_Vertex& b = poly.Corners[(k + 1) % poly.Count];
            const float da = inside(a);
            const float db = inside(b);
            if (da >= 0.0F && out.Count < out.Corners.size()) out.Corners[out.Count++] = a;
            if ((da >= 0.0F) != (db >= 0.0F) && out.Count < out.Corners.size()) {
                // The signed distances differ in side, so the divisor is not zero: 3 inside and 1
                // outside give t = 3 / 4, three quarters of the way to b.
                out.Corners[out.Count++] = lerp(a, b, da / (da - db));
            }
        }
        poly = out;
    };
    // The cuts run one after another on the same polygon, each working on what the last one left.
    // Once nothing is left, the others are skipped.
    cut([x0](const SDL_Vertex& v) { return v.position.x - x0; });
    if (poly.Count > 0) cut([x1](const SDL_Vertex& v) { return x1 - v.position.x; });
    if (poly.Count > 0) cut([y0](const SDL_Vertex& v) { return v.position.y - y0; });
    if (poly.Count > 0) cut([y1](const SDL_Vertex& v) { return y1 - v.position.y; });
    return poly;
}

// SDL 2.26's software triangle filler works out texture positions in 32-bit integers
// (texel x twice the triangle's area in half pixels): a triangle much over 700 px across
// of a large picture overflows it and reads far outside the picture. Pieces drawn through
// it are cut into cells small enough to stay clear of that, with a wide margin.
int SafeCellsAcross(float width, float height, int textureSide) {
    // For a texture side of 1024 a cell may cover 2^27 / 1024 = 131072 square pixels, a side of
    // 362, so a piece 1000 pixels long is cut into 3 cells each way. The bounds keep a cell from
    // being planned under 16 pixels and the grid from passing 64 x 64.
    const double cellArea = static_cast<double>(1U << 27U) / std::max(1, textureSide);
    const double side = std::max(16.0, std::floor(std::sqrt(cellArea)));
    const double longest = std::max(std::abs(width), std::abs(height));
    return static_cast<int>(std::clamp(std::ceil(longest / side), 1.0, 64.0));
}

// Borrows the surface's memory, so the view must not outlive the surface. A null surface gives a
// default view.
Raster::Pixels View(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    return {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

Raster::Tint TintOf(const Color& c) { return {ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A)}; }

// What a default window draws with: RAMFOLD_WINDOW_DRAWING, else in memory.
RendererOptions::WindowDrawing WindowDrawingFromEnvironment(RendererOptions::WindowDrawing asked) {
    using Mode = RendererOptions::WindowDrawing;
    // A mode the caller asked for outright wins; the environment is consulted for Default alone.
    // An unset or empty variable means software without a message, an unknown word means software
    // with one.
    if (asked != Mode::Default) return asked;
    const char* value = std::getenv("RAMFOLD_WINDOW_DRAWING");
    const std::string_view v = value != nullptr ? value : "";
    if (v == "gpu") return Mode::Gpu;
    if (!v.empty() && v != "software") {
        Log::Error("[Render] : RAMFOLD_WINDOW_DRAWING is \"" + std::string(v) + "\"; it takes gpu or software. Drawing in software.");
    }
    return Mode::Software;
}

}  // namespace

// Tries the fixed folders, then searches the two font roots recursively. An empty path means the
// font was found nowhere, and the caller must test for that.
std::filesystem::path FindDejaVuFont(bool bold) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code ec;
    for (const char* folder : FONT_FOLDERS) {
        const auto candidate = std::filesystem::path(folder) / name;
        // The error_code form makes a missing or unreadable folder count as "not here" instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        // A root that does not exist sets ec, and the loop is then not entered. Stepping with
        // increment(ec) rather than ++ likewise turns errors in mid-walk into an early end instead
        // of an exception.
        std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == name) return it->path();
        }
        ec.clear();
    }
    return {};
}

// Holds the state for three setups. Offscreen, Renderer draws into Target. A window drawn in
// memory has those two as well, plus Presenter and FrameTexture to show the result. A window drawn
// by SDL has a Renderer but no Target. With a Target, cached pictures and lines are kept as RGBA32
// pixels; without one they are textures. Much of the code below branches on Target for that
// reason.
struct SdlRenderer::Impl {
    // One file rasterised at one size. A failed load is stored too, with neither Texture nor
    // Pixels, so the file is not opened again for each draw while the entry stays.
    struct Picture {
        SDL_Texture* Texture = nullptr;
        int Width = 0;  // raster pixels
        int Height = 0;
        // Compared with Frame when the cache is trimmed; equal means drawn in the present frame.
        std::uint64_t LastUsed = 0;
        std::size_t Bytes = 0;
        SDL_Surface* Pixels = nullptr;  // software target: drawn from straight, and stretched copies made from
        Raster::AlphaRuns Runs;         // of Pixels
        bool Uniform = false;           // every pixel the same colour: drawn as a fill
        bool Opaque = false;            // every pixel has alpha 255
        SDL_Color UniformColor{};
        // The picture's own key in Pictures, repeated here because the keys of its stretched
        // copies begin with it.
        std::string Key;
    };
    // A picture already stretched to one drawn size, so the frame blits it unscaled.
    struct Stretch {
        // A copy holds one of the two, chosen by CanBlit when it is made, so code using it tests
        // Surface first.
        SDL_Texture* Texture = nullptr;  // or Surface when blitting straight into the target
        SDL_Surface* Surface = nullptr;
        Raster::AlphaRuns Runs;          // of Surface
        std::size_t Bytes = 0;
        std::uint64_t LastUsed = 0;
    };
    // What an id resolves to. An entry whose Native width is not positive records that the id has
    // no usable file, which spares later frames the search.
    struct Source {
        std::filesystem::path File;
        SizeI Native;
        bool Svg = false;
    };
    // One rendered line of text in white; the draw's tint colours it, so a single entry serves any
    // colour.
    struct Line {
        SDL_Texture* Texture = nullptr;
        SDL_Surface* Pixels = nullptr;  // software target: blitted straight in
        Raster::AlphaRuns Runs;         // of Pixels
        int Width = 0;
        int Height = 0;
        std::size_t Bytes = 0;
        std::uint64_t LastUsed = 0;
    };

    RendererOptions Options;
    SDL_Renderer* Renderer = nullptr;
    SDL_Surface* Target = nullptr;  // software only
    SDL_Window* Window = nullptr;   // not owned
    // A window drawn in software: Renderer and Target draw the frame in memory, and the
    // window's software renderer (SDL's blitter) copies it to the window once finished.
    SDL_Renderer* Presenter = nullptr;
    SDL_Texture* FrameTexture = nullptr;
    // Limits the message about a failed resize to one until a resize works again; otherwise it
    // would be logged each frame.
    bool RefitFailed = false;
    bool Vsync = false;
    // True when pixels are made on the CPU, in memory or by SDL's software renderer. It makes
    // FindPicture keep pixels for stretched copies and makes the geometry code split large pieces
    // into cells.
    bool Software = false;
    bool KeepFrames = false;
    SDL_Surface* LastFrame = nullptr;  // window copy for screenshots
    SDL_Surface* Scratch = nullptr;    // software target: pictures stretched for one draw
    // Frame of the last draw that used Scratch; EndFrame frees the surface once that lies far
    // enough back.
    std::uint64_t ScratchUsed = 0;
    bool InFrame = false;
    bool FrameFinished = false;
    // The clock of the caches. It starts at 0 and goes up by one in BeginFrame, so drawn entries
    // carry the number of the frame they were last drawn in.
    std::uint64_t Frame = 0;
    // The frame's clear waits for its first drawing, which may cover the whole target opaquely.
    bool ClearPending = false;
    Color ClearColor;
    std::uint64_t ClearsSkipped = 0;

    std::unordered_map<std::string, Source> Sources;
    std::set<std::string> Reported;  // ids whose failure was logged already
    std::unordered_map<std::string, Picture> Pictures;
    std::size_t PictureBytes = 0;
    std::uint64_t Rasterisations = 0;
    std::unordered_map<std::string, Stretch> Stretches;
    std::unordered_map<std::string, std::uint64_t> StretchSeen;  // last frame drawn at that size uncopied
    std::size_t StretchBytes = 0;

    bool TtfStarted = false;
    bool FontsMissing = false;
    std::filesystem::path FontFiles[2];
    // Fonts by pixel size and boldness. A size that failed to open stays in the map as null and is
    // not tried again.
    std::map<std::pair<int, bool>, TTF_Font*> Fonts;
    std::unordered_map<std::string, Line> Lines;
    std::size_t LineBytes = 0;
    // Layouts and fitted sizes are bounded by a count rather than by bytes, and the whole map is
    // emptied when it is reached.
    std::unordered_map<std::string, TextBlock> Layouts;
    std::unordered_map<std::string, float> Fits;
    std::uint64_t TextRenders = 0;

    // Each entry is already intersected with the one below it, so the last one alone is the clip
    // in force and popping restores the previous one without any calculation.
    std::vector<Rect> Clips;
    bool ClipEmpty = false;
    // Triangles for SDL's geometry, kept between draws so a frame allocates nothing for them.
    std::vector<SDL_Vertex> MeshVertices;
    std::vector<int> MeshIndices;
    std::vector<SDL_Vertex> KeptVertices;
    std::vector<int> KeptIndices;

    ~Impl() {
        // The order matters. Cached textures go before the renderer that made them, because
        // destroying a renderer also destroys its textures; the renderer goes before Target, the
        // surface it draws on; fonts are closed before SDL_ttf is shut down. FrameTexture belongs
        // to Presenter and therefore goes before it. Window is left alone, as it is not owned.
        DropCaches();
        for (auto& [key, font] : Fonts) TTF_CloseFont(font);
        Fonts.clear();
        if (TtfStarted) TTF_Quit();
        if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
        if (Target != nullptr) SDL_FreeSurface(Target);
        if (FrameTexture != nullptr) SDL_DestroyTexture(FrameTexture);
        if (Presenter != nullptr) SDL_DestroyRenderer(Presenter);
        if (LastFrame != nullptr) SDL_FreeSurface(LastFrame);
        if (Scratch != nullptr) SDL_FreeSurface(Scratch);
    }

    void DropCaches() {
        for (auto& [key, p] : Pictures) Release(p);
        Pictures.clear();
        PictureBytes = 0;
        DropStretches();
        for (auto& [key, l] : Lines) Release(l);
        Lines.clear();
        LineBytes = 0;
        if (Scratch != nullptr) SDL_FreeSurface(Scratch);
        // Set to null because the destructor frees Scratch after calling this function, and
        // StretchOnce makes a new one when it finds none.
        Scratch = nullptr;
        Layouts.clear();
        Fits.clear();
        // Forgetting the sources means files are looked up afresh, so a picture added meanwhile is
        // found, and clearing Reported lets failures be logged once more. Opened fonts are kept.
        Sources.clear();
        Reported.clear();
    }

    static bool Usable(const Picture& p) { return p.Texture != nullptr || p.Pixels != nullptr; }
    static bool Usable(const Line& l) { return l.Texture != nullptr || l.Pixels != nullptr; }

    // Frees what the entry owns but neither clears its pointers nor corrects the byte total.
    // Callers must remove the entry right afterwards and do the accounting, as the drop and trim
    // functions do.
    static void Release(Picture& p) {
        if (p.Texture != nullptr) SDL_DestroyTexture(p.Texture);
        if (p.Pixels != nullptr) SDL_FreeSurface(p.Pixels);
    }
    static void Release(Stretch& st) {
        if (st.Texture != nullptr) SDL_DestroyTexture(st.Texture);
        if (st.Surface != nullptr) SDL_FreeSurface(st.Surface);
    }
    static void Release(Line& l) {
        if (l.Texture != nullptr) SDL_DestroyTexture(l.Texture);
        if (l.Pixels != nullptr) SDL_FreeSurface(l.Pixels);
    }

    void DropStretches() {
        for (auto& [key, st] : Stretches) Release(st);
        Stretches.clear();
        StretchSeen.clear();
        StretchBytes = 0;
    }

    // Past its limit a cache drops its least recently drawn entries down to three quarters of
    // it; what this frame drew stays, so a frame that needs more than the limit is not redrawn
    // from scratch every time.
    template <typename Map>
    void TrimToBytes(Map& map, std::size_t& bytes, std::size_t limit) {
        // Does nothing up to the limit, then removes down to three quarters of it: with 8 MB,
        // passing 8 trims to 6 or less if enough old entries exist. The gap keeps a cache that
        // sits near its limit from being sorted and trimmed each frame.
        if (bytes <= limit) return;
        std::vector<std::pair<std::uint64_t, typename Map::iterator>> byAge;
        // Iterators are collected first and erased later. Erasing from an unordered_map
        // invalidates just the erased element's iterator, so the others in the list stay good.
        byAge.reserve(map.size());
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it->second.LastUsed < Frame) byAge.emplace_back(it->second.LastUsed, it);
        }
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [age, it] : byAge) {
            if (bytes <= limit / 4 * 3) break;
            // The subtraction is held at zero, since an unsigned total that went below it would
            // wrap to a huge number and empty the cache.
            bytes -= std::min(bytes, it->second.Bytes);
            Release(it->second);
            map.erase(it);
        }
    }

    void TrimStretches() {
        // Sizes not drawn in this frame or the last are forgotten: at frame 10 a note from 9 stays
        // and one from 8 goes. Without this an animated size would leave a key behind for each
        // step.
        std::erase_if(StretchSeen, [&](const auto& e) { return e.second + 1 < Frame; });
        TrimToBytes(Stretches, StretchBytes, StretchLimit());
    }

    // A cache's limit: the option's, or so many frames of the output's pixels.
    std::size_t Limit(std::size_t option, double frames, std::size_t floor) const {
        // A non-zero option is taken as it is, even below the floor. Otherwise a 1080 x 1920
        // output is 8294400 bytes per frame, and six frames for pictures make 49766400. The floor
        // takes over for small outputs and for a size of zero.
        if (option != 0) return option;
        const SizeI out = Output();
        const double frame = static_cast<double>(std::max(0, out.Width)) * static_cast<double>(std::max(0, out.Height)) * 4.0;
        return std::max(floor, static_cast<std::size_t>(frame * frames));
    }
    std::size_t PictureLimit() const { return Limit(Options.PictureCacheBytes, 6.0, 8U << 20U); }
    std::size_t TextLimit() const { return Limit(Options.TextCacheBytes, 1.5, 2U << 20U); }
    std::size_t StretchLimit() const { return Limit(Options.StretchCacheBytes, 4.0, 4U << 20U); }

    // The picture's src stretched to w x h once it is drawn so in two frames running
    // (sizes that change every frame keep SDL's scaling); null when not worth it.
    const Stretch* Stretched(const Picture& picture, const SDL_Rect& src, int w, int h) {
        // Pixels are missing when a GPU draws, where scaling a texture costs little and a copy
        // would gain nothing.
        if (picture.Pixels == nullptr) return nullptr;
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U;
        if (bytes > StretchLimit() / 2) return nullptr;  // a full-screen picture with some overscan still fits
        // The key names the raster, the part taken from it and the drawn size, in the form
        // "id@1189|0,0,119,119>100x100". Two parts of one atlas or two sizes of one part therefore
        // get separate copies.
        std::string key = picture.Key + '|' + std::to_string(src.x) + ',' + std::to_string(src.y) + ',' +
                          std::to_string(src.w) + ',' + std::to_string(src.h) + '>' + std::to_string(w) + 'x' +
                          std::to_string(h);
        if (auto it = Stretches.find(key); it != Stretches.end()) {
            it->second.LastUsed = Frame;
            return &it->second;
        }
        auto [seen, fresh] = StretchSeen.try_emplace(key, Frame);
        // First sight of this size, or a gap since it was last drawn: note the frame and decline.
        // A size drawn in frame 7 and again in 8 reaches the copying below in 8; one drawn in 7
        // and 9 starts over at 9.
        if (fresh || seen->second + 1 < Frame) {
            seen->second = Frame;
            return nullptr;
        }
        if (seen->second == Frame) return nullptr;  // twice in this frame only
        // The copy takes over from the note. If making it fails, the next draw counts as a first
        // sight again, so the attempt is not repeated at once.
        StretchSeen.erase(seen);
        // Made in the picture's own format because SDL's stretch works between surfaces of one
        // format.
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, picture.Pixels->format->format);
        if (copy == nullptr) return nullptr;
        SDL_Rect from = src;
        if (SDL_SoftStretchLinear(picture.Pixels, &from, copy, nullptr) != 0) {
            SDL_FreeSurface(copy);
            return nullptr;
        }
        Stretch made;
        made.Bytes = bytes;
        made.LastUsed = Frame;
        // With a Target the copy stays a surface, and its alpha runs are worked out once here for
        // later blits. Otherwise it is uploaded and the surface is no longer needed.
        if (CanBlit(copy)) {
            made.Surface = copy;
            made.Runs = Raster::AlphaRuns::Of(View(copy));
            made.Bytes += made.Runs.Bytes();
        } else {
            made.Texture = SDL_CreateTextureFromSurface(Renderer, copy);
            SDL_FreeSurface(copy);
            if (made.Texture == nullptr) return nullptr;
            SDL_SetTextureBlendMode(made.Texture, SDL_BLENDMODE_BLEND);
        }
        StretchBytes += made.Bytes;
        // The address stays good when the map grows, because an unordered_map does not move its
        // elements; it ends when the entry is trimmed or dropped. EndFrame does the trimming,
        // after the frame's draws.
        return &(Stretches[std::move(key)] = std::move(made));
    }

    // Straight into the software target, skipping SDL's generic modulating blitter.
    bool CanBlit(const SDL_Surface* from) const {
        // Both sides must be RGBA32, the byte order the direct pixel code is given here. Without a
        // Target the answer is false, and the caller goes through textures.
        return Target != nullptr && from != nullptr && from->format->format == SDL_PIXELFORMAT_RGBA32 &&
               Target->format->format == SDL_PIXELFORMAT_RGBA32;
    }

    SDL_Rect ClipArea() const {
        // Needs a Target. SDL keeps its previous rectangle while the clip is empty, so this must
        // not be used then; the public draw calls return early on ClipEmpty.
        if (Clips.empty()) return {0, 0, Target->w, Target->h};
        SDL_Rect area{0, 0, 0, 0};
        SDL_RenderGetClipRect(Renderer, &area);
        return area;
    }

    Raster::Area ClipRaster() const {
        const SDL_Rect a = ClipArea();
        return {a.x, a.y, a.x + a.w, a.y + a.h};
    }

    // Straight into the software target: "over" with a straight colour.
    void Fill(const SDL_Rect& dst, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        // Cut to the clip first: the raster code writes straight to memory, where SDL's own
        // clipping does not apply.
        const Raster::Area area = Raster::Overlap(ClipRaster(), {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h});
        if (area.Empty() || a == 0) return;
        // SDL queues its commands. A clear still waiting in the queue would run after this direct
        // write and wipe it out, so the queue is emptied first.
        SDL_RenderFlush(Renderer);
        Raster::FillRect(View(Target), area, r, g, b, a);
    }

    // The blend SDL's modulating blitter does, a row at a time: colour and alpha modulated, then "over".
    void Blit(const SDL_Surface* from, const Raster::AlphaRuns& runs, SDL_Rect src, SDL_Rect dst, const Color& tint) {
        if (from == nullptr) return;
        SDL_RenderFlush(Renderer);
        Raster::BlendPicture(View(Target), ClipRaster(), View(const_cast<SDL_Surface*>(from)), runs, src.x, src.y,
                             std::min(dst.w, src.w), std::min(dst.h, src.h), dst.x, dst.y, TintOf(tint));
    }

    void ReportOnce(const std::string& id, const std::string& message) {
        // The insertion succeeds the first time for an id, and that alone lets the message
        // through. The ids carry prefixes such as "font:" and "text:", which keep different kinds
        // of failure apart.
        if (Reported.insert(id).second) Log::Error(message);
    }

    SizeI Output() const {
        int w = 0;
        int h = 0;
        // With a Presenter the window's present size counts, not Target's: FitTarget compares the
        // two to notice a resize. Without any renderer the answer is 0 x 0.
        if (SDL_Renderer* r = Presenter != nullptr ? Presenter : Renderer) SDL_GetRendererOutputSize(r, &w, &h);
        return {w, h};
    }

    // A window drawn in software: the frame in memory and the texture showing it follow the
    // window's size. What is kept until the new ones are made, so a failure (logged once)
    // leaves the last size drawing; the caches hold no texture of the old renderer.
    bool FitTarget() {
        const SizeI out = Output();
        if (out.Width <= 0 || out.Height <= 0) return Target != nullptr;  // minimised: keep the last size
        if (Target != nullptr && Target->w == out.Width && Target->h == out.Height) return true;
        // Each step runs if the one before it worked, so a null texture means that some step
        // failed, and one test below covers all three.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, out.Width, out.Height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
        SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(Presenter, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                                                       out.Width, out.Height)
                                                   : nullptr;
        if (texture == nullptr) {
            if (!RefitFailed) {
                Log::Error("[Render] : Cannot draw the window at " + std::to_string(out.Width) + " x " +
                           std::to_string(out.Height) + " in memory: " + SdlError());
            }
            RefitFailed = true;
            if (renderer != nullptr) SDL_DestroyRenderer(renderer);
            if (target != nullptr) SDL_FreeSurface(target);
            // At creation there is no earlier target, so this is false and no renderer is made.
            // Later it is true and frames go on at the old size, scaled to the window when shown.
            return Target != nullptr;
        }
        RefitFailed = false;
        // The old renderer goes before the surface it draws on, and the members are replaced after
        // the new set is complete.
        if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
        if (Target != nullptr) SDL_FreeSurface(Target);
        if (FrameTexture != nullptr) SDL_DestroyTexture(FrameTexture);
        Target = target;
        Renderer = renderer;
        FrameTexture = texture;
        // A new renderer begins with blending off, so the state the other functions count on is
        // set again here.
        SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
        // The finished frame replaces what the window shows. Blending it would let the alpha left
        // in Target mix the frame with older contents.
        SDL_SetTextureBlendMode(FrameTexture, SDL_BLENDMODE_NONE);
        return true;
    }

    const Source* FindSource(const std::string& id) {
        // A stored entry without a width is a remembered failure and gives null without touching
        // the disk.
        if (auto it = Sources.find(id); it != Sources.end()) return it->second.Native.Width > 0 ? &it->second : nullptr;
        Source source;
        const auto file = ResolveArtFile(Options.ContentDir, id);
        if (!file) {
            ReportOnce(id, "[Render] : No picture for \"" + id + "\" under " + (Options.ContentDir / "art").string() +
                               "; nothing is drawn for it.");
        } else if (const auto native = ReadNativeSize(*file)) {
            source = {*file, *native, IsSvg(*file)};
        } else {
            ReportOnce(id, "[Render] : Picture " + file->string() + " has no readable size (broken file?); nothing is drawn for it.");
        }
        auto& stored = Sources[id] = std::move(source);
        return stored.Native.Width > 0 ? &stored : nullptr;
    }

    // The picture rasterised near scale (raster pixels per native pixel); null on failure.
    Picture* FindPicture(const std::string& id, const Source& source, float scale) {
        // Vector files are rasterised near the size they are drawn at. Other pictures have one
        // size in the file, so they share bucket 1 whatever scale is asked for.
        float bucket = source.Svg ? BucketScale(scale) : 1.0F;
        const float largest = static_cast<float>(std::max(source.Native.Width, source.Native.Height));
        // A vector picture 1000 wide drawn at scale 5 asks for bucket 5.657, which would be 5657
        // pixels; the bucket is lowered to 4.096 and drawing scales up the rest.
        if (largest * bucket > MAX_RASTER_SIDE) bucket = MAX_RASTER_SIDE / largest;
        // The bucket is written in thousandths, so 1.189 becomes "@1189" and the key does not
        // depend on how a float is printed.
        const std::string key = id + '@' + std::to_string(std::lround(bucket * 1000.0F));
        if (auto it = Pictures.find(key); it != Pictures.end()) {
            it->second.LastUsed = Frame;
            return Usable(it->second) ? &it->second : nullptr;
        }
        SDL_Surface* surface = nullptr;
        if (source.Svg) {
            SDL_RWops* rw = SDL_RWFromFile(source.File.c_str(), "rb");
            if (rw != nullptr) {
                const int width = std::max(1, static_cast<int>(std::lround(source.Native.Width * bucket)));
                // A height of 0 lets SDL_image derive it from the width and the picture's own
                // proportions.
                surface = IMG_LoadSizedSVG_RW(rw, width, 0);
                SDL_RWclose(rw);
            }
        } else {
            surface = IMG_Load(source.File.c_str());
        }
        Picture picture;
        picture.LastUsed = Frame;
        picture.Key = key;
        // Converted once at loading so that CanBlit accepts the picture. If the conversion fails,
        // surface is null and the load is reported as failed below.
        if (surface != nullptr && Target != nullptr && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            surface = converted;
        }
        if (surface == nullptr) {
            ReportOnce(key, "[Render] : Cannot load picture " + source.File.string() + ": " + SdlError() +
                                "; nothing is drawn for it.");
        } else {
            picture.Width = surface->w;
            picture.Height = surface->h;
            Survey(surface, picture);
            if (Target != nullptr) {
                // The software target draws from the pixels alone; SDL needs no copy of them.
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                picture.Pixels = surface;
                picture.Runs = Raster::AlphaRuns::Of(View(surface));
                // The pitch is used rather than the width so that padding counts too, and the runs
                // are included because they live as long as the pixels.
                picture.Bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) + picture.Runs.Bytes();
                ++Rasterisations;
            } else {
                picture.Texture = SDL_CreateTextureFromSurface(Renderer, surface);
                if (picture.Texture != nullptr) {
                    picture.Bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4U;
                }
                // A window drawn by SDL's software renderer makes stretched copies from the pixels.
                if (Software && picture.Texture != nullptr && surface->format->BytesPerPixel == 4 &&
                    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0) {
                    // The picture takes over the surface, and the cache is charged for both the
                    // texture and the pixels. In the other case the surface is freed once the
                    // texture has its own copy.
                    picture.Pixels = surface;
                    picture.Bytes += static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
                } else {
                    SDL_FreeSurface(surface);
                }
                if (picture.Texture == nullptr) {
                    ReportOnce(key, "[Render] : Cannot make a texture of " + source.File.string() + ": " + SdlError());
                } else {
                    SDL_SetTextureBlendMode(picture.Texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(picture.Texture, SDL_ScaleModeLinear);
                    ++Rasterisations;
                }
            }
        }
        // Failures are stored as well, with 0 bytes, and leave the total as it was.
        PictureBytes += picture.Bytes;
        auto& stored = Pictures[key] = std::move(picture);
        return Usable(stored) ? &stored : nullptr;
    }

    // Whether every pixel is the same colour, and whether every pixel is opaque.
    static void Survey(SDL_Surface* surface, Picture& picture) {
        // Pixels are compared as 32-bit values, so other depths are not examined. Both flags then
        // stay false, which costs the shortcuts but does not change what is drawn.
        if (surface->format->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0) return;
        if (SDL_LockSurface(surface) != 0) return;
        const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
        const std::uint32_t alphaMask = surface->format->Amask;
        std::uint32_t first = 0;
        std::memcpy(&first, rows, 4);
        bool same = true;
        bool opaque = true;
        // The scan ends once both properties are disproved, which for most photographs or icons
        // with soft edges happens early. A large plain picture is read to its end.
        for (int y = 0; y < surface->h && (same || opaque); ++y) {
            const auto* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                std::uint32_t v = 0;
                // Copied into an integer because the row is a byte array; reading it through a
                // 32-bit pointer would break aliasing rules.
                std::memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
                same = same && v == first;
                // A format without an alpha channel has a mask of 0, so the test holds for each
                // pixel and the picture counts as opaque.
                opaque = opaque && (v & alphaMask) == alphaMask;
                if (!same && !opaque) break;
            }
        }
        SDL_UnlockSurface(surface);
        picture.Opaque = opaque;
        if (!same) return;
        picture.Uniform = true;
        SDL_GetRGBA(first, surface->format, &picture.UniformColor.r, &picture.UniformColor.g, &picture.UniformColor.b,
                    &picture.UniformColor.a);
    }

    // A one-colour picture unrotated: the same pixels as the copy, without scaling it.
    void FillPieces(const Picture& picture, const std::vector<SpritePiece>& pieces, const Color& tint) {
        // Multiplies two bytes and scales back, rounding down: 200 with a tint of 0.5, which is
        // byte 128, gives 25600 / 255 = 100.
        const auto mod = [](Uint8 v, float t) { return static_cast<Uint8>(v * ToByte(t) / 255); };
        const SDL_Color& u = picture.UniformColor;
        const Uint8 a = mod(u.a, tint.A);
        // Tested on the combined byte, as a faint colour times a faint tint can reach 0 when
        // neither does.
        if (a == 0) return;
        if (Target != nullptr && Target->format->format == SDL_PIXELFORMAT_RGBA32) {
            for (const auto& p : pieces) Fill(Snap(p.Dest, false), mod(u.r, tint.R), mod(u.g, tint.G), mod(u.b, tint.B), a);
            return;
        }
        SDL_SetRenderDrawColor(Renderer, mod(u.r, tint.R), mod(u.g, tint.G), mod(u.b, tint.B), a);
        // Opaque needs no blending.
        if (a == 255) SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
        for (const auto& p : pieces) {
            const SDL_Rect dst = Snap(p.Dest, false);
            if (dst.w > 0 && dst.h > 0) SDL_RenderFillRect(Renderer, &dst);
        }
        // Blending is the renderer's normal state, and FillRect relies on it without setting it,
        // so it must be restored after an opaque fill.
        if (a == 255) SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
    }

    // Whether dst touches the clip (or the output when none).
    bool Visible(const SDL_Rect& dst) const {
        SDL_Rect area{0, 0, 0, 0};
        if (Clips.empty()) {
            const SizeI out = Output();
            area = {0, 0, out.Width, out.Height};
        } else {
            SDL_RenderGetClipRect(Renderer, &area);
        }
        // Two spans overlap when each starts before the other ends. Rectangles that merely share
        // an edge do not count: a sprite from 0 to 10 is hidden by a clip starting at 10.
        return dst.x < area.x + area.w && area.x < dst.x + dst.w && dst.y < area.y + area.h && area.y < dst.y + dst.h;
    }

    bool ApplyClip() {
        if (Clips.empty()) {
            ClipEmpty = false;
            SDL_RenderSetClipRect(Renderer, nullptr);
            return true;
        }
        const Rect& c = Clips.back();
        // The edges are rounded in the same way as in Snap, so a clip and a sprite given the same
        // coordinate end on the same pixel.
        const long left = std::lround(c.X);
        const long top = std::lround(c.Y);
        const long right = std::lround(c.X + c.Width);
        const long bottom = std::lround(c.Y + c.Height);
        // SDL takes an empty clip rectangle as "no clipping", so empty is tracked here.
        ClipEmpty = right <= left || bottom <= top;
        // An empty clip leaves SDL's rectangle as it was. Until the clip changes, it is the
        // ClipEmpty test at the start of each public draw call that keeps things hidden.
        if (!ClipEmpty) {
            const SDL_Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                             static_cast<int>(bottom - top)};
            SDL_RenderSetClipRect(Renderer, &r);
        }
        return !ClipEmpty;
    }

    // Chooses the cheapest way to the output. Unrotated pieces are filled if the picture has one
    // colour, blitted if the size matches, taken from a stretched copy if one is kept, and scaled
    // on the spot otherwise. Rotated pieces become polygons sampled from the pixels when there is
    // a Target, and a textured mesh when there is not.
    void DrawPieces(const Picture& picture, const std::vector<SpritePiece>& pieces, const SpriteDraw& draw) {
        SDL_Texture* texture = picture.Texture;
        if (draw.RotationDegrees == 0.0F) {
            if (picture.Uniform) {
                FillPieces(picture, pieces, draw.Tint);
                return;
            }
            for (const auto& p : pieces) {
                SDL_Rect src = Snap(p.Source, true);
                // Edges snapped to whole pixels: the software renderer truncates x and width
                // separately, which opens one-pixel seams between slices.
                const SDL_Rect dst = Snap(p.Dest, false);
                if (dst.w <= 0 || dst.h <= 0 || !Visible(dst)) continue;
                SDL_Texture* from = texture;
                // Sizes are compared after snapping, so a raster that differs from the box by a
                // fraction of a pixel still gets the plain copy.
                if (src.w != dst.w || src.h != dst.h) {
                    if (const Stretch* copy = Stretched(picture, src, dst.w, dst.h)) {
                        if (copy->Surface != nullptr) {
                            Blit(copy->Surface, copy->Runs, {0, 0, dst.w, dst.h}, dst, draw.Tint);
                            continue;
                        }
                        from = copy->Texture;
                        src = {0, 0, dst.w, dst.h};
                        // DrawSprite set the tint on the picture's own texture. The copy is a
                        // different texture and may still carry the tint of an earlier draw.
                        SDL_SetTextureColorMod(from, ToByte(draw.Tint.R), ToByte(draw.Tint.G), ToByte(draw.Tint.B));
                        SDL_SetTextureAlphaMod(from, ToByte(draw.Tint.A));
                    }
                    // Reached when no copy is kept at this size. A picture loaded for a Target has
                    // no texture, so SDL could not draw it.
                    if (Target != nullptr) {
                        StretchOnce(picture, src, dst, draw.Tint);
                        continue;
                    }
                } else if (CanBlit(picture.Pixels)) {
                    Blit(picture.Pixels, picture.Runs, src, dst, draw.Tint);
                    continue;
                }
                SDL_RenderCopy(Renderer, from, &src, &dst);
            }
            return;
        }
        // The pivot is a fraction of the sprite's box, (0.5, 0.5) being its centre. It is taken
        // from the whole sprite and not from each piece, so the slices turn together and stay
        // joined.
        const Vector2 pivot{draw.Dest.X + draw.Pivot.X * draw.Dest.Width, draw.Dest.Y + draw.Pivot.Y * draw.Dest.Height};
        if (CanBlit(picture.Pixels)) {
            SDL_RenderFlush(Renderer);
            for (const auto& p : pieces) {
                const Vector2 corners[4] = {RotateAbout({p.Dest.X, p.Dest.Y}, pivot, draw.RotationDegrees),
                                            RotateAbout({p.Dest.X + p.Dest.Width, p.Dest.Y}, pivot, draw.RotationDegrees),
                                            RotateAbout({p.Dest.X + p.Dest.Width, p.Dest.Y + p.Dest.Height}, pivot, draw.RotationDegrees),
                                            RotateAbout({p.Dest.X, p.Dest.Y + p.Dest.Height}, pivot, draw.RotationDegrees)};
                Raster::BlendPolygon(View(Target), ClipRaster(), View(picture.Pixels), SourceBounds(p.Source),
                                     TargetToSource(p, pivot, draw.RotationDegrees), corners, TintOf(draw.Tint));
            }
            return;
        }
        int tw = 0;
        int th = 0;
        // The texture's size turns raster pixels into SDL's 0 to 1 coordinates: pixel 64 of a
        // raster 256 wide is 0.25.
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const SDL_Color colour{ToByte(draw.Tint.R), ToByte(draw.Tint.G), ToByte(draw.Tint.B), ToByte(draw.Tint.A)};
        MeshVertices.clear();
        MeshIndices.clear();
        for (const auto& p : pieces) {
            // A grid of cells per piece (one cell on a GPU): neighbours share their corners exactly.
            const int n = Software ? SafeCellsAcross(p.Dest.Width, p.Dest.Height, std::max(tw, th)) : 1;
            // Indices count from the start of the shared vertex list, so each piece needs the
            // number of vertices that came before it.
            const int base = static_cast<int>(MeshVertices.size());
            for (int j = 0; j <= n; ++j) {
                for (int i = 0; i <= n; ++i) {
                    // Points are computed as a fraction of the piece before it is rotated. Cells
                    // on either side of an inner line use the very same vertex, so no gap can open
                    // between them.
                    const float fx = static_cast<float>(i) / static_cast<float>(n);
                    const float fy = static_cast<float>(j) / static_cast<float>(n);
                    const Vector2 at = RotateAbout({p.Dest.X + fx * p.Dest.Width, p.Dest.Y + fy * p.Dest.Height}, pivot,
                                                   draw.RotationDegrees);
                    MeshVertices.push_back({{at.X, at.Y},
                                            colour,
                                            {(p.Source.X + fx * p.Source.Width) / tw, (p.Source.Y + fy * p.Source.Height) / th}});
                }
            }
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    // A row has n + 1 points. With n = 2 the first cell uses 0, 1, 4 and then 0,
                    // 4, 3: two triangles that share the diagonal from 0 to 4.
                    const int a = base + j * (n + 1) + i;
                    for (const int k : {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1}) MeshIndices.push_back(k);
                }
            }
        }
        DrawGeometry(texture);
    }

    // Before the frame's first drawing: the clear it began with, unless this drawing covers
    // the whole target opaquely (a full-screen background) and the clear could not show.
    void StartDrawing(bool opaque, const SDL_Rect& covered) {
        // Must run before anything is drawn in a frame, because the clear would otherwise land on
        // top. Later calls in the frame return here at once.
        if (!ClearPending) return;
        ClearPending = false;
        const SizeI out = Output();
        const auto covers = [&](const SDL_Rect& r) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= out.Width && r.y + r.h >= out.Height; };
        // The clip has to reach the output's edges as well; a full-screen picture seen through a
        // small clip would leave the last frame's pixels around it.
        if (opaque && covers(covered) && (Clips.empty() || covers(Snap(Clips.back(), false)))) {
            ++ClearsSkipped;
            return;
        }
        SDL_SetRenderDrawColor(Renderer, ToByte(ClearColor.R), ToByte(ClearColor.G), ToByte(ClearColor.B), ToByte(ClearColor.A));
        // Putting the clear off until a clip may be in force does no harm, since SDL_RenderClear
        // ignores the clip rectangle.
        SDL_RenderClear(Renderer);
    }

    // A scaled picture not kept at this size: stretched into scratch memory as SDL would, then
    // blended; one far larger than the frame is sampled straight where it shows.
    void StretchOnce(const Picture& picture, const SDL_Rect& src, const SDL_Rect& dst, const Color& tint) {
        // Multiplied as 64-bit numbers, because a picture zoomed far in can have more pixels than
        // an int can count.
        const auto pixels = static_cast<long long>(dst.w) * dst.h;
        if (pixels <= static_cast<long long>(Target->w) * Target->h) {
            ScratchUsed = Frame;
            if (Scratch != nullptr && (Scratch->w < dst.w || Scratch->h < dst.h)) {
                SDL_FreeSurface(Scratch);
                Scratch = nullptr;
            }
            if (Scratch == nullptr) {
                // At least half the target each way, so small sprites of many sizes share one
                // surface: on a 1080 x 1920 target a 200 x 100 draw makes it 540 x 960. A larger
                // draw replaces it with one that fits.
                Scratch = SDL_CreateRGBSurfaceWithFormat(0, std::max(dst.w, Target->w / 2), std::max(dst.h, Target->h / 2), 32,
                                                         SDL_PIXELFORMAT_RGBA32);
            }
            SDL_Rect from = src;
            // The surface may be larger than the draw and hold leftovers of earlier ones. Just
            // this corner is written, and the blit reads the same corner.
            SDL_Rect into{0, 0, dst.w, dst.h};
            if (Scratch != nullptr && SDL_SoftStretchLinear(picture.Pixels, &from, Scratch, &into) == 0) {
                Blit(Scratch, Raster::AlphaRuns{}, into, dst, tint);
                return;
            }
        }
        // Used when the draw has more pixels than the target, or when the scratch surface could
        // not be made or filled. Sampling then runs over the clipped polygon and needs no memory
        // for the part outside it.
        const SpritePiece piece{{static_cast<float>(src.x), static_cast<float>(src.y), static_cast<float>(src.w), static_cast<float>(src.h)},
                                {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)}};
        const Vector2 corners[4] = {{piece.Dest.X, piece.Dest.Y},
                                    {piece.Dest.X + piece.Dest.Width, piece.Dest.Y},
                                    {piece.Dest.X + piece.Dest.Width, piece.Dest.Y + piece.Dest.Height},
                                    {piece.Dest.X, piece.Dest.Y + piece.Dest.Height}};
        SDL_RenderFlush(Renderer);
        // With an angle of 0 the mapping is a plain scale and shift, and the pivot cancels out.
        Raster::BlendPolygon(View(Target), ClipRaster(), View(picture.Pixels), SourceBounds(piece.Source),
                             TargetToSource(piece, {0.0F, 0.0F}, 0.0F), corners, TintOf(tint));
    }

    // Source pixels a piece may sample: its rectangle rounded out, inside the raster.
    static Raster::Area SourceBounds(const Rect& source) {
        // Rounding outwards keeps the pixels an edge passes through: a region from 10.3 to 15.5
        // gives 10 to 16.
        return {static_cast<int>(std::floor(source.X)), static_cast<int>(std::floor(source.Y)),
                static_cast<int>(std::ceil(source.X + source.Width)), static_cast<int>(std::ceil(source.Y + source.Height))};
    }

    // Output pixel to raster pixel for a piece stretched to its Dest and turned about pivot.
    static Raster::Affine TargetToSource(const SpritePiece& p, const Vector2& pivot, float degrees) {
        // The inverse of RotateAbout followed by the inverse of the stretch. Without rotation, a
        // source 50 wide drawn 200 wide from x = 100 has kx = 4, and output x 140 maps to (140 -
        // 100) / 4 = 10. Source and Dest must have area, since their sizes are divisors; the
        // callers filter out empty pieces before this.
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        const double c = std::cos(radians);
        const double sn = std::sin(radians);
        const double kx = static_cast<double>(p.Dest.Width) / p.Source.Width;
        const double ky = static_cast<double>(p.Dest.Height) / p.Source.Height;
        const double px = pivot.X;
        const double py = pivot.Y;
        Raster::Affine m;
        m.A = c / kx;
        m.B = sn / kx;
        m.C = p.Source.X + (-px * c - py * sn + px - p.Dest.X) / kx;
        m.D = -sn / ky;
        m.E = c / ky;
        m.F = p.Source.Y + (px * sn - py * c + py - p.Dest.Y) / ky;
        return m;
    }

    // MeshVertices and MeshIndices through SDL, every triangle cut to the drawing area first
    // (SDL's software rasteriser writes outside its surface for triangles that reach past it).
    void DrawGeometry(SDL_Texture* texture) {
        // Without a Target the bounds are the whole output, and the clip rectangle given to SDL by
        // ApplyClip still cuts inside them.
        const SDL_Rect area = Target != nullptr ? ClipArea() : SDL_Rect{0, 0, Output().Width, Output().Height};
        const float x0 = static_cast<float>(area.x);
        const float y0 = static_cast<float>(area.y);
        const float x1 = static_cast<float>(area.x + area.w);
        const float y1 = static_cast<float>(area.y + area.h);
        KeptVertices.clear();
        KeptIndices.clear();
        for (std::size_t t = 0; t + 2 < MeshIndices.size(); t += 3) {
            const SDL_Vertex tri[3] = {MeshVertices[static_cast<std::size_t>(MeshIndices[t])],
                                       MeshVertices[static_cast<std::size_t>(MeshIndices[t + 1])],
                                       MeshVertices[static_cast<std::size_t>(MeshIndices[t + 2])]};
            const ClippedPolygon poly = ClipTriangle(tri, x0, y0, x1, y1);
            // Fewer than three corners means that the triangle lies outside or touches the area at
            // a point or an edge.
            if (poly.Count < 3) continue;
            const int base = static_cast<int>(KeptVertices.size());
            KeptVertices.insert(KeptVertices.end(), poly.Corners.begin(), poly.Corners.begin() + static_cast<std::ptrdiff_t>(poly.Count));
            // The cut polygon is convex, so a fan from its first corner covers it: five corners
            // become 0-1-2, 0-2-3 and 0-3-4.
            for (int k = 1; k + 1 < static_cast<int>(poly.Count); ++k) {
                for (const int c : {0, k, k + 1}) KeptIndices.push_back(base + c);
            }
        }
        // Everything was cut away, so SDL is not called with empty lists.
        if (KeptIndices.empty()) return;
        SDL_RenderGeometry(Renderer, texture, KeptVertices.data(), static_cast<int>(KeptVertices.size()), KeptIndices.data(),
                           static_cast<int>(KeptIndices.size()));
    }

    void DrawRadial(const Picture& picture, const SpritePiece& whole, const SpriteDraw& draw) {
        const auto fan = RadialFillFan(draw.FillAmount, draw.FillFromEnd);
        // No fill gives an empty fan, and a triangle needs the centre and two border points.
        if (fan.size() < 3) return;
        const Vector2 pivot{draw.Dest.X + draw.Pivot.X * draw.Dest.Width, draw.Dest.Y + draw.Pivot.Y * draw.Dest.Height};
        // From the unit square to the sprite's box, and then turned with the sprite. Texture
        // coordinates use the unit point before this step, so the picture turns along.
        const auto place = [&](const Vector2& f) {
            const Vector2 at{whole.Dest.X + f.X * whole.Dest.Width, whole.Dest.Y + f.Y * whole.Dest.Height};
            return draw.RotationDegrees != 0.0F ? RotateAbout(at, pivot, draw.RotationDegrees) : at;
        };
        if (CanBlit(picture.Pixels)) {
            // The fan's outline is one simple polygon: centre, then the border points.
            std::array<Vector2, 16> outline{};
            // The fan holds at most seven points: centre, start, four corners and end. The fixed
            // array therefore has room and nothing is allocated.
            const std::size_t count = std::min(fan.size(), outline.size());
            for (std::size_t i = 0; i < count; ++i) outline[i] = place(fan[i]);
            SDL_RenderFlush(Renderer);
            Raster::BlendPolygon(View(Target), ClipRaster(), View(picture.Pixels), SourceBounds(whole.Source),
                                 TargetToSource(whole, pivot, draw.RotationDegrees), std::span(outline.data(), count),
                                 TintOf(draw.Tint));
            return;
        }
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(picture.Texture, nullptr, nullptr, &tw, &th);
        const SDL_Color colour{ToByte(draw.Tint.R), ToByte(draw.Tint.G), ToByte(draw.Tint.B), ToByte(draw.Tint.A)};
        const auto vertex = [&](const Vector2& f) {
            const Vector2 at = place(f);
            return SDL_Vertex{{at.X, at.Y},
                              colour,
                              {(whole.Source.X + f.X * whole.Source.Width) / tw, (whole.Source.Y + f.Y * whole.Source.Height) / th}};
        };
        MeshVertices.clear();
        MeshIndices.clear();
        // The cell count is worked out from the whole box rather than from each triangle, so
        // triangles of the fan that share an edge split it at the same points.
        const int n = Software ? SafeCellsAcross(whole.Dest.Width, whole.Dest.Height, std::max(tw, th)) : 1;
        for (std::size_t t = 1; t + 1 < fan.size(); ++t) {
            // Each fan triangle cut into n * n smaller ones (unit-square points, so neighbours agree).
            const Vector2 a = fan[0];
            const Vector2 b = fan[t];
            const Vector2 c = fan[t + 1];
            const int base = static_cast<int>(MeshVertices.size());
            const auto at = [&](int i, int j) {  // a + (b - a) i / n + (c - a) j / n
                const float fi = static_cast<float>(i) / static_cast<float>(n);
                const float fj = static_cast<float>(j) / static_cast<float>(n);
                return Vector2{a.X + (b.X - a.X) * fi + (c.X - a.X) * fj, a.Y + (b.Y - a.Y) * fi + (c.Y - a.Y) * fj};
            };
            // Lays out a triangular grid row by row, each row one point shorter than the last: n =
            // 2 gives rows of 3, 2 and 1, six points in all.
            for (int j = 0; j <= n; ++j) {
                for (int i = 0; i + j <= n; ++i) MeshVertices.push_back(vertex(at(i, j)));
            }
            // Row j holds n + 1 - j points.
            const auto index = [&](int i, int j) { return base + j * (n + 1) - j * (j - 1) / 2 + i; };
            // The index formula subtracts what the shorter rows leave out: for n = 2, row 1 starts
            // at 3 and row 2 at 2 * 3 - 1 = 5.
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i + j < n; ++i) {
                    for (const int k : {index(i, j), index(i + 1, j), index(i, j + 1)}) MeshIndices.push_back(k);
                    // Each grid point yields a triangle, and a second, inverted one fills the gap
                    // beside it except at the slanted edge. For n = 2 that makes 3 + 1 = 4, which
                    // is n * n.
                    if (i + j + 1 < n) {
                        for (const int k : {index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)}) MeshIndices.push_back(k);
                    }
                }
            }
        }
        DrawGeometry(picture.Texture);
    }

    // --- text

    bool StartFonts() {
        // Runs its search once, on first need. Success and failure are both remembered for the
        // life of the renderer, so a missing font is logged once, and clearing the caches does not
        // start another search.
        if (TtfStarted || FontsMissing) return TtfStarted;
        FontFiles[0] = Options.FontRegular.empty() ? FindDejaVuFont(false) : Options.FontRegular;
        FontFiles[1] = Options.FontBold.empty() ? FindDejaVuFont(true) : Options.FontBold;
        std::error_code ec;
        if (FontFiles[0].empty() || !std::filesystem::is_regular_file(FontFiles[0], ec)) {
            Log::Error("[Render] : DejaVu Sans not found (" +
                       (FontFiles[0].empty() ? std::string("searched the usual font folders") : FontFiles[0].string()) +
                       "; install fonts-dejavu-core); texts are not drawn.");
            FontsMissing = true;
            return false;
        }
        if (FontFiles[1].empty() || !std::filesystem::is_regular_file(FontFiles[1], ec)) {
            Log::Error("[Render] : DejaVu Sans Bold not found; bold texts use the regular face.");
            // Bold requests then open the regular file under their own keys, and the code that
            // draws bold text needs no special case.
            FontFiles[1] = FontFiles[0];
        }
        if (TTF_Init() != 0) {
            Log::Error("[Render] : SDL_ttf did not start: " + SdlError() + "; texts are not drawn.");
            FontsMissing = true;
            return false;
        }
        TtfStarted = true;
        return true;
    }

    TTF_Font* Font(int px, bool bold) {
        if (!StartFonts()) return nullptr;
        const auto key = std::make_pair(px, bold);
        if (auto it = Fonts.find(key); it != Fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(FontFiles[bold ? 1 : 0].c_str(), px);
        if (font == nullptr) {
            ReportOnce("font:" + FontFiles[bold ? 1 : 0].string(),
                       "[Render] : Cannot open font " + FontFiles[bold ? 1 : 0].string() + ": " + SdlError());
        }
        // Stored even when null, so a broken font file is not opened again for each text.
        Fonts[key] = font;
        return font;
    }

    // SDL_ttf takes whole sizes, and at least 1 is asked for. 23.6 becomes 24 for measuring and
    // drawing alike.
    static int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

    TextMetrics Metrics(int px, bool bold) {
        TTF_Font* font = Font(px, bold);
        // Without a font, layout and measuring go on with estimated widths, so screens keep a
        // sensible arrangement even though no text appears.
        if (font == nullptr) return RecordingRenderer::ApproximateMetrics(static_cast<float>(px), bold);
        TextMetrics metrics;
        // The function keeps the raw font pointer. That holds because fonts stay open until the
        // renderer is destroyed, even when the caches are cleared.
        metrics.LineWidth = [font](std::string_view line) {
            if (line.empty()) return 0.0F;
            // SDL_ttf expects a terminated string, which a view into a longer text does not
            // provide.
            const std::string text(line);
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(font, text.c_str(), &w, &h);
            return static_cast<float>(w);
        };
        metrics.LineSkip = static_cast<float>(TTF_FontLineSkip(font));
        metrics.LineHeight = static_cast<float>(TTF_FontHeight(font));
        return metrics;
    }

    const TextBlock& Layout(const std::string& text, int px, bool bold, float maxWidth, bool wrap) {
        // Unwrapped text is laid out without regard to the box, so its width is set to 0 and boxes
        // of different widths share one entry. Wrapped widths are rounded down, 300.7 to 300, so
        // lines do not come out wider than the box and tiny changes find the same entry.
        const float width = wrap ? std::max(0.0F, std::floor(maxWidth)) : 0.0F;
        std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(static_cast<long>(width)) + '|' + text;
        if (auto it = Layouts.find(key); it != Layouts.end()) return it->second;
        // Emptying the map ends any reference returned earlier. A caller must be done with its
        // block, or have copied what it needs, before it asks for another layout.
        if (Layouts.size() >= Options.TextLayoutLimit) Layouts.clear();
        return Layouts[std::move(key)] = LayoutText(text, width, wrap, Metrics(px, bold));
    }

    Line* FindLine(const std::string& text, int px, bool bold) {
        std::string key = std::to_string(px) + (bold ? "b|" : "r|") + text;
        if (auto it = Lines.find(key); it != Lines.end()) {
            it->second.LastUsed = Frame;
            return Usable(it->second) ? &it->second : nullptr;
        }
        TTF_Font* font = Font(px, bold);
        // Not stored, unlike a line that failed to render: Font already remembers the failure.
        if (font == nullptr) return nullptr;
        Line line;
        line.LastUsed = Frame;
        // White leaves the tint free: multiplying by white keeps the tint's own colour, and the
        // glyph shapes are carried in the alpha channel.
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            line.Width = surface->w;
            line.Height = surface->h;
            if (Target != nullptr) {
                // SDL_ttf renders in its own channel order, and the direct blit needs RGBA32. The
                // rendered surface is freed below in either case, as the line keeps a converted
                // copy or a texture.
                line.Pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
                if (line.Pixels != nullptr) {
                    line.Runs = Raster::AlphaRuns::Of(View(line.Pixels));
                    line.Bytes = static_cast<std::size_t>(line.Pixels->pitch) * static_cast<std::size_t>(line.Pixels->h) +
                                 line.Runs.Bytes();
                }
            } else {
                line.Texture = SDL_CreateTextureFromSurface(Renderer, surface);
                if (line.Texture != nullptr) {
                    SDL_SetTextureBlendMode(line.Texture, SDL_BLENDMODE_BLEND);
                    line.Bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4U;
                }
            }
            SDL_FreeSurface(surface);
            if (Usable(line)) {
                ++TextRenders;
            } else {
                ReportOnce("text:" + key, "[Render] : Cannot keep a text line: " + SdlError());
            }
        } else {
            ReportOnce("text:" + key, "[Render] : Cannot render a text line: " + SdlError());
        }
        LineBytes += line.Bytes;
        // A line that could not be kept is stored empty, so later frames get null from the lookup
        // instead of rendering it again.
        auto& stored = Lines[std::move(key)] = std::move(line);
        return Usable(stored) ? &stored : nullptr;
    }

    float FittedSize(const TextDraw& draw) {
        if (!draw.BestFit) return draw.SizePixels;
        // The search lays the text out several times; its answer is kept per text and box.
        std::string key = std::to_string(draw.SizePixels) + '/' + std::to_string(draw.MinSizePixels) + '/' +
                          std::to_string(draw.Box.Width) + '/' + std::to_string(draw.Box.Height) +
                          (draw.Wrap ? "w" : "n") + (draw.Bold ? "b|" : "r|") + draw.Text;
        // The box's height is part of the key, unlike in Layout, because a lower box can force a
        // smaller size even though the lines break in the same way.
        if (auto it = Fits.find(key); it != Fits.end()) return it->second;
        if (Fits.size() >= Options.TextLayoutLimit) Fits.clear();
        // The minimum is held at or below the starting size so that the search range is not
        // reversed. The search reads Size at once, so it is not affected if a later trial empties
        // the layout cache.
        return Fits[std::move(key)] = BestFitSize(draw.SizePixels, std::min(draw.MinSizePixels, draw.SizePixels), {draw.Box.Width, draw.Box.Height},
                           [&](float size) { return Layout(draw.Text, PixelSize(size), draw.Bold, draw.Box.Width, draw.Wrap).Size; });
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because the unique_ptr can destroy an Impl just where the full type is known.
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(SizeI size, RendererOptions options) {
    // Tested before any SDL call, as an offscreen surface has no window to take a size from.
    if (size.Width <= 0 || size.Height <= 0) {
        Log::Error("[Render] : A software renderer needs a positive size, not " + std::to_string(size.Width) + " x " +
                   std::to_string(size.Height) + ".");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (options.ContentDir.empty()) options.ContentDir = Settings::ContentDirectory();
    impl->Options = std::move(options);
    // The surface comes first because the software renderer is made on top of it. On a failed step
    // the early return destroys impl, whose destructor frees what exists so far.
    impl->Target = SDL_CreateRGBSurfaceWithFormat(0, size.Width, size.Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->Target == nullptr) {
        Log::Error("[Render] : Cannot make a " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                   " surface: " + SdlError());
        return nullptr;
    }
    impl->Renderer = SDL_CreateSoftwareRenderer(impl->Target);
    if (impl->Renderer == nullptr) {
        Log::Error("[Render] : Cannot make a software renderer: " + SdlError());
        return nullptr;
    }
    impl->Software = true;
    SDL_SetRenderDrawBlendMode(impl->Renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(Platform::Window& window, RendererOptions options) {
    auto impl = std::make_unique<Impl>();
    if (options.ContentDir.empty()) options.ContentDir = Settings::ContentDirectory();
    impl->Options = std::move(options);
    impl->Window = window.NativeHandle();
    if (impl->Window == nullptr) {
        // The renderer does not own the window, which must stay open for as long as this object
        // draws to it.
        Log::Error("[Render] : The window is not open; no renderer is made for it.");
        return nullptr;
    }
    using Mode = RendererOptions::WindowDrawing;
    const bool inMemory = WindowDrawingFromEnvironment(impl->Options.Window) != Mode::Gpu;
    // Drawn in memory, the window only needs SDL's own blitter to show a frame: no GPU driver
    // is started, so none holds its code or a copy of every cached picture.
    SDL_Renderer* renderer =
        inMemory ? nullptr : SDL_CreateRenderer(impl->Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached on purpose when drawing in memory, and as a fallback when no accelerated renderer
    // can be made.
    if (renderer == nullptr) {
        if (!inMemory) Log::Info("[Render] : No accelerated renderer (" + SdlError() + "); drawing in software.");
        // SDL would otherwise show the window's pixels through an OpenGL texture (the
        // environment's SDL_FRAMEBUFFER_ACCELERATION still decides over this).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(impl->Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error("[Render] : Cannot make a renderer for the window: " + SdlError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    impl->Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (inMemory) {
        // Presenter must be set before FitTarget, which asks it for the window's size and makes
        // the frame texture with it.
        impl->Presenter = renderer;
        impl->Software = true;
        if (!impl->FitTarget()) return nullptr;
    } else {
        impl->Renderer = renderer;
        // Asked of the renderer itself and not assumed from the request, because the fallback
        // above may have made a software one. FindPicture and the geometry code depend on the
        // answer.
        impl->Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        SDL_SetRenderDrawBlendMode(impl->Renderer, SDL_BLENDMODE_BLEND);
    }
    Log::Info(std::string("[Render] : Window renderer ") + (info.name != nullptr ? info.name : "?") +
              (impl->Vsync ? " with vsync, " : " without vsync, ") +
              (impl->Presenter != nullptr ? "frames drawn in memory." : "frames drawn by the renderer."));
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SizeI SdlRenderer::OutputSize() const { return _impl->Output(); }
bool SdlRenderer::VsyncActive() const { return _impl->Vsync; }
bool SdlRenderer::DrawsWindowInSoftware() const { return _impl->Presenter != nullptr; }
// The first call searches for the fonts and starts SDL_ttf, so it can take time and write to the
// log despite being const.
bool SdlRenderer::FontsAvailable() const { return _impl->StartFonts(); }
// Matters for windows drawn by SDL's renderer. It has to be on before the EndFrame of the frame
// wanted, since that is when the copy is taken.
void SdlRenderer::KeepFramesForScreenshots(bool keep) { _impl->KeepFrames = keep; }
void SdlRenderer::ClearCaches() { _impl->DropCaches(); }

SdlRenderer::CacheStats SdlRenderer::Stats() const {
    const auto& s = *_impl;
    CacheStats stats;
    // Counts cache entries, remembered failures included, and pictures held as pixels as well as
    // textures.
    stats.Textures = s.Pictures.size();
    stats.PictureBytes = s.PictureBytes;
    stats.Rasterisations = s.Rasterisations;
    stats.TextLines = s.Lines.size();
    stats.TextBytes = s.LineBytes;
    stats.TextRenders = s.TextRenders;
    stats.StretchedCopies = s.Stretches.size();
    stats.StretchedBytes = s.StretchBytes;
    // Reported apart from the caches because scratch memory is not part of any byte limit.
    stats.ScratchBytes = s.Scratch != nullptr ? static_cast<std::size_t>(s.Scratch->pitch) * static_cast<std::size_t>(s.Scratch->h) : 0U;
    stats.ClearsSkipped = s.ClearsSkipped;
    return stats;
}

void SdlRenderer::BeginFrame(Color clear) {
    auto& s = *_impl;
    if (s.InFrame) Log::Error("[Render] : BeginFrame called twice without EndFrame.");
    s.InFrame = true;
    s.FrameFinished = false;
    // Advanced before anything is looked up, so entries used from here on count as this frame's
    // and are spared by the trimming at its end.
    ++s.Frame;
    // The size is checked between frames, before anything is drawn, because fitting replaces the
    // surface and the renderer together.
    if (s.Presenter != nullptr) s.FitTarget();
    if (!s.Clips.empty()) {
        Log::Error("[Render] : A frame began with clips still pushed; they are dropped.");
        s.Clips.clear();
    }
    // Comes after FitTarget so that the current renderer, possibly a new one, gets the state. With
    // the stack empty this removes SDL's clip and resets ClipEmpty.
    s.ApplyClip();
    s.ClearPending = true;
    s.ClearColor = clear;
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
    auto& s = *_impl;
    // Draws that cannot show return before StartDrawing, so an invisible sprite does not use up
    // the frame's chance to skip its clear.
    if (s.ClipEmpty || !draw.Picture || !draw.Picture->SourceTexture || draw.Tint.A <= 0.0F || IsEmpty(draw.Dest)) return;
    if (draw.Fill != FillMethod::None && draw.FillAmount <= 0.0F) return;
    const Texture& texture = *draw.Picture->SourceTexture;
    const Impl::Source* source = s.FindSource(texture.Id);
    if (source == nullptr) return;
    // TextureRect is in the texture's own pixels; the file may be drawn at another size.
    const float texW = texture.Width > 0 ? static_cast<float>(texture.Width) : static_cast<float>(source->Native.Width);
    const float texH = texture.Height > 0 ? static_cast<float>(texture.Height) : static_cast<float>(source->Native.Height);
    Rect region = draw.Picture->TextureRect;
    // A picture without a rectangle of its own means the whole texture.
    if (IsEmpty(region)) region = {0.0F, 0.0F, texW, texH};
    const bool sliced = !draw.Slice.IsEmpty();
    // Output pixels per texture pixel. A sliced sprite has fixed borders, so their scale decides;
    // otherwise the larger of the two ratios does, which gives the raster enough detail on both
    // axes.
    const float perTexel = sliced ? draw.SliceScale
                                  : std::max(draw.Dest.Width / region.Width, draw.Dest.Height / region.Height);
    // Turns the scale per texture pixel into one per file pixel: a texture declared 200 wide with
    // a file 100 wide, drawn at 1, needs the file at scale 2.
    const float fileScale = perTexel * texW / static_cast<float>(source->Native.Width);
    Impl::Picture* picture = s.FindPicture(texture.Id, *source, fileScale);
    if (picture == nullptr) return;
    const bool full = draw.Fill == FillMethod::None || draw.FillAmount >= 1.0F;
    // The clear may be skipped when each pixel of the box is sure to be overwritten: no rotation,
    // no partial fill, an opaque picture and a tint whose alpha byte is 255.
    s.StartDrawing(draw.RotationDegrees == 0.0F && full && picture->Opaque && ToByte(draw.Tint.A) == 255, Snap(draw.Dest, false));
    if (picture->Texture != nullptr) {
        SDL_SetTextureColorMod(picture->Texture, ToByte(draw.Tint.R), ToByte(draw.Tint.G), ToByte(draw.Tint.B));
        // A texture keeps its tint between draws, so it is set for each one, white included.
        SDL_SetTextureAlphaMod(picture->Texture, ToByte(draw.Tint.A));
    }
    // Raster pixels per texture pixel. Regions and borders are given in texture pixels, while the
    // raster may have been made at another size.
    const float kx = static_cast<float>(picture->Width) / texW;
    const float ky = static_cast<float>(picture->Height) / texH;
    const Rect rasterRegion{region.X * kx, region.Y * ky, region.Width * kx, region.Height * ky};
    const SpritePiece whole{rasterRegion, draw.Dest};
    if (draw.Fill == FillMethod::Radial360 && draw.FillAmount < 1.0F) {
        s.DrawRadial(*picture, whole, draw);
        return;
    }
    std::vector<SpritePiece> pieces;
    if (sliced) {
        SliceBorders rasterBorders{draw.Slice.Left * kx, draw.Slice.Right * kx, draw.Slice.Top * ky, draw.Slice.Bottom * ky};
        // The borders were multiplied by kx, so the scale is divided by it: a border of 10 at kx =
        // 2 is 20 raster pixels, drawn at 0.5, and appears 10 wide as SliceScale 1 asks.
        pieces = NineSlice(rasterRegion, draw.Dest, rasterBorders, draw.SliceScale / kx);
    } else {
        pieces.push_back(whole);
    }
    if ((draw.Fill == FillMethod::Horizontal || draw.Fill == FillMethod::Vertical) && draw.FillAmount < 1.0F) {
        // The part to keep is worked out on the whole sprite and the finished pieces are trimmed
        // to it. Cutting Dest before slicing would instead squeeze the borders together as the
        // fill shrinks.
        const Rect keep = CutFill(whole, draw.Fill, draw.FillAmount, draw.FillFromEnd).Dest;
        std::erase_if(pieces, [&](SpritePiece& p) { return !Trim(p, keep); });
    }
    s.DrawPieces(*picture, pieces, draw);
}

void SdlRenderer::FillRect(const Rect& dest, Color color) {
    auto& s = *_impl;
    if (s.ClipEmpty || color.A <= 0.0F || IsEmpty(dest)) return;
    // A fill with alpha byte 255 that covers the output replaces the clear, as an opaque picture
    // does.
    s.StartDrawing(ToByte(color.A) == 255, Snap(dest, false));
    if (s.Target != nullptr && s.Target->format->format == SDL_PIXELFORMAT_RGBA32) {
        s.Fill(Snap(dest, false), ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A));
        return;
    }
    SDL_SetRenderDrawColor(s.Renderer, ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A));
    const SDL_Rect r = Snap(dest, false);
    // A rectangle thinner than half a pixel can snap to nothing and is then not drawn.
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(s.Renderer, &r);
}

void SdlRenderer::DrawText(const TextDraw& draw) {
    auto& s = *_impl;
    if (s.ClipEmpty || draw.Text.empty() || draw.Tint.A <= 0.0F) return;
    if (!s.StartFonts()) return;
    // Glyphs leave gaps between them, so text does not count as covering the output and a waiting
    // clear is carried out.
    s.StartDrawing(false, {});
    const int px = Impl::PixelSize(s.FittedSize(draw));
    // The reference points into the layout cache. The calls made while it is in use, Metrics and
    // FindLine, do not add layouts, so it stays valid through the loop.
    const TextBlock& block = s.Layout(draw.Text, px, draw.Bold, draw.Box.Width, draw.Wrap);
    float y = draw.Box.Y;
    // A block taller than its box gives a negative offset and sticks out equally above and below:
    // 120 in a box of 100 starts 10 higher.
    if (draw.Vertical == VerticalAlign::Middle) y += (draw.Box.Height - block.Size.Y) * 0.5F;
    if (draw.Vertical == VerticalAlign::Bottom) y += draw.Box.Height - block.Size.Y;
    const float skip = s.Metrics(px, draw.Bold).LineSkip;
    for (const auto& line : block.Lines) {
        // Blank lines have nothing to render but still move y on, as does a line whose picture
        // could not be made.
        if (!line.Text.empty()) {
            if (Impl::Line* texture = s.FindLine(line.Text, px, draw.Bold)) {
                float x = draw.Box.X;
                if (draw.Horizontal == HorizontalAlign::Center) x += (draw.Box.Width - line.Width) * 0.5F;
                if (draw.Horizontal == HorizontalAlign::Right) x += draw.Box.Width - line.Width;
                // Whole pixels keep glyphs crisp.
                const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), texture->Width,
                                   texture->Height};
                if (s.CanBlit(texture->Pixels)) {
                    s.Blit(texture->Pixels, texture->Runs, {0, 0, texture->Width, texture->Height}, dst, draw.Tint);
                } else {
                    // The line is shared by texts of different colours, so the tint is set anew
                    // before each copy.
                    SDL_SetTextureColorMod(texture->Texture, ToByte(draw.Tint.R), ToByte(draw.Tint.G), ToByte(draw.Tint.B));
                    SDL_SetTextureAlphaMod(texture->Texture, ToByte(draw.Tint.A));
                    SDL_RenderCopy(s.Renderer, texture->Texture, nullptr, &dst);
                }
            }
        }
        y += skip;
    }
}

Vector2 SdlRenderer::MeasureText(const std::string& text, float sizePixels, float maxWidth, bool wrap, bool bold) {
    // Uses the same size rounding and layout cache as drawing, so a text measured and then drawn
    // without best fit is laid out once.
    return _impl->Layout(text, Impl::PixelSize(sizePixels), bold, maxWidth, wrap).Size;
}

void SdlRenderer::PushClip(const Rect& clip) {
    auto& s = *_impl;
    const SizeI out = s.Output();
    // The first clip is held to the output and later ones to the clip below, so a nested clip
    // cannot reveal more than its parent. Clips that do not meet give an empty one, which hides
    // everything until it is popped.
    const Rect below = s.Clips.empty() ? Rect{0.0F, 0.0F, static_cast<float>(out.Width), static_cast<float>(out.Height)}
                                       : s.Clips.back();
    s.Clips.push_back(Intersect(below, clip));
    s.ApplyClip();
}

void SdlRenderer::PopClip() {
    auto& s = *_impl;
    if (s.Clips.empty()) {
        Log::Error("[Render] : PopClip without a matching PushClip is ignored.");
        return;
    }
    s.Clips.pop_back();
    // SDL holds one rectangle and no stack, so the clip now on top has to be handed to it again.
    s.ApplyClip();
}

void SdlRenderer::EndFrame() {
    auto& s = *_impl;
    if (!s.InFrame) Log::Error("[Render] : EndFrame without BeginFrame.");
    if (!s.Clips.empty()) {
        Log::Error("[Render] : A frame ended with " + std::to_string(s.Clips.size()) + " clip(s) still pushed; they are dropped.");
        s.Clips.clear();
        // Reset before the final present and for the next frame; otherwise ClipEmpty or SDL's
        // rectangle would outlive the clips.
        s.ApplyClip();
    }
    // A frame in which nothing was drawn still owes its clear; without this the previous picture
    // would remain.
    s.StartDrawing(false, {});
    s.InFrame = false;
    if (s.Presenter != nullptr) {
        // Target's memory is read directly on the next line, so commands still queued must be
        // carried out first.
        SDL_RenderFlush(s.Renderer);
        SDL_UpdateTexture(s.FrameTexture, nullptr, s.Target->pixels, s.Target->pitch);
        SDL_RenderCopy(s.Presenter, s.FrameTexture, nullptr, nullptr);
    } else if (s.Window != nullptr && s.KeepFrames) {
        const SizeI out = s.Output();
        // After a resize the old copy has the wrong dimensions and is replaced; otherwise the same
        // surface is filled again each frame.
        if (s.LastFrame != nullptr && (s.LastFrame->w != out.Width || s.LastFrame->h != out.Height)) {
            SDL_FreeSurface(s.LastFrame);
            s.LastFrame = nullptr;
        }
        if (s.LastFrame == nullptr) {
            s.LastFrame = SDL_CreateRGBSurfaceWithFormat(0, out.Width, out.Height, 32, SDL_PIXELFORMAT_RGBA32);
        }
        if (s.LastFrame != nullptr) {
            // Read before presenting, because the contents of a back buffer are undefined once it
            // has been shown.
            SDL_RenderReadPixels(s.Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s.LastFrame->pixels, s.LastFrame->pitch);
        }
    }
    // Offscreen there is no window to show, but presenting also runs the queued commands, so
    // Target is complete for ReadPixels and SaveScreenshot.
    SDL_RenderPresent(s.Presenter != nullptr ? s.Presenter : s.Renderer);
    s.FrameFinished = true;
    if (s.Scratch != nullptr && s.ScratchUsed + 60 < s.Frame) {  // not needed for a second of frames
        SDL_FreeSurface(s.Scratch);
        s.Scratch = nullptr;
    }
    // Trimming waits until the frame is presented, since the draws before it hold pointers into
    // these caches.
    s.TrimToBytes(s.Pictures, s.PictureBytes, s.PictureLimit());
    s.TrimToBytes(s.Lines, s.LineBytes, s.TextLimit());
    s.TrimStretches();
}

std::optional<Image> SdlRenderer::ReadPixels() const {
    const auto& s = *_impl;
    // Target holds the frame whenever drawing happens in memory; otherwise there is the window
    // copy, if EndFrame was told to keep one.
    SDL_Surface* frame = s.Target != nullptr ? s.Target : s.LastFrame;
    // During a frame the surface is half drawn, and before the first EndFrame it holds no frame at
    // all.
    if (frame == nullptr || s.InFrame || !s.FrameFinished) return std::nullopt;
    Image image;
    image.Width = frame->w;
    image.Height = frame->h;
    image.Rgba.resize(static_cast<std::size_t>(frame->w) * frame->h * 4);
    SDL_LockSurface(frame);
    // Image rows are packed, while the surface may pad its own, so whole-buffer copying would
    // shift the rows.
    for (int y = 0; y < frame->h; ++y) {
        std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch,
                    static_cast<std::size_t>(frame->w) * 4);
    }
    SDL_UnlockSurface(frame);
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    auto& s = *_impl;
    SDL_Surface* frame = s.Target != nullptr ? s.Target : s.LastFrame;
    // An offscreen renderer has a Target from its creation, so a missing frame concerns windows
    // drawn by SDL's renderer.
    if (s.Window != nullptr && frame == nullptr) {
        Log::Error("[Render] : No frame kept for a screenshot (KeepFramesForScreenshots is off): " + file.string());
        return false;
    }
    if (s.InFrame || !s.FrameFinished) {
        Log::Error("[Render] : A screenshot needs a finished frame (call it after EndFrame): " + file.string());
        return false;
    }
    std::error_code ec;
    // A failure to make the folder is not reported by itself; writing the file then fails and is
    // logged with its path.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(frame, file.c_str()) != 0) {
        Log::Error("[Render] : Cannot write screenshot " + file.string() + ": " + SdlError());
        return false;
    }
    return true;
}

}  // namespace Engine::Render
