#pragma once

#include "engine/Scene/Math.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

// What a step's pointing hand does: shown or not, how often it taps, whether
// the panel's shield keeps every other input away, and where a dragging hand goes.
class HandModel : public BaseUIModel {
public:
    HandModel() = default;
    explicit HandModel(bool isDraggable) : _isDraggable(isDraggable) {}

    bool IsNeedShowHand() const { return _isNeedShowHand; }
    void IsNeedShowHand(bool value) {
        _isNeedShowHand = value;
        ModelUpdated();
    }
    // Seconds between idle taps; 0 or less: none.
    float HandAnimInterval() const { return _handAnimInterval; }
    void HandAnimInterval(float seconds) {
        _handAnimInterval = seconds;
        ModelUpdated();
    }
    bool IsForceAction() const { return _isForceAction; }
    void IsForceAction(bool value) {
        _isForceAction = value;
        ModelUpdated();
    }
    bool IsDraggable() const { return _isDraggable; }

    // World space of the match camera; no notice.
    Engine::Scene::Vec3 HandEndPosition{};

private:
    bool _isNeedShowHand = false;
    float _handAnimInterval = 0.0F;
    bool _isForceAction = false;
    bool _isDraggable = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
