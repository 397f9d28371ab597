#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers {

// Fills the application-wide container: the services that live for the whole run,
// in the order they are bound (the order eager ones are made and disposal reverses),
// then the canvases and the popups every scene shares.
//
// Expects from the engine's side of the app, bound before it runs: the asset system
// (`Engine::Assets::AssetSystem`, with view templates installed), the template component
// registry (`Engine::Scene::ComponentRegistry`), the scene manager
// (`Engine::Scene::SceneManager`), the sound output (`Engine::Audio::IAudioBackend`)
// and the scene camera (`Scene::CameraSceneInstaller`).
class ProjectInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    static void BindDataAssets(Engine::DI::DiContainer& container);
    static void BindServices(Engine::DI::DiContainer& container);
    static void BindSignals(Engine::DI::DiContainer& container);
    static void InitUIViews(Engine::DI::DiContainer& container);
};

}  // namespace QuorvexGames::Ramfold::Installers
