/*
 * Hands the asset system handles for node trees and loaded scenes. A scene load goes through a
 * registered closure into the SceneManager and comes back as a SceneObject holding a number; a
 * template asset is built into nodes, attached under a parent or the active scene, and comes back
 * as a NodeObject. The closures keep plain pointers to the AssetSystem or SceneManager, so those
 * must outlive them.
 */
#include "engine/Scene/NodeObject.h"

#include <fstream>

#include "engine/Assets/AssetSystem.h"
#include "engine/Log/Log.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/ViewTemplate.h"

namespace Engine::Scene {

// _node is read from _detached, not from the moved-from parameter; this works because _detached is
// declared first and so is initialised first.
NodeObject::NodeObject(std::string name, std::unique_ptr<Node> detached)
    : GameObject(std::move(name)), _detached(std::move(detached)), _node(_detached.get()) {}

NodeObject::NodeObject(std::string name, Node& placed) : GameObject(std::move(name)), _node(&placed) {}

std::shared_ptr<NodeObject> NodeObject::Wrap(Node& node) { return std::make_shared<NodeObject>(node.Name(), node); }

Node* NodeObject::GetNode() const { return _node.Get(); }

void NodeObject::Destroy() {
    if (IsDestroyed()) return;
    if (Node* node = _node.Get()) node->Destroy();
    // Frees a tree still held here; for a placed node _detached is null and the scene graph does
    // the freeing.
    _detached.reset();
    GameObject::Destroy();
}

SceneObject::SceneObject(std::string name, SceneManager& scenes, std::uint64_t handle)
    : GameObject(std::move(name)), _scenes(&scenes), _handle(handle) {}

Scene* SceneObject::GetScene() const { return _scenes->GetSceneByHandle(_handle); }

void SceneObject::Destroy() {
    if (IsDestroyed()) return;
    // If the scene was already unloaded through the manager, GetScene gives null and a second
    // unload, a logged error, is skipped.
    if (Scene* scene = GetScene()) _scenes->UnloadScene(scene);
    GameObject::Destroy();
}

void RegisterSceneWithAssets(Assets::AssetSystem& assets, SceneManager& scenes, const std::string& name,
                             SceneManager::Builder builder) {
    scenes.RegisterScene(name, std::move(builder));
    SceneManager* manager = &scenes;
    assets.RegisterScene(name, [manager, name]() -> std::shared_ptr<Assets::GameObject> {
        Scene* scene = manager->LoadScene(name, LoadSceneMode::Additive);
        if (scene == nullptr) return nullptr;
        return std::make_shared<SceneObject>(name, *manager, scene->Handle());
    });
}

ViewTemplate::Lookup TemplateLookup(Assets::AssetSystem& assets) {
    Assets::AssetSystem* system = &assets;
    return [system](const std::string& key) -> std::optional<nlohmann::json> {
        const auto entry = system->Catalogue().Resolve(key, system->ContentRoot());
        if (!entry || entry->kind != Assets::AssetKind::Data) return std::nullopt;
        std::ifstream in(system->ContentRoot() / entry->path);
        if (!in) return std::nullopt;
        // With exceptions off, malformed JSON gives a discarded value instead of a throw, so a bad
        // file ends as nullopt, like an unresolved key.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) return std::nullopt;
        return doc;
    };
}

void InstallViewTemplates(Assets::AssetSystem& assets, SceneManager& scenes,
                          std::shared_ptr<const ComponentRegistry> registry) {
    SceneManager* manager = &scenes;
    // Templates placed inside templates are read from their files as they are built.
    const ViewTemplate::Lookup lookup = TemplateLookup(assets);
    assets.SetTemplateInstantiator(
        [manager, registry, lookup](const std::string& key, const std::shared_ptr<Assets::Object>& asset,
                            const std::shared_ptr<Assets::GameObject>& parent) -> std::shared_ptr<Assets::GameObject> {
            const auto* data = dynamic_cast<const Assets::DataAsset*>(asset.get());
            if (data == nullptr || !ViewTemplate::IsTemplateDocument(data->Document())) return nullptr;
            Node* under = nullptr;
            if (const auto* p = dynamic_cast<const NodeObject*>(parent.get())) {
                under = p->GetNode();
                // A destroyed parent stops the placement instead of falling through to the active
                // scene, where the view would turn up in an unrelated place.
                if (under == nullptr || under->IsDestroyed()) {
                    Log::Error("[Templates] Cannot place view template \"" + key + "\" under \"" + p->Name() +
                               "\", which is destroyed");
                    return nullptr;
                }
            }
            auto built = ViewTemplate::Build(data->Document(), key, *registry, lookup);
            // Reached with no parent or one that is not a NodeObject; without an active scene
            // either, the handle itself owns the tree.
            if (under == nullptr && manager->ActiveScene() != nullptr) under = &manager->ActiveScene()->Root();
            if (under == nullptr) return std::make_shared<NodeObject>(key, std::move(built.Root));
            Node& placed = under->AddChild(std::move(built.Root));
            return std::make_shared<NodeObject>(key, placed);
        });
}

}  // namespace Engine::Scene
