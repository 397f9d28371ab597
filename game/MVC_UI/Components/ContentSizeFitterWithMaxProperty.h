#pragma once

#include <limits>

#include "engine/Scene/LayoutController.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// Which rect properties a layout component drives, so they are known to be set by it.
class DrivenRectTransformTracker {
public:
    enum Driven : unsigned { NONE = 0, SIZE_DELTA_X = 1U << 0, SIZE_DELTA_Y = 1U << 1 };
    void Clear() { _driven = NONE; }
    void Add(unsigned properties) { _driven |= properties; }
    unsigned Driven() const { return _driven; }

private:
    unsigned _driven = NONE;
};

// "Layout/Content Size Fitter With Max Property": sizes its rect to its
// content on each axis, never beyond that axis's maximum.
class ContentSizeFitterWithMaxProperty : public Engine::Scene::Component, public Engine::Scene::ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitterWithMaxProperty() { AddKinds(Engine::Scene::KIND_LAYOUT_CONTROLLER); }

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void horizontalFit(FitMode mode);
    FitMode verticalFit() const { return m_VerticalFit; }
    void verticalFit(FitMode mode);

    // Unset in a template: no cap.
    float m_HorizontalMaxSize = std::numeric_limits<float>::max();
    float m_VerticalMaxSize = std::numeric_limits<float>::max();

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool IsSelfController() const override { return true; }
    // The layout pass runs every frame; this only records that a rebuild is due.
    void SetDirty();
    bool IsDirty() const { return _dirty; }
    const DrivenRectTransformTracker& Tracker() const { return m_Tracker; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    Engine::Scene::Node& rectTransform();
    void HandleSelfFittingAlongAxis(int axis);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    Engine::Scene::Node* m_Rect = nullptr;  // the own node, cached
    DrivenRectTransformTracker m_Tracker;
    bool _dirty = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
