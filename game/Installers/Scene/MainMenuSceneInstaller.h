#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// Fills the main scene's container: its signals, its screens, its services.
class MainMenuSceneInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    static void BindSignals(Engine::DI::DiContainer& container);
    static void BindUIViews(Engine::DI::DiContainer& container);
    static void BindServices(Engine::DI::DiContainer& container);
    static void BindPool(Engine::DI::DiContainer& container);
};

}  // namespace QuorvexGames::Ramfold::Installers::Scene
