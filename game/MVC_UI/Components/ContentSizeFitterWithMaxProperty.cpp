/*
 * Fits a node to its content one axis at a time, with a cap on each. A layout pass must run
 * SetLayoutHorizontal before SetLayoutVertical: the first clears the tracker for both axes, and
 * the second adds to it and then drops the dirty flag.
 */
#include "game/MVC_UI/Components/ContentSizeFitterWithMaxProperty.h"

#include <algorithm>

#include "engine/UI/Layout.h"

namespace QuorvexGames::Ramfold::MVC::Components {

void ContentSizeFitterWithMaxProperty::horizontalFit(FitMode mode) {
    if (mode == m_HorizontalFit) return;
    m_HorizontalFit = mode;
    SetDirty();
}

void ContentSizeFitterWithMaxProperty::verticalFit(FitMode mode) {
    if (mode == m_VerticalFit) return;
    m_VerticalFit = mode;
    SetDirty();
}

Engine::Scene::Node& ContentSizeFitterWithMaxProperty::rectTransform() {
    if (m_Rect == nullptr) m_Rect = &GetNode();
    return *m_Rect;
}

void ContentSizeFitterWithMaxProperty::SetDirty() {
    // A change made while inactive is not lost, since OnEnable marks the component dirty again.
    if (!IsActiveAndEnabled()) return;
    _dirty = true;
}

void ContentSizeFitterWithMaxProperty::OnDisable() {
    m_Tracker.Clear();
    // Set directly, because SetDirty ignores a component that is not active and enabled.
    _dirty = true;
}

void ContentSizeFitterWithMaxProperty::SetLayoutHorizontal() {
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitterWithMaxProperty::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
    _dirty = false;
}

void ContentSizeFitterWithMaxProperty::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fitting == FitMode::Unconstrained) {
        // NONE is 0, so this sets no bit; the axis stays undriven and its size untouched.
        m_Tracker.Add(DrivenRectTransformTracker::NONE);
        return;
    }
    m_Tracker.Add(axis == 0 ? DrivenRectTransformTracker::SIZE_DELTA_X : DrivenRectTransformTracker::SIZE_DELTA_Y);
    Engine::Scene::Node& rect = rectTransform();
    const float size = fitting == FitMode::MinSize ? Engine::UI::LayoutUtility::GetMinSize(rect, axis)
                                                   : Engine::UI::LayoutUtility::GetPreferredSize(rect, axis);
    const float max = axis == 0 ? m_HorizontalMaxSize : m_VerticalMaxSize;
    // A content size of 480 with a maximum of 300 gives 300, and 200 stays 200.
    rect.SetSizeWithCurrentAnchors(axis, std::min(size, max));
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
