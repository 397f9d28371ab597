#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/ViewTemplate.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// Builds a slot template by key, at once, under a given node: a panel lays
// out all its slots within one render.
class BoosterSlotFactory {
public:
    BoosterSlotFactory(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                       Engine::Scene::ViewTemplate::Lookup lookup);
    // Templates read from the asset system's content folder; the asset system must outlive the factory.
    static std::shared_ptr<BoosterSlotFactory> FromAssets(const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
                                                          std::shared_ptr<const Engine::Scene::ComponentRegistry> registry);

    // The new tree's root, or null (logged) when the key names no template
    // or the parent is gone.
    Engine::Scene::Node* Create(const std::string& key, Engine::Scene::Node* parent) const;

private:
    std::shared_ptr<const Engine::Scene::ComponentRegistry> _registry;
    Engine::Scene::ViewTemplate::Lookup _lookup;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
