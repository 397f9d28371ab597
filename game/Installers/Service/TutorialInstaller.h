#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers::Service {

// The tutorial's steps and its progress service, in the main scene. Each step is bound single
// under its own class and under TutorialStepBase, ahead of the service, which takes every step
// bound that way.
class TutorialInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;
};

}  // namespace QuorvexGames::Ramfold::Installers::Service
