#pragma once

#include <memory>

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

class ShopItemController;
class ShopItemSectionController;

// The shop's template components: "ShopItemSectionView", "ShopItemSectionController",
// "ShopItemView", "ShopItemController".
void RegisterShopComponents(Engine::Scene::ComponentRegistry& registry);

// Hands the services of the container to every shop section and item under root, as the
// container does for a template it instantiates, and lets the sections build their items.
void InjectShopWidgets(Engine::Scene::Node& root, const std::shared_ptr<Engine::DI::DiContainer>& container);

// A section or item template built under parent with its services; null when that gives nothing.
ShopItemSectionController* CreateShopSection(Engine::Scene::Node& parent, const std::shared_ptr<Engine::DI::DiContainer>& container);
ShopItemController* CreateShopItem(Engine::Scene::Node& parent, const std::shared_ptr<Engine::DI::DiContainer>& container);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
