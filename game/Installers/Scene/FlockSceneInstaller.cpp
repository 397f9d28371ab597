/*
 * Binds the menu flock's registry, random source, sheep group, pool and factory. A request for a
 * sheep at a position goes to the factory, which fetches the pool from the container and spawns
 * from it rather than building a sheep itself.
 */
#include "game/Installers/Scene/FlockSceneInstaller.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/NodeObject.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepRandom.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

using Engine::DI::DiContainer;
using Engine::Scene::Vec3;
namespace Flock = QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene;

void FlockSceneInstaller::InstallBindings(DiContainer& c) {
    c.Bind<Flock::SheepFlockRegistry>().To<Flock::SheepFlockRegistry>();
    // A random source bound earlier wins, so a caller can supply its own before this runs.
    if (!c.HasBinding<Flock::ISheepRandom>()) c.Bind<Flock::ISheepRandom>().To<Flock::SheepRandom>();
    // The key is copied into the factory, so it doesn't depend on this installer staying alive.
    c.Bind<Flock::SheepFlockGroup>().To<Flock::SheepFlockGroup>([key = _sheepTemplate](DiContainer& di) {
        const auto assets = di.Resolve<Engine::Assets::AssetSystem>();
        return std::make_shared<Flock::SheepFlockGroup>(di.Resolve<Engine::Scene::ComponentRegistry>(),
                                                        Engine::Scene::TemplateLookup(*assets), key);
    });
    c.BindMemoryPool<Flock::SheepFacade, Vec3, Engine::DI::IMemoryPool<Flock::SheepFacade>*>(
        SHEEP_POOL_SIZE, [](DiContainer& di) { return Flock::BuildPooledSheep(di); });
    c.BindFactory<Flock::SheepFacade, Vec3>([](DiContainer& di, Vec3 position) {
        const auto pool = di.Resolve<Flock::SheepFacadePool>();
        // The raw pool pointer is the second spawn parameter and carries no ownership.
        return pool->Spawn(position, pool.get());
    });
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
