#pragma once

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Base/BaseUIView.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// What every slot look has: the state animator ("isOpened", "isEquiped"),
// the booster picture, and the amount and cap texts.
template <class TModel>
class BoosterSlotViewBase : public BaseUIView<TModel> {
public:
    void UpdateView(const TModel& model) override { UpdateState(model); }

    Engine::UI::AnimatorComponent* SlotAnimator() const { return _slotAnimator.Get(); }
    Engine::UI::Image* BoosterImage() const { return _boosterImage.Get(); }
    Engine::UI::Text* AmountValueText() const { return _amountValueText.Get(); }
    Engine::UI::Text* CapValueText() const { return _capValueText.Get(); }

    // Set where the template is built; each may be missing but the picture.
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _slotAnimator;
    Engine::Scene::ComponentRef<Engine::UI::Image> _boosterImage;
    Engine::Scene::ComponentRef<Engine::UI::Text> _amountValueText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _capValueText;

protected:
    virtual void UpdateState(const TModel& model) = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
