#pragma once

#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

class SelectBoosterController;

// content/ui/BoosterInventorySelectView.json: the coin balance, the booster entries in template
// order, the booster slots of the next match and the OK button.
class BoosterInventorySelectView : public BaseUIView<BoosterInventorySelectModel> {
public:
    Engine::Reactive::Event<> ClosePopup;

    void Initialize() override;
    void UpdateView(const BoosterInventorySelectModel& model) override;
    void Dispose() override;

    // The entries in the order they take the inventory's stacks.
    std::vector<SelectBoosterController*> BoosterButtons() const;
    Engine::UI::Button* OkButton() const { return _okButton; }
    Engine::UI::Text* CoinsBalanceText() const { return _coinsBalanceText; }

protected:
    void OnAwake() override;

private:
    Engine::UI::Button* _okButton = nullptr;
    Engine::UI::Text* _coinsBalanceText = nullptr;
    std::vector<Engine::Scene::ComponentRef<SelectBoosterController>> _boosterButtons;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
