#pragma once

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Game/Match/MatchField.h"
#include "game/MVC_UI/Screens/Game/Match/MatchModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The two field views of the match screen; the controller drives them itself.
class MatchView : public BaseUIView<MatchModel> {
public:
    void UpdateView(const MatchModel&) override {}
    void SetFields(MatchField* player, MatchField* opponent) {
        _player = player;
        _opponent = opponent;
    }
    MatchField* MatchFieldPlayer() const { return _player.Get(); }
    MatchField* MatchFieldOpponent() const { return _opponent.Get(); }
    // The view lives as long as the game view; only the game view destroys it.
    void Dispose() override {}

private:
    Engine::Scene::ComponentRef<MatchField> _player;
    Engine::Scene::ComponentRef<MatchField> _opponent;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
