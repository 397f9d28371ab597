/*
 * Maps the type names used in node templates to builders that attach and configure scene and UI
 * components. A builder adds its component first, then reads keys from the JSON, often with the
 * component's current value as the fallback. References to other nodes are deferred through the
 * template context, because the named node may not be built yet when the key is read. Shared
 * readers cover the keys that several components have in common, and MakeBuiltinRegistry puts
 * these builders and the animation ones into one registry.
 */
#include "engine/UI/BuiltinComponents.h"

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SortingLayers.h"
#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Layout.h"
#include "engine/UI/ScreenFill.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI {
namespace {

using Scene::Node;
using Scene::TemplateContext;
using json = nlohmann::json;

// Color and raycast keys shared by Image and Text; an absent key keeps what the component was
// constructed with.
void ReadGraphic(Graphic& g, Node& n, const json& c, TemplateContext& ctx) {
    g.Color = ctx.Color(n, c, "color", g.Color);
    g.RaycastTarget = ctx.Bool(n, c, "raycastTarget", g.RaycastTarget);
}

// Queues a lookup of the node named by key and passes it to assign if it is found; an absent key
// leaves the component as it is. The lambda holds n and ctx by reference and key as a bare
// pointer, so the node and the context must live until the deferred work runs, and key must be a
// string literal or live as long.
template <typename F>
void DeferNode(Node& n, const json& c, TemplateContext& ctx, const char* key, F assign) {
    if (!c.contains(key)) return;
    // Read now and captured by value, since c is not kept for the deferred call.
    const std::string path = ctx.String(n, c, key, "");
    ctx.Defer([&n, path, &ctx, key, assign] {
        if (Node* found = ctx.ResolveNode(n, path, key)) assign(*found);
    });
}

// All or nothing: p is assigned after all four entries prove to be numbers, so [4, 4, "x", 8]
// reports an error and leaves the old padding whole.
void ReadPadding(RectPadding& p, Node& n, const json& c, TemplateContext& ctx) {
    const auto it = c.find("padding");
    if (it == c.end()) return;
    if (!it->is_array() || it->size() != 4) {
        ctx.Error(n, "\"padding\" is not [left, right, top, bottom]");
        return;
    }
    float v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) {
            ctx.Error(n, "\"padding\" holds something that is not a number");
            return;
        }
        v[i] = (*it)[i].get<float>();
    }
    p = {v[0], v[1], v[2], v[3]};
}

// Names accepted for childAlignment, shared by the linear groups and the grid.
const std::vector<std::pair<const char*, TextAnchor>> ANCHORS{
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// Keys common to the horizontal and vertical groups. The grid does not use this, as its spacing is
// a vector and not one number.
void ReadHv(HorizontalOrVerticalLayoutGroup& g, Node& n, const json& c, TemplateContext& ctx) {
    ReadPadding(g.Padding, n, c, ctx);
    g.ChildAlignment = ctx.Enum(n, c, "childAlignment", ANCHORS, g.ChildAlignment);
    g.Spacing = ctx.Float(n, c, "spacing", g.Spacing);
    g.ChildControlWidth = ctx.Bool(n, c, "childControlWidth", g.ChildControlWidth);
    g.ChildControlHeight = ctx.Bool(n, c, "childControlHeight", g.ChildControlHeight);
    g.ChildForceExpandWidth = ctx.Bool(n, c, "childForceExpandWidth", g.ChildForceExpandWidth);
    g.ChildForceExpandHeight = ctx.Bool(n, c, "childForceExpandHeight", g.ChildForceExpandHeight);
    g.ReverseArrangement = ctx.Bool(n, c, "reverseArrangement", g.ReverseArrangement);
}

const std::vector<std::pair<const char*, ContentSizeFitter::FitMode>> FITS{
    {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
    {"MinSize", ContentSizeFitter::FitMode::MinSize},
    {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};

}  // namespace

// Keys shared by Button, Toggle and Slider. The component must already be on its node, since the
// deferred target lookup keeps a pointer to it.
void ReadSelectable(Selectable& s, Node& n, const json& c, TemplateContext& ctx) {
    // An absent key sets true here, rather than keeping the component's current value.
    s.SetInteractable(ctx.Bool(n, c, "interactable", true));
    s.Transition = ctx.Enum<SelectionTransition>(n, c, "transition",
        {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint},
         {"SpriteSwap", SelectionTransition::SpriteSwap}},
        s.Transition);
    s.NormalColor = ctx.Color(n, c, "normalColor", s.NormalColor);
    s.PressedColor = ctx.Color(n, c, "pressedColor", s.PressedColor);
    s.DisabledColor = ctx.Color(n, c, "disabledColor", s.DisabledColor);
    s.PressedSprite = ctx.String(n, c, "pressedSprite", s.PressedSprite);
    s.DisabledSprite = ctx.String(n, c, "disabledSprite", s.DisabledSprite);
    if (c.contains("target")) {
        const std::string path = ctx.String(n, c, "target", "");
        // The node holds its components through pointers, so this address stays good when more are
        // added; the component must still exist when the deferred call runs.
        Selectable* self = &s;
        ctx.Defer([self, &n, path, &ctx] {
            if (Node* t = ctx.ResolveNode(n, path, "target")) {
                if (auto* g = t->GetComponent<Graphic>()) {
                    self->TargetGraphic = g;
                } else {
                    // Reported on n, the node whose template names the target, not on the node
                    // that was found.
                    ctx.Error(n, "\"target\" node \"" + path + "\" has no Image or Text");
                }
            }
        });
    }
}

// These builders capture nothing, so the set needs no services. A key read with a literal fallback
// overwrites the field even when absent; one read with the field itself keeps the constructed
// default. The names passed to Register are what templates write, so renaming one breaks the
// templates that use it.
void RegisterBuiltinComponents(Scene::ComponentRegistry& r) {
    r.Register("Canvas", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& canvas = n.AddComponent<Scene::Canvas>();
        canvas.Mode = ctx.Enum<Scene::RenderMode>(n, c, "renderMode",
            {{"ScreenSpaceOverlay", Scene::RenderMode::ScreenSpaceOverlay},
             {"ScreenSpaceCamera", Scene::RenderMode::ScreenSpaceCamera},
             {"WorldSpace", Scene::RenderMode::WorldSpace}},
            canvas.Mode);
        const std::string layer = ctx.String(n, c, "sortingLayer", "UI");
        // An unknown layer such as "Uii" is reported, then replaced by "UI", so the canvas does
        // not carry a name that was not found.
        if (!Scene::SortingLayers::Exists(layer)) ctx.Error(n, "unknown sorting layer \"" + layer + "\"");
        canvas.SetSortingLayerName(Scene::SortingLayers::Exists(layer) ? layer : "UI");
        canvas.SetSortingOrder(ctx.Int(n, c, "sortingOrder", 0));
        canvas.SetOverrideSorting(ctx.Bool(n, c, "overrideSorting", false));
        canvas.PlaneDistance = ctx.Float(n, c, "planeDistance", canvas.PlaneDistance);
    });
    r.Register("CanvasScaler", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& s = n.AddComponent<Scene::CanvasScaler>();
        s.ScaleMode = ctx.Enum<Scene::CanvasScaler::Mode>(n, c, "scaleMode",
            {{"ConstantPixelSize", Scene::CanvasScaler::Mode::ConstantPixelSize},
             {"ScaleWithScreenSize", Scene::CanvasScaler::Mode::ScaleWithScreenSize}},
            s.ScaleMode);
        s.ReferenceResolution = ctx.Vector(n, c, "referenceResolution", s.ReferenceResolution);
        s.MatchWidthOrHeight = ctx.Float(n, c, "match", s.MatchWidthOrHeight);
        // Two names stand for one bool: "Expand" gives true and "MatchWidthOrHeight" gives false.
        // The "match" number above is read in either case.
        s.Expand = ctx.Enum<bool>(n, c, "screenMatchMode", {{"MatchWidthOrHeight", false}, {"Expand", true}}, s.Expand);
        s.ScaleFactor = ctx.Float(n, c, "scaleFactor", s.ScaleFactor);
    });
    r.Register("Camera", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& cam = n.AddComponent<Scene::Camera>();
        cam.OrthographicSize = ctx.Float(n, c, "orthographicSize", cam.OrthographicSize);
        cam.Background = ctx.Color(n, c, "background", cam.Background);
    });
    r.Register("SpriteRenderer", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& s = n.AddComponent<Scene::SpriteRenderer>();
        s.SpriteKey = ctx.String(n, c, "sprite", "");
        s.Color = ctx.Color(n, c, "color", s.Color);
        s.Size = ctx.Vector(n, c, "size", s.Size);
        s.PixelsPerUnit = ctx.Float(n, c, "pixelsPerUnit", s.PixelsPerUnit);
        s.FlipX = ctx.Bool(n, c, "flipX", false);
        s.FlipY = ctx.Bool(n, c, "flipY", false);
        // The same fallback scheme as for Canvas, but the default layer is "Game".
        const std::string layer = ctx.String(n, c, "sortingLayer", "Game");
        if (!Scene::SortingLayers::Exists(layer)) ctx.Error(n, "unknown sorting layer \"" + layer + "\"");
        s.SetSortingLayerName(Scene::SortingLayers::Exists(layer) ? layer : "Game");
        s.SetSortingOrder(ctx.Int(n, c, "sortingOrder", 0));
    });
    r.Register("Image", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& img = n.AddComponent<Image>();
        ReadGraphic(img, n, c, ctx);
        img.SpriteKey = ctx.String(n, c, "sprite", "");
        img.Type = ctx.Enum<ImageType>(n, c, "imageType",
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}, img.Type);
        img.FillMethod = ctx.Enum<Render::FillMethod>(n, c, "fillMethod",
            {{"None", Render::FillMethod::None}, {"Horizontal", Render::FillMethod::Horizontal},
             {"Vertical", Render::FillMethod::Vertical}, {"Radial360", Render::FillMethod::Radial360}},
            img.FillMethod);
        // The fill keys are read whatever imageType is, so a template may set them on an image
        // that is not Filled.
        img.FillAmount = ctx.Float(n, c, "fillAmount", img.FillAmount);
        img.FillFromEnd = ctx.Bool(n, c, "fillFromEnd", img.FillFromEnd);
        img.PreserveAspect = ctx.Bool(n, c, "preserveAspect", img.PreserveAspect);
    });
    r.Register("Text", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& t = n.AddComponent<Text>();
        ReadGraphic(t, n, c, ctx);
        t.Value = ctx.String(n, c, "text", "");
        t.FontSize = ctx.Float(n, c, "fontSize", t.FontSize);
        t.Horizontal = ctx.Enum<Render::HorizontalAlign>(n, c, "horizontalAlign",
            {{"Left", Render::HorizontalAlign::Left}, {"Center", Render::HorizontalAlign::Center},
             {"Right", Render::HorizontalAlign::Right}},
            t.Horizontal);
        t.Vertical = ctx.Enum<Render::VerticalAlign>(n, c, "verticalAlign",
            {{"Top", Render::VerticalAlign::Top}, {"Middle", Render::VerticalAlign::Middle},
             {"Bottom", Render::VerticalAlign::Bottom}},
            t.Vertical);
        t.Wrap = ctx.Bool(n, c, "wrap", t.Wrap);
        t.BestFit = ctx.Bool(n, c, "bestFit", t.BestFit);
        t.MinFontSize = ctx.Float(n, c, "minFontSize", t.MinFontSize);
        t.Bold = ctx.Bool(n, c, "bold", t.Bold);
    });
    r.Register("Button", [](Node& n, const json& c, TemplateContext& ctx) {
        ReadSelectable(n.AddComponent<Button>(), n, c, ctx);
    });
    r.Register("Toggle", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& t = n.AddComponent<Toggle>();
        ReadSelectable(t, n, c, ctx);
        // Set before the deferred step below reads IsOn. This builder has not linked a checkmark
        // yet, so that step has to show or hide the node itself: with "isOn" true it is made
        // active, otherwise inactive.
        t.SetIsOn(ctx.Bool(n, c, "isOn", false), false);
        Toggle* self = &t;
        DeferNode(n, c, ctx, "checkmark", [self](Node& found) {
            self->Checkmark = found.Ref();
            found.SetActive(self->IsOn());
        });
    });
    r.Register("Slider", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& s = n.AddComponent<Slider>();
        ReadSelectable(s, n, c, ctx);
        // Overrides whatever "transition" ReadSelectable took from the template, so that key has
        // no effect on a slider.
        s.Transition = SelectionTransition::None;
        s.Direction = ctx.Enum<SliderDirection>(n, c, "direction",
            {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
             {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}},
            s.Direction);
        // Set ahead of the range and the value, so both setters can see it.
        s.WholeNumbers = ctx.Bool(n, c, "wholeNumbers", false);
        // The range is in place before the value is applied. With no keys it runs from 0 to 1.
        s.SetRange(ctx.Float(n, c, "minValue", 0.0F), ctx.Float(n, c, "maxValue", 1.0F));
        const float value = ctx.Float(n, c, "value", 0.0F);
        Slider* self = &s;
        DeferNode(n, c, ctx, "fillRect", [self](Node& found) { self->FillRect = found.Ref(); });
        DeferNode(n, c, ctx, "handleRect", [self](Node& found) { self->HandleRect = found.Ref(); });
        // Queued after the two rect lookups, so that in queue order the fill and handle are linked
        // by the time the value is set. A direct call here would come before either of them.
        ctx.Defer([self, value] { self->SetValue(value, false); });
    });
    r.Register("CanvasGroup", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& g = n.AddComponent<CanvasGroup>();
        // These fallbacks are fixed: with no keys the group has alpha 1, is interactable and
        // blocks raycasts.
        g.Alpha = ctx.Float(n, c, "alpha", 1.0F);
        g.Interactable = ctx.Bool(n, c, "interactable", true);
        g.BlocksRaycasts = ctx.Bool(n, c, "blocksRaycasts", true);
        g.IgnoreParentGroups = ctx.Bool(n, c, "ignoreParentGroups", false);
    });
    // Takes no keys; its presence is the whole setting.
    r.Register("RectMask2D", [](Node& n, const json&, TemplateContext&) { n.AddComponent<RectMask2D>(); });
    r.Register("LayoutElement", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& e = n.AddComponent<LayoutElement>();
        e.IgnoreLayout = ctx.Bool(n, c, "ignoreLayout", false);
        // -1 stands for a size the template leaves out, so an explicit 0 can be told apart from no
        // value.
        e.MinWidth = ctx.Float(n, c, "minWidth", -1.0F);
        e.MinHeight = ctx.Float(n, c, "minHeight", -1.0F);
        e.PreferredWidth = ctx.Float(n, c, "preferredWidth", -1.0F);
        e.PreferredHeight = ctx.Float(n, c, "preferredHeight", -1.0F);
        e.FlexibleWidth = ctx.Float(n, c, "flexibleWidth", -1.0F);
        e.FlexibleHeight = ctx.Float(n, c, "flexibleHeight", -1.0F);
    });
    r.Register("HorizontalLayoutGroup", [](Node& n, const json& c, TemplateContext& ctx) {
        ReadHv(n.AddComponent<HorizontalLayoutGroup>(), n, c, ctx);
    });
    r.Register("VerticalLayoutGroup", [](Node& n, const json& c, TemplateContext& ctx) {
        ReadHv(n.AddComponent<VerticalLayoutGroup>(), n, c, ctx);
    });
    r.Register("GridLayoutGroup", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& g = n.AddComponent<GridLayoutGroup>();
        ReadPadding(g.Padding, n, c, ctx);
        g.ChildAlignment = ctx.Enum(n, c, "childAlignment", ANCHORS, g.ChildAlignment);
        g.CellSize = ctx.Vector(n, c, "cellSize", g.CellSize);
        g.Spacing = ctx.Vector(n, c, "spacing", g.Spacing);
        g.Constraint = ctx.Enum<GridLayoutGroup::GridConstraint>(n, c, "constraint",
            {{"Flexible", GridLayoutGroup::GridConstraint::Flexible},
             {"FixedColumnCount", GridLayoutGroup::GridConstraint::FixedColumnCount},
             {"FixedRowCount", GridLayoutGroup::GridConstraint::FixedRowCount}},
            g.Constraint);
        g.ConstraintCount = ctx.Int(n, c, "constraintCount", g.ConstraintCount);
    });
    r.Register("ContentSizeFitter", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& f = n.AddComponent<ContentSizeFitter>();
        f.HorizontalFit = ctx.Enum(n, c, "horizontalFit", FITS, f.HorizontalFit);
        f.VerticalFit = ctx.Enum(n, c, "verticalFit", FITS, f.VerticalFit);
    });
    r.Register("ScreenFill", [](Node& n, const json& c, TemplateContext& ctx) {
        // Without the key ArtSize becomes a default Vec2, whatever the component was constructed
        // with.
        n.AddComponent<ScreenFill>().ArtSize = ctx.Vector(n, c, "artSize", Scene::Vec2{});
    });
    r.Register("ScrollRect", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& s = n.AddComponent<ScrollRect>();
        // With no keys the view scrolls vertically alone.
        s.Horizontal = ctx.Bool(n, c, "horizontal", false);
        s.Vertical = ctx.Bool(n, c, "vertical", true);
        s.MovementType = ctx.Enum<ScrollRect::Movement>(n, c, "movementType",
            {{"Unrestricted", ScrollRect::Movement::Unrestricted}, {"Clamped", ScrollRect::Movement::Clamped}},
            s.MovementType);
        s.Inertia = ctx.Bool(n, c, "inertia", true);
        s.DecelerationRate = ctx.Float(n, c, "decelerationRate", s.DecelerationRate);
        ScrollRect* self = &s;
        // Content and viewport may name nodes built after this one, such as its children, so both
        // refs are filled in by deferred lookups.
        DeferNode(n, c, ctx, "content", [self](Node& found) { self->Content = found.Ref(); });
        DeferNode(n, c, ctx, "viewport", [self](Node& found) { self->Viewport = found.Ref(); });
    });
}

// Returns a registry with both sets of builders. The animation builders copy the services, so the
// registry shares ownership of them and the caller may drop its own struct.
std::shared_ptr<Scene::ComponentRegistry> MakeBuiltinRegistry(const AnimationServices& services) {
    auto registry = std::make_shared<Scene::ComponentRegistry>();
    RegisterBuiltinComponents(*registry);
    RegisterAnimationComponents(*registry, services);
    return registry;
}

}  // namespace Engine::UI
