#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers::Service {

// The rewarded-ad service over the embedded ad network, whose ads show as a full-screen
// view through the bound asset system. No container installs it yet: nothing asks for ads.
class AdvertisementServiceInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;
};

}  // namespace QuorvexGames::Ramfold::Installers::Service
