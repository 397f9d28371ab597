#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"

#include <algorithm>

#include "game/CoreUtilities/FloatUtils.h"

namespace QuorvexGames::Ramfold::MVC::Components {

using CoreUtilities::FloatUtils;

namespace {

bool SameRect(const Engine::Render::Rect& a, const Engine::Render::Rect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

CanvasSafeZoneHelper::CanvasSafeZoneHelper(Engine::Scene::Node* safeAreaTransform)
    : _safeAreaTransform(safeAreaTransform) {
    WantTicks();
}

CanvasSafeZoneHelper::~CanvasSafeZoneHelper() { Unregister(); }

void CanvasSafeZoneHelper::OnAwake() {
    if (std::find(_helpers.begin(), _helpers.end(), this) == _helpers.end()) _helpers.push_back(this);
    _canvas = GetNode().GetComponent<Engine::Scene::Canvas>();
    if (!_screenChangeVarsInitialized) {
        const auto screen = Engine::Device::ScreenSize();
        _lastOrientation = Engine::Device::Orientation();
        _lastResolutionWidth = static_cast<float>(screen.Width);
        _lastResolutionHeight = static_cast<float>(screen.Height);
        _lastSafeArea = Engine::Device::SafeArea();
        _screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasSafeZoneHelper::ApplySafeArea() {
    Engine::Scene::Node* panel = _safeAreaTransform.Live();
    if (panel == nullptr) return;
    auto area = Engine::Device::SafeArea();
    if (area.Y > 0.0F) {
        // The bottom inset (a home bar) is ignored and the panel starts at the
        // left edge; its right edge stays where the safe area ends.
        area.Height += area.Y;
        area.Width += area.X;
        area.X = 0.0F;
        area.Y = 0.0F;
    }
    const Engine::Scene::Canvas* canvas = _canvas.Get();
    // Outside a scene the canvas has no screen to measure.
    if (canvas == nullptr || GetNode().GetScene() == nullptr) return;
    const auto pixels = canvas->PixelRect();
    // Headless or before the first layout the canvas has no size yet.
    if (pixels.Width <= 0.0F || pixels.Height <= 0.0F) return;
    panel->SetAnchorMin({area.X / pixels.Width, area.Y / pixels.Height});
    panel->SetAnchorMax({(area.X + area.Width) / pixels.Width, (area.Y + area.Height) / pixels.Height});
}

void CanvasSafeZoneHelper::Tick(float /*deltaTime*/) {
    if (_helpers.empty() || _helpers.front() != this) return;
    const auto screen = Engine::Device::ScreenSize();
    const auto width = static_cast<float>(screen.Width);
    const auto height = static_cast<float>(screen.Height);
    if (const auto orientation = Engine::Device::Orientation(); orientation != _lastOrientation) {
        _lastOrientation = orientation;
        _lastResolutionWidth = width;
        _lastResolutionHeight = height;
    }
    if (const auto area = Engine::Device::SafeArea(); !SameRect(area, _lastSafeArea)) {
        _lastSafeArea = area;
        // By index: a panel's fitting never adds or removes helpers, but stay safe if it did.
        for (std::size_t i = 0; i < _helpers.size(); ++i) _helpers[i]->ApplySafeArea();
    }
    if (!FloatUtils::IsFloatsEqual(width, _lastResolutionWidth) ||
        !FloatUtils::IsFloatsEqual(height, _lastResolutionHeight)) {
        _lastResolutionWidth = width;
        _lastResolutionHeight = height;
    }
}

void CanvasSafeZoneHelper::OnDestroy() { Unregister(); }

void CanvasSafeZoneHelper::Unregister() {
    const auto it = std::find(_helpers.begin(), _helpers.end(), this);
    if (it != _helpers.end()) _helpers.erase(it);
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
