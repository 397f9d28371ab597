#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/ViewTemplate.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// Builds the shop's section, item and reward-row templates by key, at once, under a node.
class ShopTemplates {
public:
    static constexpr const char* SECTION_TEMPLATE = "ShopSection";
    static constexpr const char* ITEM_TEMPLATE = "ShopItem";
    static constexpr const char* REWARD_ROW_TEMPLATE = "ShopRewardRow";

    ShopTemplates(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry, Engine::Scene::ViewTemplate::Lookup lookup);
    // Templates read from the asset system's content folder; the asset system must outlive this.
    static std::shared_ptr<ShopTemplates> FromAssets(const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
                                                     std::shared_ptr<const Engine::Scene::ComponentRegistry> registry);

    // The new tree's root (active), or null, logged, when the key names no template or the parent is gone.
    Engine::Scene::Node* Create(const std::string& key, Engine::Scene::Node* parent) const;

private:
    std::shared_ptr<const Engine::Scene::ComponentRegistry> _registry;
    Engine::Scene::ViewTemplate::Lookup _lookup;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
