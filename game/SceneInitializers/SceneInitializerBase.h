#pragma once

#include <memory>
#include <vector>

#include "engine/DI/Hooks.h"
#include "engine/Tasks/Task.h"
#include "game/Services/SceneLoader/ISceneLoader.h"
#include "game/Services/SceneLoader/SequenceGroup.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

// A scene's start-up groups, each run after the previous one has ended.
using StartupGroups = std::vector<std::vector<Services::SceneLoader::SequenceGroup>>;

// What a scene's container calls once its bindings are in place, and disposes with the scene.
class SceneInitializerBase : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    SceneInitializerBase(std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                         std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader)
        : _uiLoader(std::move(uiLoader)), _sceneLoader(std::move(sceneLoader)) {}
    ~SceneInitializerBase() override = default;

    void Initialize() override {}
    void Dispose() override {}
    virtual Engine::Tasks::Task<void> RunServiceInitialization() = 0;

protected:
    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
    std::shared_ptr<Services::SceneLoader::ISceneLoader> _sceneLoader;
};

}  // namespace QuorvexGames::Ramfold::SceneInitializers
