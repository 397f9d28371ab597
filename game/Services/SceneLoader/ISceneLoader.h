#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/Task.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// Loads and unloads scenes by name, built-in or from the asset system. Main thread only.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;

    // Raised once after each successful load.
    virtual Engine::Reactive::Event<>& SceneLoadingFinished() = 0;
    virtual const std::string& CurrentActiveSceneName() const = 0;
    // Fails when the scene can be found neither among the built-in scenes nor in the asset system.
    virtual Engine::Tasks::Task<void> LoadSceneAsync(std::string sceneName,
                                                     Engine::Scene::LoadSceneMode loadSceneMode) = 0;
    virtual Engine::Tasks::Task<void> UnloadSceneAsync(std::string sceneName) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
