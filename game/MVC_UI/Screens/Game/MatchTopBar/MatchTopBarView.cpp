/*
 * Draws the top bar model onto scene components that Bind looks up by path. Bind has to run before
 * Initialize and UpdateView, because both write only through the references it fills. UpdateView
 * rewrites the counters and the hidden objects from the model on each call and skips a reference
 * that yields null, so the rest of the bar is still drawn.
 */
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarView.h"

#include <string>

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

void MatchTopBarView::Bind(Engine::Scene::Node& topBar) {
    Engine::Scene::TemplateBinder binder(topBar, "MatchTopBarView");
    _timerOwnText = binder.Require<Engine::UI::Text>("TimeOwn");
    _timerOpponentText = binder.Require<Engine::UI::Text>("TimeOpponent");
    _ownSheepsText = binder.Require<Engine::UI::Text>("PlayerCounter/Count");
    _opponentSheepsText = binder.Require<Engine::UI::Text>("OpponentCounter/Count");
    _opponentAvatarImage = binder.Require<Engine::UI::Image>("OpponentAvatar/Picture");
    _ownAvatarImage = binder.Require<Engine::UI::Image>("PlayerAvatar/Picture");
    // Emptied first, so binding again does not keep nodes of the earlier top bar in the list.
    _objectsToBeHidden.clear();
    for (const char* path : {"PlayerCounter", "OpponentCounter", "TimeOwn", "TimeOpponent", "TimerIcon",
                             "PlayerSlider", "OpponentSlider", "OpponentAvatar/Picture"}) {
        if (Engine::Scene::Node* node = binder.RequireNode(path)) _objectsToBeHidden.emplace_back(node);
    }
}

void MatchTopBarView::Initialize() {
    if (auto* text = _timerOwnText.Get()) text->SetText("");
    if (auto* text = _timerOpponentText.Get()) text->SetText("");
}

void MatchTopBarView::UpdateView(const MatchTopBarModel& model) {
    const std::string total = std::to_string(model.TotalSheeps());
    // With 3 own sheep out of 10 the text reads "3/10"; the opponent's text uses its own total.
    if (auto* text = _ownSheepsText.Get()) text->SetText(std::to_string(model.OwnSheeps()) + "/" + total);
    if (auto* text = _opponentSheepsText.Get()) {
        text->SetText(std::to_string(model.OpponentSheeps()) + "/" + std::to_string(model.OpponentTotalSheeps()));
    }
    Engine::UI::Image* avatar = _opponentAvatarImage.Get();
    const auto& sprite = model.OpponentAvatarSprite();
    // Without a sprite, or with one that has no texture, the picture already shown stays.
    if (avatar != nullptr && sprite.has_value() && sprite->SourceTexture) avatar->SpriteKey = sprite->SourceTexture->Id;
    if (Engine::UI::Image* own = _ownAvatarImage.Get(); own != nullptr && !model.OwnAvatarKey().empty()) {
        own->SpriteKey = model.OwnAvatarKey();
    }
    for (const auto& ref : _objectsToBeHidden) {
        if (Engine::Scene::Node* node = ref.Get()) node->SetActive(model.IsUIShown());
    }
    // A negative time leaves the last seconds on screen; 0 is still written, as "0".
    if (model.TimeLeft() >= 0) {
        const std::string seconds = std::to_string(model.TimeLeft());
        if (auto* text = _timerOwnText.Get()) text->SetText(seconds);
        if (auto* text = _timerOpponentText.Get()) text->SetText(seconds);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
