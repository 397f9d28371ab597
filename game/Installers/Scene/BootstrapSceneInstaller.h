#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The start-up scene's initializer, with the application-wide services' start-up groups.
class BootstrapSceneInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;
};

}  // namespace QuorvexGames::Ramfold::Installers::Scene
