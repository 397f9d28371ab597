#pragma once

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Game/GameModel.h"
#include "game/MVC_UI/Screens/Game/Match/FieldAnimator.h"
#include "game/MVC_UI/Screens/Game/Match/MatchController.h"
#include "game/MVC_UI/Screens/Game/Match/MatchField.h"
#include "game/MVC_UI/Screens/Game/Match/MatchFieldHandler.h"
#include "game/MVC_UI/Screens/Game/Match/MatchView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// content/ui/GameView.json: the match screen. Its nodes carry the match
// components, added here when the template is built: "Match" the match view
// and its controller, "Match/FieldPlayer" and "Match/FieldOpponent" the two
// field views (each node is its field's spawn area) with their animators,
// "InputArea" the pointer handler. "Hud" and "BoosterSlots" hold the top bar
// and the in-match booster slots.
class GameView : public BaseUIView<GameModel> {
public:
    Engine::Reactive::Event<> PauseClicked;

    void Initialize() override;
    void UpdateView(const GameModel&) override {}
    void Dispose() override;

    Engine::UI::Button* PauseButton() const { return _buttonPause; }
    Match::MatchView* MatchView() const { return _matchView.Get(); }
    Match::MatchController* MatchController() const { return _matchController.Get(); }
    Match::MatchFieldHandler* FieldHandler() const { return _fieldHandler.Get(); }

protected:
    void OnAwake() override;

private:
    Engine::UI::Button* _buttonPause = nullptr;
    Engine::Reactive::Event<>::Subscription _pauseClick;
    Engine::Scene::ComponentRef<Match::MatchView> _matchView;
    Engine::Scene::ComponentRef<Match::MatchController> _matchController;
    Engine::Scene::ComponentRef<Match::MatchFieldHandler> _fieldHandler;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
