#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Canvas.h"
#include "engine/UI/Selectable.h"
#include "game/GamePlay/Extensions/MatchFieldExtension.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/Base/BoosterSlotViewBase.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotModel.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// One slot on a slot template (content/ui/BoosterSlot*.json). The template
// decides which parts exist; drawing skips the missing ones.
class BoosterSlotView : public BoosterSlotViewBase<BoosterSlotModel> {
public:
    static constexpr const char* OVERLAY_LAYER = "Overlay";
    static constexpr const char* REGULAR_LAYER = "Game";
    // Slot animator states the used-up look leaves and returns to.
    static constexpr const char* UNAVAILABLE_STATE = "Unavailable";
    static constexpr const char* EQUIPPED_STATE = "Equipped";

    Engine::Reactive::Event<> SlotClicked;
    Engine::Reactive::Event<> RemoveBoosterFromSlotClicked;

    void Initialize() override;
    void Dispose() override;

    void ShowUnAvailableState();
    void PlayOnCounterChangeAnimation();
    // Back from the used-up look once the slot holds uses again.
    void ShowAvailableState();
    // Corners of the slot button in the main camera's world (where drags are
    // reported), bottom-left first; all zero without a button.
    GamePlay::Extensions::WorldCorners DragArea() const;

    Engine::UI::Button* SlotButton() const { return _slotButton.Get(); }
    Engine::UI::Button* RemoveButton() const { return _removeBoosterFromSlot.Get(); }
    Engine::Scene::Canvas* SlotCanvas() const { return _canvas.Get(); }

    Engine::Scene::ComponentRef<Engine::UI::Button> _slotButton;
    Engine::Scene::ComponentRef<Engine::UI::Button> _removeBoosterFromSlot;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;        // "Pressed"
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _amountAnimator;  // "onCounterChanged"
    Engine::Scene::ComponentRef<Engine::Scene::Canvas> _canvas;
    int _regularOrder = 1000;
    int _overlayOrder = 2000;

protected:
    void UpdateState(const BoosterSlotModel& model) override;

private:
    static void Fire(const Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent>& animator, const char* trigger);
    bool _buttonsHooked = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
