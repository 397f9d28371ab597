#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/Task.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// One scene loaded through the asset system: the asset system's load and the
// engine scene it added (0 when the scene's builder made no engine scene).
struct SceneLoadData {
    std::shared_ptr<Engine::Assets::SceneInstance> Operation;
    std::uint64_t Scene = 0;
};

// The asset system's handle on one scene load; invalid when the load failed.
class SceneLoadHandle {
public:
    bool IsValid() const { return _valid; }
    const SceneLoadData& Result() const { return _data; }

private:
    friend class SceneLoadOperation;
    friend class UnloadSceneOperation;
    bool _valid = false;
    SceneLoadData _data;
};

// Where the asset system keeps a scene key.
struct SceneLocation {
    std::string InternalId;
};

// Loads one located scene through the asset system.
class SceneLoadOperation {
public:
    SceneLoadOperation(std::optional<SceneLocation> location, Engine::Scene::LoadSceneMode parameters,
                       bool allowSceneActivation, int priority, std::shared_ptr<Engine::Assets::AssetSystem> resourceManager,
                       Engine::Scene::SceneManager& scenes);

    std::string DebugName() const;
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    int Priority() const { return _priority; }
    // Fails with AssetLoadException when there is no location or the load fails.
    Engine::Tasks::Task<std::shared_ptr<SceneLoadHandle>> Execute();

private:
    std::optional<SceneLocation> _location;
    Engine::Scene::LoadSceneMode _parameters;
    bool _allowSceneActivation;
    int _priority;
    SceneLoadData _sceneData;
    std::shared_ptr<Engine::Assets::AssetSystem> _resourceManager;
    Engine::Scene::SceneManager* _scenes;
};

// Unloads a scene that SceneLoadOperation loaded.
class UnloadSceneOperation {
public:
    UnloadSceneOperation(std::shared_ptr<SceneLoadHandle> sceneLoadHandle,
                         std::shared_ptr<Engine::Assets::AssetSystem> resourceManager);
    Engine::Tasks::Task<SceneLoadData> Execute();

private:
    std::shared_ptr<SceneLoadHandle> _sceneLoadHandle;
    SceneLoadData _instance;
    std::shared_ptr<Engine::Assets::AssetSystem> _resourceManager;
};

// Scene loads through the asset system. Holds no state of its own: a new one
// may serve every request.
class ContentSceneLoader {
public:
    ContentSceneLoader(std::shared_ptr<Engine::Assets::AssetSystem> assets, Engine::Scene::SceneManager& scenes);

    // The scene engine keeps no held-back activation, so the scene is active once
    // the task ends; allowSceneActivation and priority are kept for the operation.
    Engine::Tasks::Task<std::shared_ptr<SceneLoadHandle>> LoadSceneAsync(std::string key,
                                                                       Engine::Scene::LoadSceneMode loadParameters,
                                                                       bool allowSceneActivation, int priority);
    Engine::Tasks::Task<void> UnloadSceneAsync(std::shared_ptr<SceneLoadHandle> handle);
    // Whether the asset system can locate the key as a scene.
    bool HasScene(const std::string& key) const { return Locate(key).has_value(); }

private:
    std::optional<SceneLocation> Locate(const std::string& key) const;

    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    Engine::Scene::SceneManager* _scenes;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
