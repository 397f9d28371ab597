/*
 * Times the CPU side of a user interface frame, and of a tap on it, with nothing rasterised.
 * BusyScreen builds a static tree of canvases, tiles and a popup with a scroll list, backed by a
 * stub sprite library and a renderer that only counts. The frame benchmark updates the scenes and
 * draws them in each iteration; the tap benchmark draws once and then only feeds pointer samples.
 * No sprite file or font is read, so the results depend on the scene code and these stubs.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Input/InputSystem.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Layout.h"
#include "engine/UI/Selectable.h"

using namespace Engine::Scene;
using namespace Engine::UI;

namespace {

// Counts calls; draws nothing.
class CountingRenderer : public Engine::Render::IRenderer {
public:
    Engine::Render::SizeI OutputSize() const override { return {1080, 1920}; }
    void BeginFrame(Engine::Render::Color) override {}
    // The count is never reset, so it runs over all frames drawn. A clip counts once, at its push;
    // the pop adds nothing.
    void DrawSprite(const Engine::Render::SpriteDraw&) override { ++calls; }
    void FillRect(const Engine::Render::Rect&, Engine::Render::Color) override { ++calls; }
    void DrawText(const Engine::Render::TextDraw&) override { ++calls; }
    // Stands in for a font: half the font size per byte and one line high, whatever the wrap width
    // or boldness. "0:15" at size 40 measures 4 * 40 * 0.5 = 80 by 40. Layout thus gets the same
    // sizes on each machine.
    Engine::Render::Vector2 MeasureText(const std::string& t, float s, float, bool, bool) override {
        return {static_cast<float>(t.size()) * s * 0.5F, s};
    }
    void PushClip(const Engine::Render::Rect&) override { ++calls; }
    void PopClip() override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    long calls = 0;
};

class Sprites : public Engine::Render::ISpriteLibrary {
public:
    // Any key succeeds, so no node goes undrawn for want of a sprite. There is no cache: each call
    // allocates a new texture and a new sprite, and a caller that looks up per frame pays for that
    // in the timing.
    std::shared_ptr<const Engine::Render::Sprite> Find(const std::string& key) override {
        auto texture = std::make_shared<Engine::Render::Texture>();
        texture->Width = texture->Height = 128;
        texture->Id = key;
        auto sprite = std::make_shared<Engine::Render::Sprite>();
        sprite->SourceTexture = texture;
        sprite->TextureRect = {0, 0, 128, 128};
        return sprite;
    }
    Engine::Render::SliceBorders Borders(const std::string&) override { return {}; }
};

Node& Rect(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    auto& n = parent.CreateChild(name);
    n.SetAnchoredPosition(pos);
    n.SetSizeDelta(size);
    return n;
}

Image& Img(Node& parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size) {
    auto& image = Rect(parent, name, pos, size).AddComponent<Image>();
    image.SpriteKey = sprite;
    return image;
}

Text& Label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size) {
    auto& t = Rect(parent, name, pos, size).AddComponent<Text>();
    t.Value = text;
    return t;
}

// The image's node carries the Button and a label child of the same size, and the name serves as
// the label's text as well.
void AddButton(Node& parent, const std::string& name, Vec2 pos) {
    auto& image = Img(parent, name, "ui/button", pos, {300, 120});
    image.GetNode().AddComponent<Button>();
    Label(image.GetNode(), "Label", name, {0, 0}, {300, 120});
}

// The match screen with the settings popup open: a top bar, two 8 x 7 fields
// of tiles (ground, sheep, frame and coin text each), and a popup with a list.
struct BusyScreen {
    BusyScreen() {
        scenes.SetSpriteLibrary(std::make_shared<Sprites>());
        Scene* scene = scenes.CreateScene("Main");
        auto& game = scene->CreateRoot("GameCanvas", true);
        game.AddComponent<Canvas>().Mode = RenderMode::ScreenSpaceOverlay;
        game.AddComponent<CanvasScaler>();
        auto& bar = Img(game, "TopBar", "ui/panel", {0, 860}, {1080, 200}).GetNode();
        Label(bar, "Timer", "0:15", {0, 0}, {200, 80});
        Label(bar, "Score", "12 / 20", {-350, 0}, {200, 80});
        Label(bar, "Opponent", "Bot", {350, 0}, {200, 80});
        AddButton(bar, "Pause", {450, -50});
        for (int side = 0; side < 2; ++side) {
            // The fields lie side by side: 520 wide around -270 and 270, they cover -530 to -10
            // and 10 to 530 of the 1080 width.
            auto& field = Rect(game, side == 0 ? "PlayerField" : "OpponentField", {side == 0 ? -270.0F : 270.0F, 0}, {520, 460});
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 8; ++col) {
                    const Vec2 at{-227.5F + 65.0F * static_cast<float>(col), 195.0F - 65.0F * static_cast<float>(row)};
                    auto& tile = Img(field, "Tile", "tiles/ground", at, {64, 64}).GetNode();
                    Img(tile, "Sheep", "tiles/sheep", {0, 0}, {56, 56});
                    // Eleven of a field's 56 frames are active, those where row + col is 0, 5 or
                    // 10. The rest still count as nodes but are switched off.
                    Img(tile, "Frame", "tiles/frame", {0, 0}, {64, 64}).GetNode().SetActive((row + col) % 5 == 0);
                    Label(tile, "Coins", "+3", {0, 20}, {60, 24});
                }
            }
        }
        auto& popupCanvas = scene->CreateRoot("PopupCanvas", true);
        auto& pc = popupCanvas.AddComponent<Canvas>();
        pc.Mode = RenderMode::ScreenSpaceOverlay;
        pc.SetSortingOrder(10);
        popupCanvas.AddComponent<CanvasScaler>();
        auto& shade = Img(popupCanvas, "Shade", "ui/white", {0, 0}, {0, 0});
        shade.GetNode().SetAnchors({0, 0}, {1, 1});
        auto& panel = Img(popupCanvas, "Panel", "ui/panel", {0, 0}, {900, 1200}).GetNode();
        panel.AddComponent<CanvasGroup>().Alpha = 0.9F;
        Label(panel, "Title", "Settings", {0, 520}, {800, 100});
        Label(panel, "Body", "Sound, music and haptics", {0, 420}, {800, 80}).Wrap = true;
        auto& view = Img(panel, "Viewport", "ui/white", {0, -50}, {800, 700}).GetNode();
        // The six rows of 110 and five gaps of 10 come to 710, just over the viewport's 700, so
        // the mask has something to cut.
        view.AddComponent<RectMask2D>();
        auto& content = Rect(view, "Content", {0, 0}, {0, 0});
        // Spans the viewport's width and hangs from its top edge. With the pivot at the top too,
        // the height the fitter sets below grows downwards and the first row stays in place.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5F, 1});
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        column.Spacing = 10;
        // The rows are created with width 0 and rely on the column to give them its own width.
        column.ChildControlWidth = true;
        column.ChildForceExpandWidth = true;
        content.AddComponent<ContentSizeFitter>().VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 6; ++i) {
            auto& row = Img(content, "Row" + std::to_string(i), "ui/row", {0, 0}, {0, 110}).GetNode();
            row.AddComponent<Toggle>();
            Label(row, "Label", "Option " + std::to_string(i), {0, 0}, {600, 100});
        }
        AddButton(panel, "Close", {0, -520});
        AddButton(panel, "Support", {-250, -520});
        scenes.ForEachRoot([this](Node& root) { Count(root); });
    }
    void Count(const Node& n) {
        ++nodes;
        for (const auto& c : n.Children()) Count(*c);
    }
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    // Unlike the loop-driven screen, these scenes are given no loop. The benchmark calls Update
    // itself, so only the scenes' tick is timed.
    SceneManager scenes{nullptr};
    CountingRenderer renderer;
    FrameDrawer drawer;
    int nodes = 0;
};

// One frame's CPU work for the scene: ticks, layout, destruction and drawing.
void BM_SceneFrameBusyScreen(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        // Update runs before Draw, so that what the tick changes or destroys is settled when the
        // frame is laid out.
        screen.scenes.Update(1.0F / 60.0F);
        auto stats = screen.drawer.Draw(screen.scenes, screen.renderer);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["nodes"] = screen.nodes;
    // The average holds because the count starts at 0 and draws happen only inside the timed loop.
    state.counters["calls_per_frame"] = static_cast<double>(screen.renderer.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneFrameBusyScreen)->Unit(benchmark::kMicrosecond);

// A tap on the busy screen: two raycasts through the draw order and the events.
void BM_SceneFrameBusyScreenTap(benchmark::State& state) {
    BusyScreen screen;
    Engine::Input::InputSystem input(screen.scenes);
    // One untimed draw lays the tree out, so the raycasts meet nodes with real rectangles. It is
    // not repeated, which keeps drawing out of the tap's cost.
    screen.drawer.Draw(screen.scenes, screen.renderer);
    for (auto _ : state) {
        Engine::Platform::PointerSample s;
        // The middle of the 1080 x 1920 output, 0 in the canvas's own terms. The list's top is at
        // 300 and its rows are 120 apart, so row 2, from 60 down to -50, lies under the tap. Down
        // and up at the same point make a full press.
        s.X = 540;
        s.Y = 960;
        s.What = Engine::Platform::PointerSample::Kind::Down;
        input.ProcessPointer(s);
        s.What = Engine::Platform::PointerSample::Kind::Up;
        input.ProcessPointer(s);
    }
}
BENCHMARK(BM_SceneFrameBusyScreenTap)->Unit(benchmark::kMicrosecond);

}  // namespace
