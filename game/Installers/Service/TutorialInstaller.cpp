#include "game/Installers/Service/TutorialInstaller.h"

#include "engine/DI/SignalBus.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Tutorial/Tutorial.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Installers::Service {

using namespace QuorvexGames::Ramfold::Services;

void TutorialInstaller::InstallBindings(Engine::DI::DiContainer& c) {
    // The steps go first, once they exist, each as
    // c.Bind<Steps::TutorialStepX, Tutorial::Steps::TutorialStepBase>().To<Steps::TutorialStepX>(...);
    // With none bound the tutorial counts as unavailable and the game goes on without it.
    c.Bind<Tutorial::ITutorial, Tutorial::Tutorial>().To<Tutorial::Tutorial>([](Engine::DI::DiContainer& di) {
        return std::make_shared<Tutorial::Tutorial>(
            di.Resolve<User::IUserService>(), di.Resolve<Engine::DI::SignalBus>(),
            di.ResolveAll<Tutorial::Steps::TutorialStepBase>(), di.Resolve<Configs::IConfigService>(),
            di.Resolve<LiveOps::ILiveOpsService>(), di.Resolve<Analytics::IAnalytics>());
    });
}

}  // namespace QuorvexGames::Ramfold::Installers::Service
