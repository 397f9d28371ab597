#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers {

// Fills the application-wide container: the services that live for the whole run,
// in the order they are bound (the order eager ones are made and disposal reverses).
class ProjectInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    static void BindServices(Engine::DI::DiContainer& container);
    static void BindSignals(Engine::DI::DiContainer& container);
    static void InitUIViews(Engine::DI::DiContainer& container);
};

}  // namespace QuorvexGames::Ramfold::Installers
