/*
 * Puts the shared sorting highlight behind the tile highlight interface, so
 * TileView::SetHighlighted can find it among the tile's components without knowing this class.
 */
#pragma once

#include <vector>

#include "engine/Scene/Node.h"
#include "engine/Scene/SpriteRenderer.h"
#include "game/MVC_UI/Screens/Game/Match/ITileOverlayHighlight.h"
#include "game/MVC_UI/Screens/Game/Match/OverlayHighlight.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// On a tile view: the tile's sprites above the tutorial's darkening.
class TileOverlayHighlight : public Engine::Scene::Component, public ITileOverlayHighlight {
public:
    // Saved layers and orders go by position here, so keep the list's order while highlighted.
    std::vector<Engine::Scene::ComponentRef<Engine::Scene::SpriteRenderer>> _spriteRenderers;
    int _sortingShift = 1000;

    void SetHighlighted(bool highlighted) override {
        _highlight.SetHighlighted(_spriteRenderers, _sortingShift, highlighted);
    }

private:
    SortingHighlight _highlight;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
