#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers::Service {

// The booster inventory of the main scene (its booster service, cheats and initializer need it).
class InventoryServiceInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;
};

}  // namespace QuorvexGames::Ramfold::Installers::Service
