/*
 * Times whole frames of a screen in constant motion, from the animation ticks to the draw calls.
 * AnimatedScreen builds the node tree once and starts tweens and animators that write into it;
 * Frame then steps the loop by a fixed 1/60 s and draws the result. Tweens write straight to
 * components, while animators go through NodeAnimatable, which turns a path and a property name
 * into a component write. All of them hang on the one FrameLoop, so a single Step moves
 * everything. Both benchmarks run some untimed frames first, so work done only on first use stays
 * out of the timing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/IAnimatable.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Render/RecordingRenderer.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"

using namespace Engine::Scene;
using namespace Engine::UI;

namespace {

// An animator's writes onto a node tree: paths below the object, looked up once.
class NodeAnimatable final : public Engine::Animation::IAnimatable {
public:
    // Holds a NodeRef instead of a pointer and asks it for the live node on each use, so a write
    // to a node that is gone is dropped.
    explicit NodeAnimatable(Node& root) : _root(root.Ref()) {}

    // Writes reach a node only if it has the matching component: alpha goes to any Graphic,
    // fillAmount to an Image alone. Other property names are ignored without an error, so a
    // misspelt track simply does nothing.
    void SetFloat(const std::string& path, const std::string& property, float value) override {
        Node* n = At(path);
        if (n == nullptr) return;
        if (property == "alpha") {
            if (auto* g = n->GetComponent<Graphic>()) g->Color.A = value;
        } else if (property == "fillAmount") {
            if (auto* i = n->GetComponent<Image>()) i->FillAmount = value;
        }
    }
    void SetVector(const std::string& path, const std::string& property, const Engine::Tween::Vector3& v,
                   int components) override {
        Node* n = At(path);
        if (n == nullptr) return;
        if (property == "scale") {
            // A two-value scale, such as the Idle clip's [1.04, 0.96], has no Z of its own, so the
            // node's present Z is kept.
            const Vec3 s = n->LocalScale();
            n->SetLocalScale({v.X, v.Y, components > 2 ? v.Z : s.Z});
        } else if (property == "anchoredPosition") {
            n->SetAnchoredPosition({v.X, v.Y});
        } else if (property == "rotation") {
            // A rotation turns the node in the screen plane only: X and Y of the value are not
            // used.
            n->SetLocalRotation(v.Z);
        }
    }
    // The property name is not looked at, so a color track of any name sets the whole colour,
    // alpha included. A color track and an alpha track on the same node would overwrite each
    // other.
    void SetColor(const std::string& path, const std::string&, const Engine::Render::Color& value) override {
        if (Node* n = At(path)) {
            if (auto* g = n->GetComponent<Graphic>()) g->Color = value;
        }
    }
    void SetSprite(const std::string& path, const std::string& sprite) override {
        if (Node* n = At(path)) {
            if (auto* i = n->GetComponent<Image>()) i->SpriteKey = sprite;
        }
    }
    void SetActive(const std::string& path, bool active) override {
        if (Node* n = At(path)) n->SetActive(active);
    }

private:
    // Finds the node for a path, where the empty path means the root itself. The first lookup
    // walks the tree and the result is cached, because the animators ask for the same few paths on
    // each tick. A miss is cached too, as an empty NodeRef, so a node created under that path
    // later is not picked up.
    Node* At(const std::string& path) {
        auto it = _nodes.find(path);
        if (it == _nodes.end()) {
            Node* root = _root.Live();
            Node* found = root == nullptr ? nullptr : (path.empty() ? root : root->Find(path));
            it = _nodes.emplace(path, found != nullptr ? found->Ref() : NodeRef()).first;
        }
        return it->second.Live();
    }
    NodeRef _root;
    std::unordered_map<std::string, NodeRef> _nodes;
};

// A sheep that breathes and whose wool shimmers; a hit pops it.
std::shared_ptr<const Engine::Animation::AnimatorController> SheepController() {
    // Idle loops until the hit trigger sends it to Pop; Pop has no condition and goes back when
    // its clip has run out. The two write to different nodes: Idle moves the child "Sheep", while
    // Pop uses the empty path and so scales the whole tile, with its frame and coin text. Scale
    // keys hold two values and color keys four.
    const auto json = nlohmann::json::parse(R"({
      "kind": "controller", "name": "bench/sheep",
      "parameters": [{"name": "hit", "type": "trigger"}, {"name": "offset", "type": "float"}],
      "layers": [{"name": "Base Layer", "default": "Idle", "states": [
        {"name": "Idle", "clip": "Idle", "offsetParameter": "offset",
         "transitions": [{"to": "Pop", "conditions": [{"parameter": "hit", "mode": "if"}]}]},
        {"name": "Pop", "clip": "Pop", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
      ]}],
      "clips": [
        {"name": "Idle", "loop": true, "length": 1.6, "tracks": [
          {"path": "Sheep", "property": "scale", "interpolation": "smooth", "keys": [
            {"time": 0, "value": [1, 1]}, {"time": 0.8, "value": [1.04, 0.96]}, {"time": 1.6, "value": [1, 1]}]},
          {"path": "Sheep", "property": "color", "keys": [
            {"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.8, "value": [1, 0.97, 0.9, 1]}, {"time": 1.6, "value": [1, 1, 1, 1]}]}
        ]},
        {"name": "Pop", "length": 0.3, "tracks": [
          {"path": "", "property": "scale", "keys": [
            {"time": 0, "value": [1, 1]}, {"time": 0.15, "value": [1.2, 1.2]}, {"time": 0.3, "value": [1, 1]}]}
        ]}
      ]})");
    return Engine::Animation::AnimatorController::FromJson(json, "bench/sheep");
}

// Places a new child by anchored position and size delta. Picture and Words build on it, so the
// three differ only in the component they add.
Node& Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    auto& n = parent.CreateChild(name);
    n.SetAnchoredPosition(pos);
    n.SetSizeDelta(size);
    return n;
}

Image& Picture(Node& parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size, const char* color = nullptr) {
    auto& image = Box(parent, name, pos, size).AddComponent<Image>();
    image.SpriteKey = sprite;
    // With no colour given, the Image keeps its default, and the sprite is not tinted here.
    if (color != nullptr) ParseColor(color, image.Color);
    return image;
}

Text& Words(Node& parent, const std::string& name, const std::string& value, Vec2 pos, Vec2 size, float fontSize) {
    auto& t = Box(parent, name, pos, size).AddComponent<Text>();
    t.Value = value;
    t.FontSize = fontSize;
    ParseColor("#5D4037", t.Color);
    return t;
}

// The match screen with a popup open, all of it moving: two 8 x 7 fields of tiles
// (ground, sheep, frame, coin text; every sheep under an animator, every fourth
// tile's frame pulsing by tween), a top bar with a running timer and a
// popup sliding and fading in a loop. Real content sprites, so the software
// backend rasterises what the game will draw.
struct AnimatedScreen {
    // Builds the tree from the back to the front, since later siblings draw over earlier ones, and
    // starts each tween beside the node it moves. The lambdas hold plain references and pointers
    // to components, which is valid because nothing here destroys a node once it is made.
    AnimatedScreen() {
        scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>());
        Scene* scene = scenes.CreateScene("Match");
        auto& game = scene->CreateRoot("GameCanvas", true);
        game.AddComponent<Canvas>().Mode = RenderMode::ScreenSpaceOverlay;
        game.AddComponent<CanvasScaler>();
        // A zero size with anchors at opposite corners stretches the picture over the whole
        // canvas.
        Picture(game, "Backdrop", "ui/white", {0, 0}, {0, 0}, "#FFF4DC").GetNode().SetAnchors({0, 0}, {1, 1});

        auto& bar = Picture(game, "TopBar", "ui/panel", {0, 860}, {1040, 180}).GetNode();
        bar.GetComponent<Image>()->Type = ImageType::Sliced;
        Words(bar, "Score", "12 / 20", {-350, 0}, {240, 80}, 48);
        Words(bar, "Opponent", "Farmer Bot", {330, 0}, {300, 80}, 44);
        auto& timer = Picture(bar, "Timer", "ui/white", {0, -70}, {400, 20}, "#FFA726");
        timer.Type = ImageType::Filled;
        // The bar empties over 15 seconds and starts again full. Only the fill moves; the clock
        // text below stays at "0:15".
        tweens.FromTo([&timer](float v) { timer.FillAmount = v; }, 1.0F, 0.0F, 15.0F).SetLoops(-1);
        auto& clock = Words(bar, "Clock", "0:15", {0, 10}, {200, 80}, 56);
        clock.Bold = true;

        const auto controller = SheepController();
        for (int side = 0; side < 2; ++side) {
            auto& field = Box(game, side == 0 ? "PlayerField" : "OpponentField", {0, side == 0 ? -480.0F : 300.0F}, {1040, 910});
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 8; ++col) {
                    // Tile centres are 130 apart around the field's middle: x from -455 to 455 and
                    // y from 390 down to -390. Eight columns and seven rows fill the 1040 x 910
                    // field exactly, and the 124-wide tiles leave gaps of 6.
                    const Vec2 at{-455.0F + 130.0F * static_cast<float>(col), 390.0F - 130.0F * static_cast<float>(row)};
                    auto& tile = Picture(field, "Tile", "ui/white", at, {124, 124}, (row + col) % 2 == 0 ? "#7CB342" : "#8BC34A").GetNode();
                    Picture(tile, "Sheep", "ui/badge", {0, 0}, {104, 104});
                    auto& frame = Picture(tile, "Frame", "ui/star", {40, 40}, {40, 40});
                    frame.GetNode().SetActive((row + col) % 3 == 0);
                    Words(tile, "Coins", "+" + std::to_string(row + col), {0, -44}, {110, 34}, 28);
                    // Each animator is rooted at its own tile, so the path "Sheep" finds that
                    // tile's child although all tiles share the same names. The controller is one
                    // shared, constant object.
                    auto animator = animators.Create(controller, std::make_shared<NodeAnimatable>(tile));
                    // Spreads the start of the Idle loop from 0 to 55/56 over a field, so the
                    // sheep do not breathe in step. The tile at row 2, column 3 gets 19/56. Both
                    // fields use the same offsets.
                    animator->SetFloat("offset", static_cast<float>(row * 8 + col) / 56.0F);
                    sheep.push_back(std::move(animator));
                    // A row has eight tiles, so this picks columns 0 and 4: 14 frames a field, 28
                    // in all. Some of these frames are inactive, such as row 1, column 0, and
                    // their tweens run all the same.
                    if ((row * 8 + col) % 4 == 0) {
                        auto* image = &frame;
                        tweens.FromTo([image](float a) { image->Color.A = a; }, 1.0F, 0.3F, 0.7F)
                            .SetLoops(-1, Engine::Tween::LoopType::Yoyo);
                    }
                }
            }
        }

        auto& popupCanvas = scene->CreateRoot("PopupCanvas", true);
        auto& pc = popupCanvas.AddComponent<Canvas>();
        pc.Mode = RenderMode::ScreenSpaceOverlay;
        // Lifts the popup above the game canvas, which keeps its default order.
        pc.SetSortingOrder(10);
        popupCanvas.AddComponent<CanvasScaler>();
        Picture(popupCanvas, "Shade", "ui/white", {0, 0}, {0, 0}, "#00000066").GetNode().SetAnchors({0, 0}, {1, 1});
        auto& panel = Picture(popupCanvas, "Panel", "ui/panel", {0, 0}, {860, 900}).GetNode();
        panel.GetComponent<Image>()->Type = ImageType::Sliced;
        // One alpha on the panel fades its whole subtree. The shade is the panel's sibling, not
        // its child, so it keeps its strength.
        auto& group = panel.AddComponent<CanvasGroup>();
        Words(panel, "Title", "Level up!", {0, 340}, {760, 110}, 80).Bold = true;
        Words(panel, "Body", "Your flock grew by three sheep and you earned a booster", {0, 180}, {760, 180}, 44);
        for (int i = 0; i < 5; ++i) {
            Picture(panel, "Star" + std::to_string(i), "ui/star", {-240.0F + 120.0F * static_cast<float>(i), 20}, {100, 100});
        }
        auto& ok = Picture(panel, "Ok", "ui/button", {0, -330}, {420, 140}).GetNode();
        ok.GetComponent<Image>()->Type = ImageType::Sliced;
        ok.AddComponent<Button>();
        Words(ok, "Label", "Collect", {0, 0}, {400, 120}, 56).Bold = true;
        auto* panelNode = &panel;
        // OutBack overshoots, so the panel rises a little past 0 before it settles, and Yoyo then
        // plays the same path backwards. Moving the panel moves everything under it.
        tweens.FromTo([panelNode](const Engine::Tween::Vector2& p) { panelNode->SetAnchoredPosition({p.X, p.Y}); },
                      Engine::Tween::Vector2{0, -80}, Engine::Tween::Vector2{0, 0}, 0.5F)
            .SetEase(Engine::Tween::Ease::OutBack)
            .SetLoops(-1, Engine::Tween::LoopType::Yoyo);
        tweens.FromTo([&group](float a) { group.Alpha = a; }, 0.6F, 1.0F, 0.5F).SetLoops(-1, Engine::Tween::LoopType::Yoyo);

        scenes.ForEachRoot([this](Node& root) { Count(root); });
    }
    // Counts a node and, by recursion, all its descendants, active or not. The 112 tiles alone
    // give 448, four nodes each.
    void Count(const Node& n) {
        ++nodes;
        for (const auto& c : n.Children()) Count(*c);
    }
    // One frame: the loop's ticks (scenes, tweens, animators), then layout and drawing.
    void Frame(Engine::Render::IRenderer& renderer) {
        // Pops one sheep each 90 frames, 1.5 seconds of animation time. Frame 90 picks index 1,
        // frame 180 index 2, and index 0 comes only at frame 10080, when the 112 sheep wrap round.
        // The trigger is set before Step so that this frame's tick can act on it.
        if (++frame % 90 == 0) sheep[static_cast<std::size_t>(frame / 90) % sheep.size()]->SetTrigger("hit");
        // A fixed step, not the measured time, so a slow machine animates the same frames as a
        // fast one.
        loop.Step(1.0 / 60.0);
        drawer.Draw(scenes, renderer);
    }

    // The order of these members matters. The loop comes first because the tweens, animators and
    // scenes are built on it, and it is destroyed last for the same reason. The sheep go before
    // the animator system that made them.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Tween::TweenManager tweens{loop};
    Engine::Animation::AnimatorSystem animators{loop};
    SceneManager scenes{&loop};
    FrameDrawer drawer;
    std::vector<std::shared_ptr<Engine::Animation::Animator>> sheep;
    int nodes = 0;
    long frame = 0;
};

void Report(benchmark::State& state, const AnimatedScreen& screen) {
    state.counters["nodes"] = screen.nodes;
    // The constructor starts 31 tweens: the timer, 28 frames, the panel's slide and its fade. All
    // loop without end, so the number should hold however long the run is.
    state.counters["tweens"] = static_cast<double>(screen.tweens.ActiveCount());
    state.counters["animators"] = static_cast<double>(screen.animators.Count());
}

// Everything a frame costs but the rasterising, at the reference size.
void BM_AnimatedBusyScreenRecording(benchmark::State& state) {
    AnimatedScreen screen;
    Engine::Render::RecordingRenderer renderer({1080, 1920});
    renderer.SetRecordCalls(state.range(0) != 0);
    // Lets NodeAnimatable fill its path caches, and the first layout happen, before the clock
    // starts.
    screen.Frame(renderer);
    for (auto _ : state) screen.Frame(renderer);
    Report(state, screen);
    const auto& c = renderer.LastFrameCounts();
    state.counters["draw_calls"] = static_cast<double>(c.Sprites + c.Rects + c.Texts);
}
BENCHMARK(BM_AnimatedBusyScreenRecording)->ArgName("record_calls")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the headless software backend at 540 x 960.
void BM_AnimatedBusyScreenSoftware(benchmark::State& state) {
    AnimatedScreen screen;
    auto renderer = Engine::Render::SdlRenderer::CreateSoftware({540, 960});
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    // Set before the first frame, so layout measures texts with the renderer that will draw them.
    screen.scenes.SetTextMeasurer(MeasureTextWith(*renderer));
    for (int i = 0; i < 3; ++i) screen.Frame(*renderer);  // rasterise sprites and texts once
    for (auto _ : state) screen.Frame(*renderer);
    Report(state, screen);
    state.counters["cached_pictures"] = static_cast<double>(renderer->Stats().Textures);
    state.counters["text_renders"] = static_cast<double>(renderer->Stats().TextRenders);
}
BENCHMARK(BM_AnimatedBusyScreenSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
