#pragma once

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Popups {

// "SelectBoosterView" and "SelectBoosterController", the entries of the booster inventory popup.
void RegisterBoosterInventoryComponents(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::MVC::Popups
