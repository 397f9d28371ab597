#pragma once

#include <optional>

#include "engine/DI/DiContainer.h"
#include "game/Environment/EnvironmentType.h"

namespace QuorvexGames::Ramfold::Installers {

// Binds the run's environment (the --env choice, else the build's) as a start-up service.
class EnvironmentInstaller final : public Engine::DI::IInstaller {
public:
    explicit EnvironmentInstaller(std::optional<Environment::EnvironmentType> requested) : _requested(requested) {}
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    std::optional<Environment::EnvironmentType> _requested;
};

}  // namespace QuorvexGames::Ramfold::Installers
