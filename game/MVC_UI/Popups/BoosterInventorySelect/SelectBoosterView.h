#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/SelectBooster.json: one entry of the booster inventory popup. A tap on the entry
// equips one booster; an empty stack shows the refill pack's buy button instead of the count.
// Animator parameters: "BUY" (bool), "EQUIP", "goToCOUNTERState", "goToBUYState" (triggers).
class SelectBoosterView : public BaseUIView<SelectBoosterModel> {
public:
    Engine::Reactive::Event<> OnSelectBooster;
    Engine::Reactive::Event<> OnBuyBooster;

    void Initialize() override;
    void UpdateView(const SelectBoosterModel& model) override;
    void Dispose() override;
    void PlayOnEquipAnimation();
    void SetOnBuyAnimation(bool value);

    // "{0} for {1}" with the pack size and the pack's total price.
    static std::string FormatPrice(const std::string& format, long long amount, long long total);

    Engine::UI::Button* SelectButton() const { return _selectBoosterButton.Get(); }
    Engine::UI::Button* BuyButton() const { return _buyButton.Get(); }
    Engine::UI::Image* BoosterImage() const { return _boosterImage.Get(); }
    Engine::UI::Image* BuyButtonBoosterImage() const { return _buyButtonBoosterImage.Get(); }
    Engine::UI::Text* CounterText() const { return _counterText.Get(); }
    Engine::UI::Text* BuyButtonText() const { return _buyButtonText.Get(); }
    Engine::Scene::Node* Locker() const { return _lockerImage.Live(); }
    Engine::Animation::Animator* EntryAnimator() const {
        auto* component = _animator.Get();
        return component != nullptr ? component->Animator() : nullptr;
    }

    // Set where the template is built.
    Engine::Scene::ComponentRef<Engine::UI::Button> _selectBoosterButton;
    Engine::Scene::ComponentRef<Engine::UI::Image> _boosterImage;
    Engine::Scene::NodeRef _lockerImage;
    Engine::Scene::ComponentRef<Engine::UI::Text> _counterText;
    Engine::Scene::ComponentRef<Engine::UI::Button> _buyButton;
    Engine::Scene::ComponentRef<Engine::UI::Image> _buyButtonBoosterImage;
    Engine::Scene::ComponentRef<Engine::UI::Text> _buyButtonText;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;

private:
    void Fire(const char* trigger);

    std::string _buyBoosterButtonFormattedText;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
