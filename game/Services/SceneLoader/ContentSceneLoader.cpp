/*
 * Turns a scene key into a loaded scene and back. A load first locates the key, then a
 * SceneLoadOperation awaits the asset system, applies the load mode to the engine's scenes and
 * returns a valid handle. The same handle goes to an UnloadSceneOperation, which unloads the scene
 * and marks it invalid. The handle is shared, so every holder sees that change.
 */
#include "game/Services/SceneLoader/ContentSceneLoader.h"

#include <utility>

#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

namespace {
constexpr const char* TAG = "[ContentSceneLoader] : ";
}

SceneLoadOperation::SceneLoadOperation(std::optional<SceneLocation> location, Engine::Scene::LoadSceneMode parameters,
                                       bool allowSceneActivation, int priority,
                                       std::shared_ptr<Engine::Assets::AssetSystem> resourceManager,
                                       Engine::Scene::SceneManager& scenes)
    : _location(std::move(location)),
      _parameters(parameters),
      _allowSceneActivation(allowSceneActivation),
      _priority(priority),
      _resourceManager(std::move(resourceManager)),
      _scenes(&scenes) {}

// A missing location gives "Scene(Invalid)", so the name can be used in the error for that case.
std::string SceneLoadOperation::DebugName() const {
    return "Scene(" + (_location ? _location->InternalId : std::string("Invalid")) + ")";
}

Engine::Tasks::Task<std::shared_ptr<SceneLoadHandle>> SceneLoadOperation::Execute() {
    if (!_location) {
        // Loading nothing would look like success to the caller.
        const std::string error = std::string(TAG) + "There is no scene to load for " + DebugName();
        DebugManager::WriteError(error);
        throw Engine::Assets::AssetLoadException(error);
    }
    // Locate gives a location only when there is an asset system, so the pointer is not null here
    // for operations made by ContentSceneLoader.
    auto load = _resourceManager->LoadSceneAsync(_location->InternalId);
    auto instance = co_await std::move(load);
    _sceneData.Operation = instance;
    // A root that is no SceneObject, or one without a scene, leaves the id at 0 and skips the load
    // mode; the handle still becomes valid.
    if (const auto* object = dynamic_cast<const Engine::Scene::SceneObject*>(instance->Root().get())) {
        if (Engine::Scene::Scene* scene = object->GetScene()) {
            _sceneData.Scene = scene->Handle();
            // The asset load itself is not told the mode, so Single is carried out here: the
            // others go only after the new scene has loaded, and a failed load leaves them in
            // place. An additive load does not change the active scene here.
            if (_parameters == Engine::Scene::LoadSceneMode::Single) {
                for (Engine::Scene::Scene* other : _scenes->LoadedScenes()) {
                    if (other != scene) _scenes->UnloadScene(other);
                }
                _scenes->SetActiveScene(scene);
            }
        }
    }
    auto handle = std::make_shared<SceneLoadHandle>();
    // Set only after the load has succeeded; an exception from the await above leaves no handle at
    // all.
    handle->_valid = true;
    handle->_data = _sceneData;
    co_return handle;
}

UnloadSceneOperation::UnloadSceneOperation(std::shared_ptr<SceneLoadHandle> sceneLoadHandle,
                                           std::shared_ptr<Engine::Assets::AssetSystem> resourceManager)
    : _sceneLoadHandle(std::move(sceneLoadHandle)), _resourceManager(std::move(resourceManager)) {
    // Copied now, so Execute has the data to return; a null handle leaves it empty and Execute
    // then unloads nothing.
    if (_sceneLoadHandle) _instance = _sceneLoadHandle->Result();
}

Engine::Tasks::Task<SceneLoadData> UnloadSceneOperation::Execute() {
    // A handle already unloaded fails this test, so a second unload of it does nothing.
    if (_sceneLoadHandle && _sceneLoadHandle->IsValid() && _instance.Operation && _instance.Operation->IsLoaded()) {
        auto unload = _resourceManager->UnloadSceneAsync(_instance.Operation);
        co_await std::move(unload);
    }
    // Also cleared when the scene was already gone, so no holder takes the handle for a live
    // scene.
    if (_sceneLoadHandle) _sceneLoadHandle->_valid = false;
    co_return _instance;
}

ContentSceneLoader::ContentSceneLoader(std::shared_ptr<Engine::Assets::AssetSystem> assets,
                                       Engine::Scene::SceneManager& scenes)
    : _assets(std::move(assets)), _scenes(&scenes) {}

std::optional<SceneLocation> ContentSceneLoader::Locate(const std::string& key) const {
    // Without an asset system no key can be located, and loading then fails with the operation's
    // own error.
    if (_assets && _assets->HasScene(key)) return SceneLocation{key};
    return std::nullopt;
}

Engine::Tasks::Task<std::shared_ptr<SceneLoadHandle>> ContentSceneLoader::LoadSceneAsync(
    std::string key, Engine::Scene::LoadSceneMode loadParameters, bool allowSceneActivation, int priority) {
    // The operation stays in this coroutine's frame until the load ends, because Execute uses its
    // members after suspending.
    auto operation = std::make_shared<SceneLoadOperation>(Locate(key), loadParameters, allowSceneActivation, priority,
                                                          _assets, *_scenes);
    auto run = operation->Execute();
    co_return co_await std::move(run);
}

Engine::Tasks::Task<void> ContentSceneLoader::UnloadSceneAsync(std::shared_ptr<SceneLoadHandle> handle) {
    auto operation = std::make_shared<UnloadSceneOperation>(std::move(handle), _assets);
    auto run = operation->Execute();
    co_await std::move(run);
}

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
