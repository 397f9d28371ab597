/*
 * Teaches the component registry to build the game's template components from JSON. A typical
 * builder adds its component to the node, reads plain values at once, and leaves node references
 * to callbacks passed to ctx.Defer, because the nodes they name may not exist yet. The readers for
 * lists, eases, curves and vectors share one policy: a missing key quietly gives the fallback,
 * while a malformed value is reported against the node and still gives something usable. Builders
 * that need services capture copies, so they do not depend on the caller's ComponentServices
 * staying alive.
 */
#include "game/MVC_UI/Components/ComponentTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/CurveJson.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/CoreUtilities/AToBTool.h"
#include "game/CoreUtilities/ParticleCollisionDetector.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSelectionComponentTypes.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventoryComponentTypes.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpComponentTypes.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialComponentTypes.h"
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimationComponentTypes.h"
#include "game/MVC_UI/Components/AnimatedButton.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/MVC_UI/Components/CanvasTemplateInitializer.h"
#include "game/MVC_UI/Components/ContentSizeFitterWithMaxProperty.h"
#include "game/MVC_UI/Components/StarSounds.h"
#include "game/MVC_UI/Components/BackgroundMusicElement.h"
#include "game/MVC_UI/Components/UISoundActiveElement.h"
#include "game/MVC_UI/Components/VibrationComponent.h"
#include "game/MVC_UI/Components/ViewState.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuComponents.h"
#include "game/MVC_UI/Screens/Shop/ShopComponentTypes.h"
#include "game/Services/Rewards/Animations/RewardComponentTypes.h"
#include "game/MVC_UI/Screens/Game/Match/MatchComponentTypes.h"

namespace QuorvexGames::Ramfold::MVC::Components {
namespace {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;
using CoreUtilities::AnimationSource;

// Paths resolve once the whole tree exists.
template <typename F>
void DeferPath(Node& n, const json& c, TemplateContext& ctx, const char* key, F assign) {
    // Without the key nothing is deferred, and the target field keeps its default.
    if (!c.contains(key)) return;
    const std::string path = ctx.String(n, c, key, "");
    // The path is copied, so the callback does not need the JSON any more. The node and context
    // are held by reference and the key as a bare pointer, so all three must outlive the deferred
    // call; callers here pass string literals as keys.
    ctx.Defer([&n, path, &ctx, key, assign] {
        // assign runs only for a node that was found, which is why it can take a reference.
        if (Node* found = ctx.ResolveNode(n, path, key)) assign(*found);
    });
}

// Keeps the texts and drops the rest: ["a", 3, "b"] gives "a" and "b" plus one error. A value that
// is no list at all gives one error and an empty result.
std::vector<std::string> Strings(Node& n, const json& c, TemplateContext& ctx, const char* key) {
    std::vector<std::string> out;
    const auto it = c.find(key);
    if (it == c.end()) return out;
    if (!it->is_array()) {
        ctx.Error(n, std::string("\"") + key + "\" is not a list of texts");
        return out;
    }
    for (const auto& v : *it) {
        if (v.is_string()) {
            out.push_back(v.get<std::string>());
        } else {
            ctx.Error(n, std::string("\"") + key + "\" holds something that is not a text");
        }
    }
    return out;
}

// A list of node paths, resolved later in order (missing ones are errors and left out).
template <typename F>
void DeferPaths(Node& n, const json& c, TemplateContext& ctx, const char* key, F assign) {
    // A missing key means assign is never called, while an empty list, or one where no path
    // resolves, still calls it with an empty vector. ReadViewState depends on that difference.
    if (!c.contains(key)) return;
    const auto paths = Strings(n, c, ctx, key);
    ctx.Defer([&n, paths, &ctx, key, assign] {
        std::vector<Node*> found;
        for (const auto& path : paths) {
            if (Node* f = ctx.ResolveNode(n, path, key)) found.push_back(f);
        }
        assign(found);
    });
}

// An absent or empty name takes the fallback without a word; a name that matches no ease takes it
// with an error.
Engine::Tween::Ease ReadEase(Node& n, const json& c, TemplateContext& ctx, const char* key, Engine::Tween::Ease fallback) {
    const std::string name = ctx.String(n, c, key, "");
    if (name.empty()) return fallback;
    if (auto ease = Engine::Tween::EaseFromName(name)) return *ease;
    ctx.Error(n, std::string("\"") + key + "\" names no ease \"" + name + "\"");
    return fallback;
}

// Callers pass the field's present value as the fallback, so an absent or broken curve leaves the
// component's own default in place.
Engine::Tween::AnimationCurve ReadCurve(Node& n, const json& c, TemplateContext& ctx, const char* key,
                                        Engine::Tween::AnimationCurve fallback) {
    const auto it = c.find(key);
    if (it == c.end()) return fallback;
    std::string error;
    if (auto curve = Engine::Tween::CurveFromJson(*it, &error)) return *curve;
    ctx.Error(n, std::string("\"") + key + "\" is not a curve: " + error);
    return fallback;
}

// The fallback is the constant None, not the component's current value, so a template that omits
// the key gets None whatever the class declares.
AnimationSource ReadSource(Node& n, const json& c, TemplateContext& ctx, const char* key) {
    return ctx.Enum<AnimationSource>(
        n, c, key, {{"None", AnimationSource::None}, {"Ease", AnimationSource::Ease}, {"Curve", AnimationSource::Curve}},
        AnimationSource::None);
}

Engine::Tween::Vector3 ReadVector3(Node& n, const json& c, TemplateContext& ctx, const char* key) {
    const auto it = c.find(key);
    if (it == c.end()) return {};
    // The list and length tests come first so that the three index reads stay in range. [1, 2]
    // fails on length and [1, 2, "3"] on type; both give an error and a default vector.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        ctx.Error(n, std::string("\"") + key + "\" is not [x, y, z]");
        return {};
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The part of the template shared by ButtonStateView, UiStateCompositeView and UiStateView. Nodes
// are kept through Ref() and not as raw pointers.
void ReadViewState(ViewState& v, Node& n, const json& c, TemplateContext& ctx) {
    ViewState* self = &v;
    DeferPath(n, c, ctx, "parentObject", [self](Node& found) { self->_parentObject = found.Ref(); });
    DeferPaths(n, c, ctx, "objectsToChangeActiveStatus", [self](const std::vector<Node*>& found) {
        // Marks the list as given even if no node was found, so "listed but empty" stays distinct
        // from "not listed".
        self->_objectsToChangeActiveStatus.emplace();
        for (Node* f : found) self->_objectsToChangeActiveStatus->push_back(f->Ref());
    });
}

// One table for both axes, so horizontalFit and verticalFit accept the same names.
const std::vector<std::pair<const char*, ContentSizeFitterWithMaxProperty::FitMode>> FITS{
    {"Unconstrained", ContentSizeFitterWithMaxProperty::FitMode::Unconstrained},
    {"MinSize", ContentSizeFitterWithMaxProperty::FitMode::MinSize},
    {"PreferredSize", ContentSizeFitterWithMaxProperty::FitMode::PreferredSize}};

}  // namespace

void RegisterComponentTypes(Engine::Scene::ComponentRegistry& r, const ComponentServices& services,
                            Screens::Game::MatchHudServicesProvider matchHud) {
    r.Register("AToBTool", [services](Node& n, const json& c, TemplateContext& ctx) {
        auto& t = n.AddComponent<CoreUtilities::AToBTool>(services.Animation.Tweens);
        // Passing the field itself as the fallback keeps the class default when a key is absent.
        // The position, scale, rotation and additive switches fall back to false instead, so a
        // template has to ask for each of those parts.
        t._playOnActivate = ctx.Bool(n, c, "playOnActivate", t._playOnActivate);
        t._animationTime = ctx.Float(n, c, "animationTime", t._animationTime);
        t._delay = ctx.Float(n, c, "delay", t._delay);
        t._isPositionAnimated = ctx.Bool(n, c, "isPositionAnimated", false);
        // The deferred callbacks write through this pointer, so the component must stay at the
        // same address until they have run.
        auto* self = &t;
        DeferPath(n, c, ctx, "startPosition", [self](Node& found) { self->_startPosition = found.Ref(); });
        DeferPath(n, c, ctx, "endPosition", [self](Node& found) { self->_endPosition = found.Ref(); });
        t._positionMultiplicativeSource = ReadSource(n, c, ctx, "positionMultiplicativeSource");
        t._xPositionEase = ReadEase(n, c, ctx, "xPositionEase", t._xPositionEase);
        t._yPositionEase = ReadEase(n, c, ctx, "yPositionEase", t._yPositionEase);
        t._xPositionCurve = ReadCurve(n, c, ctx, "xPositionCurve", t._xPositionCurve);
        t._yPositionCurve = ReadCurve(n, c, ctx, "yPositionCurve", t._yPositionCurve);
        t._useAdditive = ctx.Bool(n, c, "useAdditive", false);
        t._additiveXAnimation = ReadCurve(n, c, ctx, "additiveXAnimation", t._additiveXAnimation);
        t._additiveYAnimation = ReadCurve(n, c, ctx, "additiveYAnimation", t._additiveYAnimation);
        t._isScaleAnimated = ctx.Bool(n, c, "isScaleAnimated", false);
        t._scaleAnimationSource = ReadSource(n, c, ctx, "scaleAnimationSource");
        // Scale takes only X and Y from the template; rotation below goes through ReadVector3
        // because it needs three axes.
        const auto s0 = ctx.Vector(n, c, "scaleStartValue", {});
        const auto s1 = ctx.Vector(n, c, "scaleEndValue", {});
        t._scaleStartValue = {s0.X, s0.Y};
        t._scaleEndValue = {s1.X, s1.Y};
        t._scaleEase = ReadEase(n, c, ctx, "scaleEase", t._scaleEase);
        t._scaleCurve = ReadCurve(n, c, ctx, "scaleCurve", t._scaleCurve);
        t._isRotationAnimated = ctx.Bool(n, c, "isRotationAnimated", false);
        t._rotationAnimationSource = ReadSource(n, c, ctx, "rotationAnimationSource");
        t._rotationStartValue = ReadVector3(n, c, ctx, "rotationStartValue");
        t._rotationEndValue = ReadVector3(n, c, ctx, "rotationEndValue");
        t._rotationEase = ReadEase(n, c, ctx, "rotationEase", t._rotationEase);
        t._rotationCurve = ReadCurve(n, c, ctx, "rotationCurve", t._rotationCurve);
    });
    r.Register("ParticleCollisionDetector", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& d = n.AddComponent<CoreUtilities::ParticleCollisionDetector>();
        d._throttle = ctx.Float(n, c, "throttle", d._throttle);
    });
    r.Register("ContentSizeFitterWithMaxProperty", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& f = n.AddComponent<ContentSizeFitterWithMaxProperty>();
        // Modes go through the setters, which can mark the layout as due for a rebuild when the
        // mode changes. The two maximum sizes are plain fields and mark nothing.
        f.horizontalFit(ctx.Enum(n, c, "horizontalFit", FITS, f.horizontalFit()));
        f.verticalFit(ctx.Enum(n, c, "verticalFit", FITS, f.verticalFit()));
        f.m_HorizontalMaxSize = ctx.Float(n, c, "horizontalMaxSize", f.m_HorizontalMaxSize);
        f.m_VerticalMaxSize = ctx.Float(n, c, "verticalMaxSize", f.m_VerticalMaxSize);
    });
    r.Register("AnimatedButton", [services](Node& n, const json& c, TemplateContext& ctx) {
        auto& b = n.AddComponent<AnimatedButton>();
        Engine::UI::ReadSelectable(b, n, c, ctx);
        b._blockerState = ctx.Enum<Signals::UIBlockerState>(
            n, c, "blockerState",
            {{"Spinner", Signals::UIBlockerState::Spinner}, {"Transparent", Signals::UIBlockerState::Transparent}},
            b._blockerState);
        b._animations = Strings(n, c, ctx, "animations");
        const std::string animatorPath = ctx.String(n, c, "animator", "");
        AnimatedButton* self = &b;
        // After the tree is whole: the animator may sit on a later component or a child.
        ctx.Defer([self, &n, &ctx, animatorPath, bus = services.SignalBus] {
            // No "animator" path means the button's own node. A path that does not resolve gives
            // null, and _animator is then left unset.
            Node* holder = animatorPath.empty() ? &n : ctx.ResolveNode(n, animatorPath, "animator");
            if (holder != nullptr) {
                self->_animator = holder->GetComponent<Engine::UI::AnimatorComponent>();
                // A missing Animator is an error only when animations are listed; a button without
                // any can do without it.
                if (!self->_animator && !self->_animations.empty()) {
                    ctx.Error(n, "AnimatedButton lists animations but \"" + holder->Name() + "\" has no Animator");
                }
            }
            // Runs last and in every case, found animator or not, so _animator is settled before
            // Construct receives the bus.
            self->Construct(bus);
        });
    });
    r.Register("VibrationComponent", [](Node& n, const json&, TemplateContext&) {
        n.AddComponent<VibrationComponent>();
    });
    r.Register("ButtonStateView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& v = n.AddComponent<ButtonStateView>();
        ReadViewState(v, n, c, ctx);
        auto* self = &v;
        DeferPath(n, c, ctx, "button", [self](Node& found) {
            self->_button = found.GetComponent<Engine::UI::Button>();
        });
    });
    r.Register("UiStateCompositeView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& v = n.AddComponent<UiStateCompositeView>();
        ReadViewState(v, n, c, ctx);
        auto* self = &v;
        // These two lists are appended to directly, with no emplace, so a missing key and an empty
        // list end up the same.
        DeferPaths(n, c, ctx, "objectsPositive", [self](const std::vector<Node*>& found) {
            for (Node* f : found) self->_objectsPositive.push_back(f->Ref());
        });
        DeferPaths(n, c, ctx, "objectsNegative", [self](const std::vector<Node*>& found) {
            for (Node* f : found) self->_objectsNegative.push_back(f->Ref());
        });
    });
    r.Register("UiStateView", [](Node& n, const json& c, TemplateContext& ctx) {
        ReadViewState(n.AddComponent<UiStateView>(), n, c, ctx);
    });
    r.Register("UISoundActiveElement", [services](Node& n, const json& c, TemplateContext& ctx) {
        // Read before the component is added, because the constructor takes the channel.
        const auto channel = ctx.Enum<Services::Audio::SoundChannelType>(
            n, c, "channel", {{"UI", Services::Audio::SoundChannelType::UI}, {"Sfx", Services::Audio::SoundChannelType::Sfx}},
            Services::Audio::SoundChannelType::UI);
        auto& e = n.AddComponent<UISoundActiveElement>(n.Name(), Strings(n, c, ctx, "sounds"), channel);
        e.Construct(services.AudioService);
        auto* self = &e;
        DeferPath(n, c, ctx, "object", [self](Node& found) { self->_object = found.Ref(); });
    });
    r.Register("BackgroundMusic", [services](Node& n, const json& c, TemplateContext& ctx) {
        // The constructor passes the service on to Init, so no Construct call follows as it does
        // for UISoundActiveElement. Both the music ID and the service are thus in place before
        // OnEnable can start the theme.
        n.AddComponent<BackgroundMusicElement>(ctx.String(n, c, "music", ""), services.AudioService);
    });
    r.Register("StarSounds", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& s = n.AddComponent<StarSounds>();
        auto* self = &s;
        DeferPaths(n, c, ctx, "starSounds", [self, &n, &ctx](const std::vector<Node*>& found) {
            self->_starSounds.emplace();
            for (Node* f : found) {
                auto* element = f->GetComponent<UISoundActiveElement>();
                if (element == nullptr) ctx.Error(n, "\"starSounds\" node \"" + f->Name() + "\" has no UISoundActiveElement");
                // A node without the element is reported but still takes a slot: three nodes where
                // the second lacks it give {a, null, c}. A path that did not resolve was dropped
                // earlier and takes none. Code that reads the list has to allow for empty entries.
                self->_starSounds->push_back(element);
            }
        });
    });
    // The reward animations of the main scene are template components too.
    Services::Rewards::Animations::RegisterRewardComponents(r);
    // matchHud was taken by value and is moved away here, so nothing after this line may use it.
    Screens::Game::RegisterMatchHudComponentTypes(r, services.Animation.Tweens, services.AudioService, std::move(matchHud));
    ComponentPanels::BoosterSelection::RegisterBoosterSelectionComponents(r);
    Popups::RegisterBoosterInventoryComponents(r);
    Popups::LevelUp::RegisterLevelUpComponents(r);
    Popups::Tutorial::RegisterTutorialComponents(r, services.Animation.Tweens);
    Screens::Game::Match::RegisterBoosterAnimationComponents(r, services.Animation.Tweens);
    // The match field's tile template.
    Screens::Game::Match::RegisterMatchComponents(r);
    Screens::MainMenu::RegisterMainMenuComponents(r);
    Screens::Shop::RegisterShopComponents(r);
}

void RegisterCanvasTypes(Engine::Scene::ComponentRegistry& r) {
    r.Register("CanvasSafeZoneHelper", [](Node& n, const json& c, TemplateContext& ctx) {
        const std::string panel = ctx.String(n, c, "panel", "");
        // Added once the panel exists: it registers and fits the panel as it wakes.
        ctx.Defer([&n, &ctx, panel] {
            // With no "panel" text, or a path that does not resolve, the helper gets null; its
            // ApplySafeArea then returns early and SafeAreaPanel() gives null.
            Node* found = panel.empty() ? nullptr : ctx.ResolveNode(n, panel, "panel");
            n.AddComponent<CanvasSafeZoneHelper>(found);
        });
    });
    r.Register("CanvasTemplateInitializer", [](Node& n, const json&, TemplateContext&) {
        // Only attached here: the canvas gets its camera and plane distance later, when Init is
        // called with the scene's camera.
        n.AddComponent<CanvasTemplateInitializer>();
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
