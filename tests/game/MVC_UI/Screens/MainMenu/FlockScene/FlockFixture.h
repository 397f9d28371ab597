/*
 * Builds the main menu's flock scene for tests and gives them control over its inputs: the wallet
 * that sets the flock size, the random draws and the frames. The constructor fills the container,
 * MakeScene builds the nodes and injects them from it, and SetFlock and Advance then drive the
 * result. The accessors look things up afresh on each call, through the scene root or the
 * container, so those that start at the root need MakeScene first.
 */
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/ViewTemplate.h"
#include "game/Installers/Scene/FlockSceneInstaller.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/FlockSceneComponents.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockSpawner.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStateManager.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStates.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RamfoldTests::Flock {

namespace Flock = QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene;
namespace Sheep = QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep;
using Flock::SheepAnimationState;
using Engine::Scene::Vec3;

// Answers each range from its own script, in order; an unscripted range gives its middle
// (or, with a generator, a seeded draw), so a test scripts only the draws it is about.
class ScriptedRandom final : public Flock::ISheepRandom {
public:
    // Every call is recorded, scripted or not. The script is looked up by the exact pair of
    // bounds, so a test must pass the same floats as the code that draws. Once a queue is used up,
    // the range falls back to its middle: -0.5 to 0.5 then gives 0.
    float Range(float min, float max) override {
        drawn.emplace_back(min, max);
        auto& queue = _script[{min, max}];
        if (!queue.empty()) {
            const float v = queue.front();
            queue.pop_front();
            return v;
        }
        return useGenerator ? _generator.Range(min, max) : (min + max) / 2.0F;
    }
    // Values are added behind those still waiting and are not checked against the range.
    void Script(float min, float max, std::vector<float> values) {
        auto& queue = _script[{min, max}];
        queue.insert(queue.end(), values.begin(), values.end());
    }
    bool useGenerator = false;
    // Grows over the whole test, so a count of draws needs the size from before: 25 candidates of
    // 4 draws each add 100 entries.
    std::vector<std::pair<float, float>> drawn;

private:
    std::map<std::pair<float, float>, std::deque<float>> _script;
    // The fixed seed makes runs with the generator repeatable.
    Engine::RandomGenerator _generator{7};
};

// The flock scene from its real templates (spawner, sheep, animator) on the manual clock,
// in a container filled by the game's own installer, over a fake player.
struct FlockFixture : Popups::PopupFixture {
    // The instances bound here are the ones the tests hold, so a change made through users or
    // random reaches the scene's own objects.
    FlockFixture() {
        Flock::RegisterFlockSceneComponents(*registry);
        container->BindInstance<QuorvexGames::Ramfold::Services::User::IUserService>(users);
        container->BindInstance<Engine::Assets::AssetSystem>(assets);
        container->BindInstance<Engine::Scene::ComponentRegistry>(registry);
        container->BindInstance<Flock::ISheepRandom>(random);
        container->BindInstance<QuorvexGames::Ramfold::Services::Audio::IAudioService>(audio);
        container->Install<QuorvexGames::Ramfold::Installers::Scene::FlockSceneInstaller>();
    }
    // Nodes go first, while the container they were injected from still works. The reference is
    // null if MakeScene was never called.
    ~FlockFixture() {
        if (auto* root = scene_.Get()) root->Destroy();
        container->Dispose();  // the pooled sheep's containers hold it
    }

    // The scene, sizeDelta wide and high in the middle of the screen, set up and shown.
    void MakeScene(Engine::Scene::Vec2 size = {1040.0F, 800.0F}, bool inject = true) {
        auto lookup = Engine::Scene::TemplateLookup(*assets);
        auto built = Engine::Scene::ViewTemplate::Build(*lookup("FlockSceneView"), "FlockSceneView", *registry, lookup);
        // The panel owns the nodes from here on; the fixture keeps only a reference.
        Engine::Scene::Node& root = panel->AddChild(std::move(built.Root));
        // Both anchors sit at the parent's centre, so the size delta is the root's full size.
        root.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
        root.SetSizeDelta(size);
        scene_ = root.Ref();
        // Injection comes before the root is switched on, so the spawner has its dependencies by
        // then. With inject false the test injects a container of its own.
        if (inject) Flock::InjectFlockScene(root, *container);
        root.SetActive(true);
        Frame();
    }
    Engine::Scene::Node& Root() const { return *scene_.Get(); }
    Flock::SheepFlockSpawner& Spawner() const { return *Root().GetComponent<Flock::SheepFlockSpawner>(); }
    Engine::Scene::Node& Area() const { return *Root().Find("SpawnArea"); }
    Engine::Scene::Node& Group() const { return *Root().Find("SheepFlock"); }

    std::shared_ptr<Flock::SheepFlockRegistry> Registry() const { return container->Resolve<Flock::SheepFlockRegistry>(); }
    std::shared_ptr<Flock::SheepFacadePool> Pool() const { return container->Resolve<Flock::SheepFacadePool>(); }
    // This is the live list, which changes with the wallet. A test that compares before and after
    // must take a copy first.
    const std::vector<std::shared_ptr<Flock::SheepFacade>>& Sheeps() const { return Registry()->FlockSheeps(); }
    std::shared_ptr<QuorvexGames::Ramfold::Services::User::Wallets::WalletRegenerateInt> Wallet() const {
        return users->Profile()->Energy();
    }
    // The limit moves first, so a growing flock never exceeds it on the way. Only the limit is
    // held at zero: -3 gives a limit of 0 and an amount of -3.
    void SetFlock(int amount) {
        Wallet()->SetNewLimit(std::max(amount, 0));
        Wallet()->SetAmount(amount);
    }

    // Runs whole frames, each counted as a sixtieth of a second, so 1.5 seconds take about 90.
    // Zero or less runs none.
    void Advance(float seconds) {
        for (float t = 0.0F; t < seconds; t += 1.0F / 60.0F) Frame();
    }
    // Past every sheep's birth: all idle.
    void PastBirth() { Advance(1.5F); }

    static SheepAnimationState StateOf(const Flock::SheepFacade& sheep) {
        return sheep.StateManager().CurrentAnimationState();
    }
    template <class S>
    static std::shared_ptr<S> State(const Flock::SheepFacade& sheep) {
        // Resolved from the sheep's own container, so the state object belongs to this sheep and
        // not to its neighbours.
        return sheep.Container()->Resolve<S>();
    }
    // The name of the state the animator is in, whereas StateOf asks the state manager; comparing
    // them shows whether the two agree.
    static std::string AnimatorState(const Flock::SheepFacade& sheep) {
        return sheep.View()->Animator()->Animator()->CurrentStateName();
    }

    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ComponentTesting::FakeAudio> audio = std::make_shared<ComponentTesting::FakeAudio>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();

private:
    Engine::Scene::NodeRef scene_;
};

}  // namespace RamfoldTests::Flock
