/*
 * Adds the match components to the template's nodes when the view awakes and wires them together,
 * the two fields into the match view and that view into the controller. Initialize then forwards
 * the pause button's clicks to PauseClicked until Dispose ends it.
 */
#include "game/MVC_UI/Screens/Game/GameView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

void GameView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "GameView");
    _buttonPause = binder.Require<Engine::UI::Button>("PauseButton");
    Engine::Scene::Node* match = binder.RequireNode("Match");
    Engine::Scene::Node* player = binder.RequireNode("Match/FieldPlayer");
    Engine::Scene::Node* opponent = binder.RequireNode("Match/FieldOpponent");
    Engine::Scene::Node* input = binder.RequireNode("InputArea");
    binder.RequireNode("Hud");
    binder.RequireNode("BoosterSlots");
    // Without the match node or either field nothing is added, and the match accessors return
    // null. A missing input area costs only the pointer handler.
    if (match == nullptr || player == nullptr || opponent == nullptr) return;
    auto setUpField = [](Engine::Scene::Node& node) {
        auto& field = node.AddComponent<Match::MatchField>();
        field.SetTilesSpawnArea(&node);
        field.SetAnimator(&node.AddComponent<Match::FieldAnimator>());
        return &field;
    };
    auto& view = match->AddComponent<Match::MatchView>();
    view.SetFields(setUpField(*player), setUpField(*opponent));
    _matchView = &view;
    auto& controller = match->AddComponent<Match::MatchController>();
    controller.SetView(&view);
    _matchController = &controller;
    if (input != nullptr) _fieldHandler = &input->AddComponent<Match::MatchFieldHandler>();
}

void GameView::Initialize() {
    if (_buttonPause != nullptr) _pauseClick = _buttonPause->OnClick.Subscribe([this] { PauseClicked.Raise(); });
}

void GameView::Dispose() {
    _pauseClick.Dispose();
    // This empties the button's own event, so handlers added from elsewhere go too.
    if (_buttonPause != nullptr) _buttonPause->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
