/*
 * Declares a view that hands Play presses out as an event, so its controller needs no access to
 * the button, and that draws the cost from the model.
 */
#pragma once

#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The main menu's bottom bar (content/ui/MenuBottomView.json): the Play button
// and the sheep one match costs.
class MenuBottomView : public BaseUIView<MenuBottomModel> {
public:
    // Raised for button clicks once Initialize has hooked the button up.
    Engine::Reactive::Event<> PlayButtonClicked;

    void Initialize() override;
    void UpdateView(const MenuBottomModel& model) override;
    void Dispose() override;

    Engine::UI::Button* PlayButton() const { return _playButton; }
    Engine::UI::Text* SheepPlayAmountText() const { return _sheepPlayAmountText; }

protected:
    void OnAwake() override;

private:
    // Both pointers are null until OnAwake fills them, and the view does not delete them.
    Engine::UI::Text* _sheepPlayAmountText = nullptr;
    Engine::UI::Button* _playButton = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
