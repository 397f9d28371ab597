#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input/InputSystem.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Render/IRenderer.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Graphic.h"

namespace SceneTesting {

// Sprites by key: every key exists at 64 x 32 pixels except those listed missing.
class FakeSprites : public Engine::Render::ISpriteLibrary {
public:
    // Each call is counted, even for a missing key, and builds a new sprite and texture. Two finds
    // of one key give different pointers, so compare the texture's Id, which is the key.
    std::shared_ptr<const Engine::Render::Sprite> Find(const std::string& key) override {
        ++lookups;
        if (missing.count(key) != 0) return nullptr;
        auto texture = std::make_shared<Engine::Render::Texture>();
        texture->Width = 64;
        texture->Height = 32;
        texture->Id = key;
        auto sprite = std::make_shared<Engine::Render::Sprite>();
        sprite->SourceTexture = texture;
        sprite->TextureRect = {0.0F, 0.0F, 64.0F, 32.0F};
        return sprite;
    }
    Engine::Render::SliceBorders Borders(const std::string& key) override {
        const auto it = borders.find(key);
        return it == borders.end() ? Engine::Render::SliceBorders{} : it->second;
    }
    std::map<std::string, Engine::Render::SliceBorders> borders;
    // Only the presence of a key counts; the number stored with it is ignored, so an entry of 0 is
    // still missing.
    std::map<std::string, int> missing;
    int lookups = 0;
};

// Records the frame's calls; "what" names them in order: the sprite key, the
// text, "fill", "push", "pop".
class FakeRenderer : public Engine::Render::IRenderer {
public:
    explicit FakeRenderer(int width = 1080, int height = 1920) : size{width, height} {}
    Engine::Render::SizeI OutputSize() const override { return size; }
    // Drops the previous frame's records, so they must be read before the next one begins.
    // Screenshots and the frame count carry on across frames.
    void BeginFrame(Engine::Render::Color) override {
        sprites.clear();
        texts.clear();
        fills.clear();
        clips.clear();
        what.clear();
        ++frames;
    }
    void DrawSprite(const Engine::Render::SpriteDraw& d) override {
        sprites.push_back(d);
        // A draw without a picture is still recorded, under "?".
        what.push_back(d.Picture ? d.Picture->SourceTexture->Id : std::string("?"));
    }
    void FillRect(const Engine::Render::Rect& r, Engine::Render::Color c) override {
        fills.push_back({r, c});
        what.emplace_back("fill");
    }
    void DrawText(const Engine::Render::TextDraw& d) override {
        texts.push_back(d);
        what.push_back(d.Text);
    }
    // Made-up but predictable measures: half the font size for each byte, one line high. "Ready!"
    // at 24 pixels gives 72 x 24; the other arguments have no effect.
    Engine::Render::Vector2 MeasureText(const std::string& text, float sizePixels, float, bool, bool) override {
        return {static_cast<float>(text.size()) * sizePixels * 0.5F, sizePixels};
    }
    void PushClip(const Engine::Render::Rect& r) override {
        clips.push_back(r);
        what.emplace_back("push");
    }
    void PopClip() override { what.emplace_back("pop"); }
    void EndFrame() override {}
    bool SaveScreenshot(const std::filesystem::path& file) override {
        // The path is kept even when saveWorks is false, so a test of a failed save can still see
        // the attempt.
        shots.push_back(file);
        return saveWorks;
    }

    struct Fill {
        Engine::Render::Rect rect;
        Engine::Render::Color color;
    };
    Engine::Render::SizeI size;
    std::vector<Engine::Render::SpriteDraw> sprites;
    std::vector<Engine::Render::TextDraw> texts;
    std::vector<Fill> fills;
    std::vector<Engine::Render::Rect> clips;
    std::vector<std::string> what;
    std::vector<std::filesystem::path> shots;
    bool saveWorks = true;
    int frames = 0;
};

// A manual-clock frame loop, scenes, sprites, a renderer and the input system.
struct SceneFixture {
    SceneFixture() {
        scenes.SetSpriteLibrary(sprites);
        scenes.SetScreenSize({1080.0F, 1920.0F});
        scene = scenes.CreateScene("Test");
    }

    // A screen-space canvas at the reference resolution, filling the screen.
    Engine::Scene::Node& AddCanvas(const std::string& name, const std::string& layer = "UI", int order = 0) {
        // A root made as a rect, so that children can anchor to it; the reference returned belongs
        // to the scene.
        auto& node = scene->CreateRoot(name, true);
        auto& canvas = node.AddComponent<Engine::Scene::Canvas>();
        canvas.Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        canvas.SetSortingLayerName(layer);
        canvas.SetSortingOrder(order);
        node.AddComponent<Engine::Scene::CanvasScaler>();
        return node;
    }
    // A rect child with its size and centre position (parent centre anchors).
    static Engine::Scene::Node& AddRect(Engine::Scene::Node& parent, const std::string& name, float x, float y, float w,
                                        float h) {
        // The anchors stay at their centred defaults; a test that needs others sets them
        // afterwards.
        auto& node = parent.CreateChild(name);
        node.SetAnchoredPosition({x, y});
        node.SetSizeDelta({w, h});
        return node;
    }
    // An image whose sprite key is its node's name, so draw calls say who drew.
    static Engine::UI::Image& AddImage(Engine::Scene::Node& parent, const std::string& name, float x, float y, float w,
                                       float h) {
        auto& image = AddRect(parent, name, x, y, w, h).AddComponent<Engine::UI::Image>();
        image.SpriteKey = name;
        return image;
    }

    // Top-left output pixels, as the window reports them.
    void Pointer(Engine::Platform::PointerSample::Kind kind, float x, float y, std::int64_t id = 0) {
        Engine::Platform::PointerSample s;
        s.What = kind;
        s.X = x;
        s.Y = y;
        s.PointerId = id;
        input.ProcessPointer(s);
    }
    // Press and release share the point and the default pointer id, and no frame runs between
    // them.
    void Tap(float x, float y) {
        Pointer(Engine::Platform::PointerSample::Kind::Down, x, y);
        Pointer(Engine::Platform::PointerSample::Kind::Up, x, y);
    }
    // The node drawn on top at a top-left pixel.
    Engine::Scene::Node* HitAt(float x, float y) {
        // Raycast counts y from the bottom, so a pixel at y = 100 is asked for at 1820. The flip
        // uses the fixture's starting height of 1920 and does not follow a later SetScreenSize.
        return Engine::UI::Raycast(scenes, {x, 1920.0F - y}).HitNode;
    }
    void Frame() { loop.Step(1.0 / 60.0); }
    void Draw() { drawer.Draw(scenes, renderer); }

    // Declaration order matters from here on: the scene manager takes this loop's address and the
    // input system takes the scenes. Members are destroyed in reverse, so the loop goes last.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    std::shared_ptr<FakeSprites> sprites = std::make_shared<FakeSprites>();
    FakeRenderer renderer;
    Engine::UI::FrameDrawer drawer;
    Engine::Input::InputSystem input{scenes};
    Engine::Scene::Scene* scene = nullptr;
};

}  // namespace SceneTesting
