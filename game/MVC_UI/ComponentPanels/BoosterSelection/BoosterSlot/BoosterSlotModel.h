#pragma once

#include <memory>
#include <optional>

#include "engine/Render/Sprite.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// One booster slot as drawn: locked or open, and the booster it holds.
class BoosterSlotModel : public BaseUIModel {
public:
    struct BoosterInSlot {
        int ID = 0;
        int Amount = 0;     // uses left
        int CapAmount = 0;  // the most the slot holds of this booster
        std::optional<Engine::Render::Sprite> Logo;
    };
    using BoosterPtr = std::shared_ptr<BoosterInSlot>;

    int ID = 0;

    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool value) {
        _isOpen = value;
        ModelUpdated();
    }
    // One shot: set by a drag that activated the booster, cleared by the render that plays the press.
    bool IsDragStarted() const { return _isDragStarted; }
    void SetIsDragStarted(bool value) {
        _isDragStarted = value;
        ModelUpdated();
    }
    // Raised above the rest of the match screen, for the booster lesson.
    bool IsHighlighted() const { return _isHighlighted; }
    void SetIsHighlighted(bool value) {
        _isHighlighted = value;
        ModelUpdated();
    }
    // None: the slot is empty. Only a different booster object counts as a change.
    const BoosterPtr& Booster() const { return _booster; }
    void SetBooster(BoosterPtr value) {
        if (value == _booster) return;
        _booster = std::move(value);
        ModelUpdated();
    }

private:
    bool _isOpen = false;
    bool _isDragStarted = false;
    bool _isHighlighted = false;
    BoosterPtr _booster;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
