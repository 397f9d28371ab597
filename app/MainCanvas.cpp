/*
 * Builds a screen with the game's title as a node tree in code, and lets two of its texts be
 * changed afterwards. The meadow and the emblem hang on the canvas root and follow the whole
 * screen, while the title, status, details panel and hint sit under a node fitted to the safe
 * area. Two small components keep the layout right from frame to frame, one choosing how the
 * canvas scales and the other turning pixel insets into canvas offsets. Text changes and the
 * title's click reach their nodes through stored references, which are checked before use.
 */
#include "app/MainCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"

namespace Ramfold::App {
namespace {

using Engine::Render::Color;
using Engine::Scene::Node;
using Engine::Scene::Vec2;

constexpr Vec2 REFERENCE{1080.0F, 1920.0F};
// Share of the screen height the meadow covers.
constexpr float MEADOW_TOP = 0.36F;

Color Hex(const char* text) {
    Color c;
    Engine::UI::ParseColor(text, c);
    return c;
}

// Matches the screen's narrow side, so the whole reference area stays in view
// on a wide window as on a tall phone.
class FitReference final : public Engine::Scene::Component {
protected:
    void Tick(float) override {
        auto* scaler = GetNode().GetComponent<Engine::Scene::CanvasScaler>();
        const auto* scene = GetNode().GetScene();
        if (scaler == nullptr || scene == nullptr) return;
        const Vec2 screen = scene->Manager().ScreenSize();
        if (screen.X <= 0.0F || screen.Y <= 0.0F) return;
        // Narrow is meant against the reference ratio of 0.5625, not as width against height:
        // 1080x2400 gives 0.45 and matches the width (0), while 800x1000 gives 0.8 and matches the
        // height (1).
        scaler->MatchWidthOrHeight = screen.X / screen.Y > REFERENCE.X / REFERENCE.Y ? 1.0F : 0.0F;
    }
};

// Keeps its node inside the safe area: the insets in pixels become offsets in canvas units.
class SafeAreaFitter final : public Engine::Scene::Component {
public:
    explicit SafeAreaFitter(std::function<Engine::Render::Rect()> area) : _area(std::move(area)) {}

    // Needs a canvas above it, a scene and a positive scale; without them the offsets stay as they
    // were. On a 540x960 screen with a safe area at 0,44 of 540x882, the bottom inset is 960 - 44
    // - 882 = 34. At a scale of 0.5 the offsets become 68 at the bottom and -88 at the top.
    void Fit() {
        const auto* canvas = GetNode().GetComponentInParent<Engine::Scene::Canvas>();
        const auto* scene = GetNode().GetScene();
        if (canvas == nullptr || scene == nullptr || !_area) return;
        const Vec2 screen = scene->Manager().ScreenSize();
        const float scale = canvas->ScaleFactor();
        if (scale <= 0.0F) return;
        const auto safe = _area();
        const float left = safe.X;
        const float top = safe.Y;
        // An area reaching past the screen counts as no inset rather than a negative one, which
        // would push the node outside.
        const float right = std::max(0.0F, screen.X - safe.X - safe.Width);
        const float bottom = std::max(0.0F, screen.Y - safe.Y - safe.Height);
        GetNode().SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        GetNode().SetOffsetMin({left / scale, bottom / scale});
        GetNode().SetOffsetMax({-right / scale, -top / scale});
    }

protected:
    void OnEnable() override { Fit(); }
    // Repeated each frame, so a resized window or a new scale is followed without an event.
    void Tick(float) override { Fit(); }

private:
    std::function<Engine::Render::Rect()> _area;
};

Node& Stretch(Node& parent, const std::string& name) {
    Node& n = parent.CreateChild(name);
    n.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    n.SetSizeDelta({0.0F, 0.0F});
    return n;
}

// A box hanging from the top centre of its parent, `down` canvas units below the edge.
Node& FromTop(Node& parent, const std::string& name, float down, Vec2 size) {
    // The sign flips because canvas y grows upwards. The title at 300 with a height of 220 ends at
    // 520, which leaves 40 units before the status line at 560.
    Node& n = parent.CreateChild(name);
    n.SetAnchors({0.5F, 1.0F}, {0.5F, 1.0F});
    n.SetPivot({0.5F, 1.0F});
    n.SetAnchoredPosition({0.0F, -down});
    n.SetSizeDelta(size);
    return n;
}

Engine::UI::Text& AddText(Node& node, const std::string& value, float size, const char* color, bool bold = false) {
    auto& text = node.AddComponent<Engine::UI::Text>();
    text.Value = value;
    text.FontSize = size;
    text.Color = Hex(color);
    text.Bold = bold;
    return text;
}

}  // namespace

MainCanvas::MainCanvas(Engine::Scene::Scene& scene, Engine::Tween::TweenManager& tweens,
                       std::function<Engine::Render::Rect()> safeArea) {
    Node& root = scene.CreateRoot(ROOT_NAME, true);
    auto& canvas = root.AddComponent<Engine::Scene::Canvas>();
    canvas.Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
    canvas.SetSortingOrder(SORTING_ORDER);
    auto& scaler = root.AddComponent<Engine::Scene::CanvasScaler>();
    scaler.ReferenceResolution = REFERENCE;
    root.AddComponent<FitReference>();

    // Cream sky (the camera's clear colour) over a meadow; the meadow's edge is a darker band.
    Node& meadow = Stretch(root, "Meadow");
    // Replaces the anchors from Stretch; the zero size delta stays, so the meadow fills the lowest
    // 36% of the canvas, about 691 of 1920 units.
    meadow.SetAnchors({0.0F, 0.0F}, {1.0F, MEADOW_TOP});
    meadow.AddComponent<Engine::UI::Image>().Color = Hex("#7CB342");
    Node& edge = meadow.CreateChild("Edge");
    edge.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    edge.SetPivot({0.5F, 1.0F});
    edge.SetSizeDelta({0.0F, 28.0F});
    edge.AddComponent<Engine::UI::Image>().Color = Hex("#558B2F");
    meadow.GetComponent<Engine::UI::Image>()->RaycastTarget = false;
    edge.GetComponent<Engine::UI::Image>()->RaycastTarget = false;

    // The emblem stands on the meadow's edge, clear of the texts under a notch too.
    Node& emblem = root.CreateChild("Emblem");
    emblem.SetAnchors({0.5F, MEADOW_TOP}, {0.5F, MEADOW_TOP});
    emblem.SetPivot({0.5F, 0.0F});
    // The same 16 the bobbing starts from, so the emblem does not jump on the first step.
    emblem.SetAnchoredPosition({0.0F, 16.0F});
    emblem.SetSizeDelta({360.0F, 360.0F});
    auto& badge = emblem.AddComponent<Engine::UI::Image>();
    badge.SpriteKey = "ui/badge";
    badge.PreserveAspect = true;
    badge.RaycastTarget = false;
    // The emblem bobs on the grass: proof that frames advance and tweens run. It moves
    // rather than scales, so no picture is rasterised again.
    const auto emblemRef = emblem.Ref();
    // Goes from 16 to 36 and back in 2.4 seconds and has no end of its own, so the link to the
    // emblem's life is what stops it.
    tweens
        .FromTo(
            [emblemRef](float y) {
                if (Node* n = emblemRef.Get()) n->SetAnchoredPosition({0.0F, y});
            },
            16.0F, 36.0F, 1.2F)
        .SetEase(Engine::Tween::Ease::InOutSine)
        .SetLoops(-1, Engine::Tween::LoopType::Yoyo)
        .SetLink(emblem.Life());

    Node& safe = Stretch(root, "SafeArea");
    safe.AddComponent<SafeAreaFitter>(std::move(safeArea));

    Node& title = FromTop(safe, "Title", 300.0F, {960.0F, 220.0F});
    auto& titleText = AddText(title, "Ramfold", 170.0F, "#5D4037", true);
    titleText.RaycastTarget = true;
    auto& button = title.AddComponent<Engine::UI::Button>();
    button.TargetGraphic = &titleText;
    Node& status = FromTop(safe, "Status", 560.0F, {960.0F, 90.0F});
    AddText(status, "", 52.0F, "#8D6E63");
    _status = status.Ref();

    Node& info = safe.CreateChild("Info");
    info.SetSizeDelta({880.0F, 620.0F});
    info.SetAnchoredPosition({0.0F, 10.0F});
    auto& panel = info.AddComponent<Engine::UI::Image>();
    panel.SpriteKey = "ui/panel";
    panel.Type = Engine::UI::ImageType::Sliced;
    // SetInfo looks this node up by its name, so the two have to change together.
    Node& infoText = Stretch(info, "Text");
    // A margin of 60 on each side leaves 760x500 of the 880x620 panel for the text.
    infoText.SetOffsetMin({60.0F, 60.0F});
    infoText.SetOffsetMax({-60.0F, -60.0F});
    AddText(infoText, "", 44.0F, "#5D4037");
    info.SetActive(false);
    _info = info.Ref();

    Node& hint = safe.CreateChild("Hint");
    hint.SetAnchors({0.5F, 0.0F}, {0.5F, 0.0F});
    hint.SetPivot({0.5F, 0.0F});
    hint.SetAnchoredPosition({0.0F, 140.0F});
    hint.SetSizeDelta({960.0F, 70.0F});
    AddText(hint, "Tap the title for details", 42.0F, "#FAFAF5");

    // The handler holds `this`, so the object must stay at its address while the subscription
    // lives.
    _titleClick = button.OnClick.Subscribe([this] {
        if (Node* n = _info.Live()) n->SetActive(!n->ActiveSelf());
    });
}

// Writes to the Text the constructor put on the status node, and does nothing when the reference
// gives no node.
void MainCanvas::ShowPlayer(const std::string& line) {
    if (Node* status = _status.Live()) status->GetComponent<Engine::UI::Text>()->SetText(line);
}

// Changes the text only; showing and hiding the panel is left to the title's click.
void MainCanvas::SetInfo(const std::string& text) {
    if (Node* info = _info.Live()) {
        if (Node* t = info->Find("Text")) t->GetComponent<Engine::UI::Text>()->SetText(text);
    }
}

}  // namespace Ramfold::App
