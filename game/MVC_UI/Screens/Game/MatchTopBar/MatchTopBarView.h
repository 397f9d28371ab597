#pragma once

#include <vector>

#include "engine/Scene/Node.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// The match top bar: both sheep counters as found/total, the seconds left in
// the move, the opponent's avatar, and the objects kept hidden until the first
// match starts. Bound by path from the top bar's node (MatchHud.bindings.json).
class MatchTopBarView : public BaseUIView<MatchTopBarModel> {
public:
    void Bind(Engine::Scene::Node& topBar);
    // Both timer texts start empty.
    void Initialize() override;
    void UpdateView(const MatchTopBarModel& model) override;

    Engine::UI::Text* TimerOwnText() const { return _timerOwnText.Get(); }
    Engine::UI::Text* TimerOpponentText() const { return _timerOpponentText.Get(); }
    Engine::UI::Text* OwnSheepsText() const { return _ownSheepsText.Get(); }
    Engine::UI::Text* OpponentSheepsText() const { return _opponentSheepsText.Get(); }
    Engine::UI::Image* OpponentAvatarImage() const { return _opponentAvatarImage.Get(); }
    Engine::UI::Image* OwnAvatarImage() const { return _ownAvatarImage.Get(); }
    const std::vector<Engine::Scene::NodeRef>& ObjectsToBeHidden() const { return _objectsToBeHidden; }

private:
    Engine::Scene::ComponentRef<Engine::UI::Text> _timerOwnText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _timerOpponentText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _ownSheepsText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _opponentSheepsText;
    Engine::Scene::ComponentRef<Engine::UI::Image> _opponentAvatarImage;
    // Keeps the template's picture.
    Engine::Scene::ComponentRef<Engine::UI::Image> _ownAvatarImage;
    std::vector<Engine::Scene::NodeRef> _objectsToBeHidden;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
