#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Assets/Object.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/ViewTemplate.h"

namespace Engine::Scene {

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
    Scene* GetScene() const { return _scenes->GetSceneByHandle(_handle); }
    void Destroy() override;

private:
    SceneManager* _scenes;
    std::uint64_t _handle;
};

// Registers a scene with both: the asset system's LoadSceneAsync(name) loads
// it additively into the scene manager, UnloadSceneAsync unloads it there.
void RegisterSceneWithAssets(Assets::AssetSystem& assets, SceneManager& scenes, const std::string& name,
                             SceneManager::Builder builder);

// Template documents by key from the asset system's content folder (for templates placed in
// templates); the asset system must outlive it.
ViewTemplate::Lookup TemplateLookup(Assets::AssetSystem& assets);

// Lets the asset system instantiate view templates by key: a data asset
// that is a template becomes a node tree under the parent's node (a
// NodeObject), else among the top nodes of the active scene. The scenes and
// the registry must outlive the asset system's instantiations.
void InstallViewTemplates(Assets::AssetSystem& assets, SceneManager& scenes,
                          std::shared_ptr<const ComponentRegistry> registry);

}  // namespace Engine::Scene
