/*
 * Declares the view that turns presses of the panel's button into the ClickCheats event, to which
 * the panel's controller subscribes.
 */
#pragma once

#include "engine/Reactive/Event.h"
#include "engine/UI/Selectable.h"
#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsPanelModel.h"
#include "game/MVC_UI/Base/BaseUIView.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

// content/ui/CheatsPanel.json: an invisible button on the main menu.
class CheatsPanelView : public BaseUIView<CheatsPanelModel> {
public:
    Engine::Reactive::Event<> ClickCheats;

    void Initialize() override;
    // The model is empty, so there is nothing to redraw.
    void UpdateView(const CheatsPanelModel&) override {}
    void Dispose() override;

    Engine::UI::Button* ShowButton() const { return _showButton; }

protected:
    void OnAwake() override;

private:
    // Null until OnAwake binds it; the view does not own the button.
    Engine::UI::Button* _showButton = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel
