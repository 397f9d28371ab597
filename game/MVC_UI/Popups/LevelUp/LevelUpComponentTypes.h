#pragma once

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// Lets view templates name LevelUpSlotView ({"type": "LevelUpSlotView", "id": N}, animated by the Animator on its node).
void RegisterLevelUpComponents(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
