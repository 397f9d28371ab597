#pragma once

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// Lets view templates name the match field's template components:
// TileView {"endGameReveardAnimation"} and SheepMover {"animationTime",
// "moveDelay", "arc" (a curve), "squeezeScale", "squeezeScaleTime",
// "enhancementScale", "enhancementScaleTime", "rotation" (degrees about z),
// "rotationDelay", "layerUp" (node paths of sprites), "sound" (the node of a
// UISoundActiveElement played when the run starts)}.
void RegisterMatchComponents(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
