#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/Scene/SpriteRenderer.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// Lifts sprites above the tutorial's darkening: on layer "Overlay", their
// order raised by the shift. Every renderer gets back exactly the layer and
// order it had when the highlight ends, and a second highlight changes
// nothing. Main thread only.
class SortingHighlight {
public:
    static constexpr const char* OVERLAY_LAYER = "Overlay";
    static constexpr const char* REGULAR_LAYER = "Game";

    void SetHighlighted(const std::vector<Engine::Scene::ComponentRef<Engine::Scene::SpriteRenderer>>& renderers,
                        int sortingShift, bool highlighted);

private:
    struct Saved {
        std::string layer;
        int order = 0;
    };
    std::vector<std::optional<Saved>> _saved;
};

// On a booster animator: its sprites above the darkening while the tutorial shows the booster.
class OverlayHighlight : public Engine::Scene::Component {
public:
    std::vector<Engine::Scene::ComponentRef<Engine::Scene::SpriteRenderer>> _spriteRenderers;
    int _sortingShift = 1000;

    void SetHighlighted(bool highlighted) { _highlight.SetHighlighted(_spriteRenderers, _sortingShift, highlighted); }

private:
    SortingHighlight _highlight;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
