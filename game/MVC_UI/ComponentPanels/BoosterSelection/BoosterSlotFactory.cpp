/*
 * Turns a slot template key into a live node tree under a parent. Create checks the parent, looks
 * the document up, validates it, builds the tree with the component registry and attaches it.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"


#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

BoosterSlotFactory::BoosterSlotFactory(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                                       Engine::Scene::ViewTemplate::Lookup lookup)
    : _registry(std::move(registry)), _lookup(std::move(lookup)) {}

std::shared_ptr<BoosterSlotFactory> BoosterSlotFactory::FromAssets(
    const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
    std::shared_ptr<const Engine::Scene::ComponentRegistry> registry) {
    // The asset system is dereferenced at once, so it must not be null.
    return std::make_shared<BoosterSlotFactory>(std::move(registry), Engine::Scene::TemplateLookup(*assets));
}

Engine::Scene::Node* BoosterSlotFactory::Create(const std::string& key, Engine::Scene::Node* parent) const {
    if (parent == nullptr || parent->IsDestroyed()) {
        DebugManager::WriteError("[BoosterSlotFactory] : No place for slot template \"" + key + "\"");
        return nullptr;
    }
    // An empty lookup counts as a template not found, the same as a document of another kind.
    auto document = _lookup ? _lookup(key) : std::nullopt;
    if (!document || !_registry || !Engine::Scene::ViewTemplate::IsTemplateDocument(*document)) {
        DebugManager::WriteError("[BoosterSlotFactory] : There is no slot template \"" + key + "\"");
        return nullptr;
    }
    auto built = Engine::Scene::ViewTemplate::Build(*document, key, *_registry, _lookup);
    // The parent takes the tree over by move; callers get a plain pointer that owns nothing.
    return &parent->AddChild(std::move(built.Root));
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
