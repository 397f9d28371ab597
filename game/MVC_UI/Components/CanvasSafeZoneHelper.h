#pragma once

#include <vector>

#include "engine/Device/SafeArea.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// On every UI canvas: fits the canvas's safe-area panel (where views are
// placed) to the device's safe area, and re-fits every canvas's panel when the
// safe area changes. One class-wide registry; only its first instance checks
// the screen each frame. Main thread only.
class CanvasSafeZoneHelper : public Engine::Scene::Component {
public:
    explicit CanvasSafeZoneHelper(Engine::Scene::Node* safeAreaTransform = nullptr);
    ~CanvasSafeZoneHelper() override;

    // The panel inside the canvas that holds the views; null when there is none.
    Engine::Scene::Node* SafeAreaPanel() const { return _safeAreaTransform.Live(); }
    void ApplySafeArea();

protected:
    // Start: registers, takes the canvas and fits the panel.
    void OnAwake() override;
    // A canvas made from a template wakes before it is placed: it fits once it is in a scene.
    void OnEnable() override { ApplySafeArea(); }
    void Tick(float deltaTime) override;
    void OnDestroy() override;

private:
    void Unregister();

    Engine::Scene::NodeRef _safeAreaTransform;
    Engine::Scene::ComponentRef<Engine::Scene::Canvas> _canvas;

    static inline std::vector<CanvasSafeZoneHelper*> _helpers;
    static inline bool _screenChangeVarsInitialized = false;
    static inline Engine::Device::ScreenOrientation _lastOrientation = Engine::Device::ScreenOrientation::Portrait;
    static inline float _lastResolutionWidth = 0.0F;
    static inline float _lastResolutionHeight = 0.0F;
    static inline Engine::Render::Rect _lastSafeArea{};
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
