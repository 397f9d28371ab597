/*
 * Loads and unloads scenes by name, choosing the engine's built-in scenes first and the content
 * loader otherwise. Each kind has its own record of loaded scenes, which IsLoaded corrects against
 * the engine before a scene is reused. Names being loaded are held in a set, so a second request
 * for one waits. Every successful load, reused scenes included, ends in Finish, which sets the
 * current name and then raises the event.
 */
#include "game/Services/SceneLoader/SceneLoader.h"

#include <algorithm>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

using Engine::Scene::LoadSceneMode;

SceneLoader::SceneLoader(std::shared_ptr<ContentSceneLoader> contentSceneLoader, Engine::Scene::SceneManager& scenes)
    : _contentSceneLoader(std::move(contentSceneLoader)), _scenes(&scenes) {
    // Gives callers a name before the first load; with no active scene it stays empty.
    if (const auto* active = _scenes->ActiveScene()) _currentActiveSceneName = active->Name();
}

bool SceneLoader::IsBuildInScene(const std::string& sceneName) const { return _scenes->HasScene(sceneName); }

// Not a plain query: it drops records of scenes that are gone and adopts built-in ones it did not
// load, so the answer and the records agree.
bool SceneLoader::IsLoaded(const std::string& sceneName) {
    if (const auto it = _loadedContentScenes.find(sceneName); it != _loadedContentScenes.end()) {
        const auto& operation = it->second->Result().Operation;
        if (it->second->IsValid() && operation && operation->IsLoaded()) return true;
        _loadedContentScenes.erase(it);  // unloaded behind our back
    }
    if (!IsBuildInScene(sceneName)) return false;
    if (_scenes->GetSceneByName(sceneName) == nullptr) {
        // The engine no longer has the scene, so the record must go or a later unload would act on
        // it.
        std::erase(_loadedBuildInScenes, sceneName);
        return false;
    }
    // Loaded by the engine already (the start-up scene, say): it is ours to unload from now on.
    if (std::find(_loadedBuildInScenes.begin(), _loadedBuildInScenes.end(), sceneName) == _loadedBuildInScenes.end()) {
        _loadedBuildInScenes.push_back(sceneName);
    }
    return true;
}

const std::string& SceneLoader::CurrentActiveSceneName() const {
    // Empty when nothing was active at construction or after the current scene was unloaded; the
    // engine is then asked afresh.
    if (_currentActiveSceneName.empty()) {
        if (const Engine::Scene::Scene* active = _scenes->ActiveScene()) return active->Name();
    }
    return _currentActiveSceneName;
}

Engine::Tasks::Task<void> SceneLoader::LoadSceneAsync(std::string sceneName, LoadSceneMode loadSceneMode) {
    // Keeps the loader alive while the coroutine is suspended; the lambdas below use this.
    auto self = shared_from_this();
    if (_loadingScenes.contains(sceneName)) {
        // The first load decides; this one then reuses its scene.
        auto wait = Engine::Tasks::WaitUntil([this, sceneName] { return !_loadingScenes.contains(sceneName); });
        co_await std::move(wait);
    }
    // Only an additive load reuses a scene. A Single load always loads anew, and because the mode
    // is tested first, IsLoaded does not touch the records then.
    if (loadSceneMode == LoadSceneMode::Additive && IsLoaded(sceneName)) {
        // A second copy would run the scene's services twice.
        auto frame = Engine::Tasks::NextFrame();
        co_await std::move(frame);
        DebugManager::WriteLog("Scene " + sceneName + " is already loaded, it is reused");
    } else {
        _loadingScenes.insert(sceneName);
        // Takes the name out again when the block ends, by an exception too; otherwise later
        // requests for the scene would wait forever. It runs before Finish, so a handler of the
        // event can request the same scene without waiting on this load.
        const Engine::Reactive::Disposable loading([this, sceneName] { _loadingScenes.erase(sceneName); });
        // A name known to both sources is taken from the built-in scenes.
        if (IsBuildInScene(sceneName)) {
            if (_scenes->LoadScene(sceneName, loadSceneMode) == nullptr) {
                const std::string error = "[SceneLoader] : Scene " + sceneName + " could not be loaded";
                DebugManager::WriteError(error);
                throw Engine::Assets::AssetLoadException(error);
            }
            if (loadSceneMode == LoadSceneMode::Single) {
                // The engine unloaded every other scene.
                _loadedBuildInScenes.clear();
                _loadedContentScenes.clear();
            }
            auto frame = Engine::Tasks::NextFrame();
            // Callers resume a frame after the load, as they do when a scene is reused.
            co_await std::move(frame);
            // Searched again because an additive load or a request during the wait may have
            // recorded the name already; a second entry would be a duplicate.
            if (std::find(_loadedBuildInScenes.begin(), _loadedBuildInScenes.end(), sceneName) ==
                _loadedBuildInScenes.end()) {
                _loadedBuildInScenes.push_back(sceneName);
            }
        } else {
            if (!_contentSceneLoader) {
                const std::string error = "[SceneLoader] : There is no scene named " + sceneName;
                DebugManager::WriteError(error);
                throw Engine::Assets::AssetLoadException(error);
            }
            auto load = _contentSceneLoader->LoadSceneAsync(sceneName, loadSceneMode, false, 0);
            auto handle = co_await std::move(load);
            // Cleared only after the load has succeeded: a failure throws above and leaves the
            // records of the earlier scenes in place.
            if (loadSceneMode == LoadSceneMode::Single) {
                _loadedBuildInScenes.clear();
                _loadedContentScenes.clear();
            }
            if (!_loadedContentScenes.contains(sceneName) && handle && handle->IsValid()) {
                _loadedContentScenes.emplace(sceneName, handle);
            }
        }
    }
    Finish(sceneName);
}

void SceneLoader::Finish(const std::string& sceneName) {
    // The name is set before the event, so handlers that ask for the current scene get the new
    // one.
    _currentActiveSceneName = sceneName;
    _sceneLoadingFinished.Raise();
    DebugManager::WriteLog("Load scene name => " + sceneName);
}

// Acts only on recorded scenes; for an unknown name it ends without an error and changes nothing.
Engine::Tasks::Task<void> SceneLoader::UnloadSceneAsync(std::string sceneName) {
    auto self = shared_from_this();
    bool unloaded = false;
    if (const auto it = std::find(_loadedBuildInScenes.begin(), _loadedBuildInScenes.end(), sceneName);
        it != _loadedBuildInScenes.end()) {
        _scenes->UnloadScene(sceneName);
        auto frame = Engine::Tasks::NextFrame();
        co_await std::move(frame);
        // Erased by name, since the list may have changed during the awaited frame and the
        // iterator may no longer be valid.
        std::erase(_loadedBuildInScenes, sceneName);
        unloaded = true;
    }
    if (const auto it = _loadedContentScenes.find(sceneName); it != _loadedContentScenes.end()) {
        // A copy keeps the handle alive across the await, even if the map entry is removed
        // meanwhile.
        auto handle = it->second;
        auto unload = _contentSceneLoader->UnloadSceneAsync(handle);
        co_await std::move(unload);
        _loadedContentScenes.erase(sceneName);
        unloaded = true;
    }
    // Unloading a scene other than the current one leaves the name alone.
    if (unloaded && _currentActiveSceneName == sceneName) {
        // Keeping the unloaded name would tell callers they still run in that scene.
        const auto* active = _scenes->ActiveScene();
        _currentActiveSceneName = active != nullptr ? active->Name() : std::string();
    }
}

// Forgets the records without unloading the scenes themselves.
void SceneLoader::Dispose() {
    _loadedBuildInScenes.clear();
    _loadedContentScenes.clear();
}

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
