#include "game/Installers/EnvironmentInstaller.h"

#include "game/Environment/Environment.h"

namespace QuorvexGames::Ramfold::Installers {

void EnvironmentInstaller::InstallBindings(Engine::DI::DiContainer& container) {
    const auto requested = _requested;
    // A Dev request also turns on the information logs, where the build allows Dev.
    container.Bind<Environment::Environment>().To<Environment::Environment>([requested](Engine::DI::DiContainer&) {
        return std::make_shared<Environment::Environment>(requested, requested == Environment::EnvironmentType::Dev);
    });
}

}  // namespace QuorvexGames::Ramfold::Installers
