#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Assets/Object.h"
#include "engine/Scene/Node.h"

// Named here only; the asset system, the scene manager and the template builder stay in NodeObject.cpp.
namespace Engine::Assets {
class AssetSystem;
}  // namespace Engine::Assets

namespace Engine::Scene {

class ComponentRegistry;
class Scene;
class SceneManager;

// What the asset system hands out for a node tree: a handle, not the owner.
// The tree lives in the scene graph (or, before it is placed, in here);
// destroying the handle destroys the tree.
class NodeObject : public Assets::GameObject {
public:
    NodeObject(std::string name, std::unique_ptr<Node> detached);
    NodeObject(std::string name, Node& placed);
    // A handle on a node that already lives in a scene (a canvas to place views under).
    static std::shared_ptr<NodeObject> Wrap(Node& node);

    // Null once the tree is freed.
    Node* GetNode() const;
    void Destroy() override;

private:
    std::unique_ptr<Node> _detached;
    NodeRef _node;
};

// What the asset system hands out for a loaded scene; destroying it unloads the scene.
class SceneObject : public Assets::GameObject {
public:
    SceneObject(std::string name, SceneManager& scenes, std::uint64_t handle);
    // Null once unloaded.
    Scene* GetScene() const;
    void Destroy() override;

private:
    SceneManager* _scenes;
    std::uint64_t _handle;
};

// Registers a scene with both: the asset system's LoadSceneAsync(name) loads
// it additively into the scene manager, UnloadSceneAsync unloads it there.
// The builder is a SceneManager::Builder.
void RegisterSceneWithAssets(Assets::AssetSystem& assets, SceneManager& scenes, const std::string& name,
                             std::function<void(Scene&)> builder);

// Template documents by key from the asset system's content folder (for templates placed in
// templates); the asset system must outlive it.
// The lookup is a ViewTemplate::Lookup.
std::function<std::optional<nlohmann::json>(const std::string& key)> TemplateLookup(Assets::AssetSystem& assets);

// Lets the asset system instantiate view templates by key: a data asset
// that is a template becomes a node tree under the parent's node (a
// NodeObject), else among the top nodes of the active scene. The scenes and
// the registry must outlive the asset system's instantiations.
void InstallViewTemplates(Assets::AssetSystem& assets, SceneManager& scenes,
                          std::shared_ptr<const ComponentRegistry> registry);

}  // namespace Engine::Scene
