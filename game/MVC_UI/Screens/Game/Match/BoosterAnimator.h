#pragma once

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/MVC_UI/Screens/Game/Match/OverlayHighlight.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// One booster shape over a field: follows the finger while the booster is
// dragged and plays the cut when it is applied.
class BoosterAnimator : public Engine::Scene::Component {
public:
    Engine::Scene::ComponentRef<OverlayHighlight> _highlight;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;

    Engine::UI::AnimatorComponent* Animator() const { return _animator.Get(); }
    void Highlight(bool highlighted) {
        if (auto* highlight = _highlight.Get()) highlight->SetHighlighted(highlighted);
    }
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
