/*
 * Turns a template key into a live node: the lookup finds the document, ViewTemplate builds a tree
 * from it with the registry, and the root is attached to the parent and activated.
 */
#include "game/MVC_UI/Popups/LevelUp/LevelUpTemplateBuilder.h"

#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

LevelUpTemplateBuilder::LevelUpTemplateBuilder(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                                               Engine::Scene::ViewTemplate::Lookup lookup)
    : _registry(std::move(registry)), _lookup(std::move(lookup)) {}

std::shared_ptr<LevelUpTemplateBuilder> LevelUpTemplateBuilder::FromAssets(
    const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
    std::shared_ptr<const Engine::Scene::ComponentRegistry> registry) {
    return std::make_shared<LevelUpTemplateBuilder>(std::move(registry), Engine::Scene::TemplateLookup(*assets));
}

Engine::Scene::Node* LevelUpTemplateBuilder::Instantiate(const std::string& key, Engine::Scene::Node& parent) const {
    // Calling an empty std::function would throw, so a missing lookup is treated like an unknown
    // key and ends in the error line below.
    auto document = _lookup ? _lookup(key) : std::nullopt;
    if (!document || !_registry || !Engine::Scene::ViewTemplate::IsTemplateDocument(*document)) {
        DebugManager::WriteError("[LevelUpTemplateBuilder] : There is no template \"" + key + "\"");
        return nullptr;
    }
    auto built = Engine::Scene::ViewTemplate::Build(*document, key, *_registry, _lookup);
    // The parent takes over the built root; the returned pointer is only borrowed and must not be
    // deleted by the caller.
    Engine::Scene::Node& made = parent.AddChild(std::move(built.Root));
    made.SetActive(true);
    return &made;
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
