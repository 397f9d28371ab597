#pragma once

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Scene/SceneManager.h"
#include "game/Services/SceneLoader/ContentSceneLoader.h"
#include "game/Services/SceneLoader/ISceneLoader.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// The application's scene service: built-in scenes through the scene manager,
// the others through the asset system. A scene already loaded is reused, not
// loaded a second time. Main thread only.
class SceneLoader final : public ISceneLoader,
                          public Engine::Reactive::IDisposable,
                          public std::enable_shared_from_this<SceneLoader> {
public:
    SceneLoader(std::shared_ptr<ContentSceneLoader> contentSceneLoader, Engine::Scene::SceneManager& scenes);

    Engine::Reactive::Event<>& SceneLoadingFinished() override { return _sceneLoadingFinished; }
    // The last scene it loaded; before any, the engine's active scene (the one the app opened).
    const std::string& CurrentActiveSceneName() const override;
    Engine::Tasks::Task<void> LoadSceneAsync(std::string sceneName, Engine::Scene::LoadSceneMode loadSceneMode) override;
    // Unloading the current scene makes the engine's active scene the current one.
    Engine::Tasks::Task<void> UnloadSceneAsync(std::string sceneName) override;
    // Forgets what it loaded; unloads nothing.
    void Dispose() override;

    const std::vector<std::string>& LoadedBuildInScenes() const { return _loadedBuildInScenes; }
    bool HasContentScene(const std::string& sceneName) const { return _loadedContentScenes.contains(sceneName); }

private:
    bool IsBuildInScene(const std::string& sceneName) const;
    // Forgets scenes that were unloaded elsewhere.
    bool IsLoaded(const std::string& sceneName);
    void Finish(const std::string& sceneName);

    std::shared_ptr<ContentSceneLoader> _contentSceneLoader;
    Engine::Scene::SceneManager* _scenes;
    Engine::Reactive::Event<> _sceneLoadingFinished;
    std::string _currentActiveSceneName;
    std::vector<std::string> _loadedBuildInScenes;
    std::map<std::string, std::shared_ptr<SceneLoadHandle>, std::less<>> _loadedContentScenes;
    std::set<std::string, std::less<>> _loadingScenes;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
