/*
 * Wires up one sheep's state machine inside that sheep's container. The machine and its states
 * need each other, so the work is split: bindings come first, then ConstructStateManager resolves
 * the states, each built with a pointer to the machine, and hands them over. The machine owns the
 * states through shared pointers while they point back with raw ones, so no ownership cycle keeps
 * a sheep alive.
 */
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepInstaller.h"

#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepRandom.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepView.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepModel.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStateManager.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStates.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

using Engine::DI::DiContainer;
using FlockScene::ISheepRandom;
using FlockScene::SheepFacade;
using FlockScene::SheepView;

namespace {
constexpr float MIN_SPEED = 0.3F;
constexpr float MAX_SPEED = 0.8F;

SheepStateContext Context(DiContainer& c) {
    // The view is optional here and may be null, and the states check for it before use. The
    // machine and the random source are required. The raw pointers stay valid because the
    // container holds the objects.
    return {c.TryResolve<SheepView>().get(), c.Resolve<SheepStateManager>().get(), c.Resolve<ISheepRandom>()};
}
}  // namespace

void SheepInstaller::InstallBindings(DiContainer& c) {
    // A new model, hence a new speed, for every asker: the two walks of one sheep differ.
    c.Bind<SheepModel>()
        .To<SheepModel>([](DiContainer& di) {
            // The speed is drawn when a model is made, not per walk: a sheep that drew 0.4 for its
            // left walk keeps 0.4 each time it turns left.
            return std::make_shared<SheepModel>(SheepModel{di.Resolve<ISheepRandom>()->Range(MIN_SPEED, MAX_SPEED)});
        })
        .AsTransient();
    // Must stay a single instance per container: the states keep a pointer to the machine they
    // resolved, and with a second one they would change the state of the wrong machine.
    c.Bind<SheepStateManager>().To<SheepStateManager>();
    BindSheepAnimatorStates(c);
}

void SheepInstaller::BindSheepAnimatorStates(DiContainer& c) {
    c.Bind<SheepStateIdle>().To<SheepStateIdle>([](DiContainer& di) { return std::make_shared<SheepStateIdle>(Context(di)); });
    c.Bind<SheepStateWalkLeft>().To<SheepStateWalkLeft>([](DiContainer& di) {
        // The model is copied into the state, so the walk keeps its speed after the transient
        // model is gone. The right walk resolves its own model and so draws separately.
        return std::make_shared<SheepStateWalkLeft>(Context(di), *di.Resolve<SheepModel>(), di.Resolve<SheepFacade>().get());
    });
    c.Bind<SheepStateWalkRight>().To<SheepStateWalkRight>([](DiContainer& di) {
        return std::make_shared<SheepStateWalkRight>(Context(di), *di.Resolve<SheepModel>(), di.Resolve<SheepFacade>().get());
    });
    c.Bind<SheepStateSleep>().To<SheepStateSleep>([](DiContainer& di) { return std::make_shared<SheepStateSleep>(Context(di)); });
    c.Bind<SheepStateNone>().To<SheepStateNone>();
    c.Bind<SheepStateChew>().To<SheepStateChew>([](DiContainer& di) { return std::make_shared<SheepStateChew>(Context(di)); });
    c.Bind<SheepStateSit>().To<SheepStateSit>([](DiContainer& di) { return std::make_shared<SheepStateSit>(Context(di)); });
    c.Bind<SheepStateBorn>().To<SheepStateBorn>([](DiContainer& di) { return std::make_shared<SheepStateBorn>(Context(di)); });
}

void SheepInstaller::ConstructStateManager(DiContainer& c) {
    // The argument order is what ties each state to its enum value. All eight parameters share the
    // interface type, so two swapped arguments would still compile and play the wrong state.
    c.Resolve<SheepStateManager>()->Construct(c.Resolve<SheepStateIdle>(), c.Resolve<SheepStateWalkLeft>(),
                                              c.Resolve<SheepStateWalkRight>(), c.Resolve<SheepStateSleep>(),
                                              c.Resolve<SheepStateChew>(), c.Resolve<SheepStateSit>(),
                                              c.Resolve<SheepStateNone>(), c.Resolve<SheepStateBorn>());
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
