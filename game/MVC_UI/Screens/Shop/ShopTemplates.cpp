/*
 * Turns a template key into a live node tree under a given parent. Create checks the parent first,
 * then looks the document up, builds it with the component registry and attaches the result.
 * Failed checks are logged and give null before anything is attached.
 */
#include "game/MVC_UI/Screens/Shop/ShopTemplates.h"

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

ShopTemplates::ShopTemplates(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                             Engine::Scene::ViewTemplate::Lookup lookup)
    : _registry(std::move(registry)), _lookup(std::move(lookup)) {}

// The asset system is dereferenced here, so it must not be null.
std::shared_ptr<ShopTemplates> ShopTemplates::FromAssets(const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
                                                         std::shared_ptr<const Engine::Scene::ComponentRegistry> registry) {
    return std::make_shared<ShopTemplates>(std::move(registry), Engine::Scene::TemplateLookup(*assets));
}

Engine::Scene::Node* ShopTemplates::Create(const std::string& key, Engine::Scene::Node* parent) const {
    if (parent == nullptr || parent->IsDestroyed()) {
        DebugManager::WriteError("[ShopTemplates] : No place for template \"" + key + "\"");
        return nullptr;
    }
    // An unset lookup is treated like an unknown key instead of being called.
    auto document = _lookup ? _lookup(key) : std::nullopt;
    if (!document || !_registry || !Engine::Scene::ViewTemplate::IsTemplateDocument(*document)) {
        DebugManager::WriteError("[ShopTemplates] : There is no template \"" + key + "\"");
        return nullptr;
    }
    auto built = Engine::Scene::ViewTemplate::Build(*document, key, *_registry, _lookup);
    // The tree is moved into the parent, so the caller gets a borrowed pointer and not ownership.
    Engine::Scene::Node& root = parent->AddChild(std::move(built.Root));
    root.SetActive(true);
    return &root;
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
