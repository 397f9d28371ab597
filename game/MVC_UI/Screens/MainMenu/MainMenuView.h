#pragma once

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The hub screen (content/ui/MainMenuView.json). Its only own node is the
// full-screen block panel that swallows input while the menu is blocked; the
// bottom bar and the other panels are components of the template.
class MainMenuView : public BaseUIView<MainMenuModel> {
public:
    void UpdateView(const MainMenuModel&) override {}
    void SetBlockPanelActiveStatus(bool isActive);

    Engine::Scene::Node* BlockPanel() const { return _blockPanel.Get(); }

protected:
    void OnAwake() override;

private:
    Engine::Scene::NodeRef _blockPanel;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
