#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/ViewTemplate.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// Builds a view template at once under a parent: the reward rows and booster animations the
// level-up popups put on screen.
class LevelUpTemplateBuilder {
public:
    LevelUpTemplateBuilder(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                           Engine::Scene::ViewTemplate::Lookup lookup);
    // Templates from the asset system's content; it must outlive the builder.
    static std::shared_ptr<LevelUpTemplateBuilder> FromAssets(const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
                                                              std::shared_ptr<const Engine::Scene::ComponentRegistry> registry);

    // The new root under parent, active; null and an error line when there is no such template.
    Engine::Scene::Node* Instantiate(const std::string& key, Engine::Scene::Node& parent) const;

private:
    std::shared_ptr<const Engine::Scene::ComponentRegistry> _registry;
    Engine::Scene::ViewTemplate::Lookup _lookup;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
