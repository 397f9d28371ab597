/*
 * Binds the tutorial steps through one helper template and then the tutorial service that runs
 * over them. Each step also goes under the common base class, and the service's factory gathers
 * the whole set by that base, so a step's class alone is not enough: it needs a BindStep line here
 * to reach the service.
 */
#include "game/Installers/Service/TutorialInstaller.h"

#include "engine/DI/SignalBus.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Tutorial/Steps/TutorialStepGameBoosterUsage.h"
#include "game/Services/Tutorial/Steps/TutorialSteps.h"
#include "game/Services/Tutorial/Tutorial.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Installers::Service {

using namespace QuorvexGames::Ramfold::Services;
namespace Steps = QuorvexGames::Ramfold::Services::Tutorial::Steps;
using QuorvexGames::Ramfold::GamePlay::GameplayBoosterService;
using QuorvexGames::Ramfold::GamePlay::MatchService;

namespace {
// S is the step, and Deps are the types its constructor takes after the UI loader, in the same
// order. The pack expands to one Resolve per type, so an empty pack leaves a constructor taking
// the UI loader alone. A list that does not fit the constructor fails to compile.
template <class S, class... Deps>
void BindStep(Engine::DI::DiContainer& c) {
    c.Bind<S, Steps::TutorialStepBase>().template To<S>([](Engine::DI::DiContainer& di) {
        return std::make_shared<S>(di.Resolve<UILoader::IUILoader>(), di.Resolve<Deps>()...);
    });
}
}  // namespace

void TutorialInstaller::InstallBindings(Engine::DI::DiContainer& c) {
    BindStep<Steps::TutorialStepGameFindOpponentsSheep, GameplayBoosterService>(c);
    BindStep<Steps::TutorialStepGameHandFirstTileClick, MatchService>(c);
    BindStep<Steps::TutorialStepGameFindSheepExtraTurn, MatchService>(c);
    BindStep<Steps::TutorialStepGameFindSecondOpponentsSheep>(c);
    BindStep<Steps::TutorialStepGameSheepCounter>(c);
    BindStep<Steps::TutorialStepGameUserWillMiss>(c);
    BindStep<Steps::TutorialStepGameUserMissed>(c);
    BindStep<Steps::TutorialStepGameBotTwoTilesLeft>(c);
    BindStep<Steps::TutorialStepGameBotOneTileLeft>(c);
    // Expands to a step built from four arguments: the UI loader, the user service, the user data
    // listener and the signal bus.
    BindStep<Steps::TutorialStepGameFinished, User::IUserService, User::IUserDataEventListener, Engine::DI::SignalBus>(c);
    BindStep<Steps::TutorialStepMainMenuSheepFlockNumber, Engine::DI::SignalBus>(c);
    BindStep<Steps::TutorialStepMainMenuSheepGameAmount>(c);
    BindStep<Steps::TutorialStepPreGameShuffle>(c);
    BindStep<Steps::TutorialStepPreGameReady>(c);
    BindStep<Steps::TutorialStepGameBoosterUsage, MatchService, GameplayBoosterService, Engine::DI::SignalBus,
             Boosters::IBoosterService>(c);
    c.Bind<Tutorial::ITutorial, Tutorial::Tutorial>().To<Tutorial::Tutorial>([](Engine::DI::DiContainer& di) {
        // ResolveAll collects whatever is bound under TutorialStepBase when this factory runs, not
        // when it is registered.
        return std::make_shared<Tutorial::Tutorial>(
            di.Resolve<User::IUserService>(), di.Resolve<Engine::DI::SignalBus>(),
            di.ResolveAll<Tutorial::Steps::TutorialStepBase>(), di.Resolve<Configs::IConfigService>(),
            di.Resolve<LiveOps::ILiveOpsService>(), di.Resolve<Analytics::IAnalytics>());
    });
}

}  // namespace QuorvexGames::Ramfold::Installers::Service
