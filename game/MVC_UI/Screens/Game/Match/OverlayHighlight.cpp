/*
 * Switches a list of sprites between their own layer and order and the overlay's, keeping what
 * they had in slots matched by index. The caller must pass the same list in the same order when
 * switching on and off.
 */
#include "game/MVC_UI/Screens/Game/Match/OverlayHighlight.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

void SortingHighlight::SetHighlighted(
    const std::vector<Engine::Scene::ComponentRef<Engine::Scene::SpriteRenderer>>& renderers, int sortingShift,
    bool highlighted) {
    if (_saved.size() < renderers.size()) _saved.resize(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Engine::Scene::SpriteRenderer* renderer = renderers[i].Get();
        if (renderer == nullptr) continue;
        auto& saved = _saved[i];
        if (highlighted) {
            // Already lifted: lifting again would shift twice.
            if (saved) continue;
            saved = Saved{renderer->SortingLayerName(), renderer->SortingOrder()};
            renderer->SetSortingLayerName(OVERLAY_LAYER);
            // An order already at or above the shift stays: with 1000, order 5 becomes 1005 and
            // 1200 stays 1200.
            if (renderer->SortingOrder() < sortingShift) renderer->SetSortingOrder(renderer->SortingOrder() + sortingShift);
        } else if (saved) {
            renderer->SetSortingLayerName(saved->layer);
            renderer->SetSortingOrder(saved->order);
            saved.reset();
        }
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
