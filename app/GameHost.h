#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "engine/Assets/AssetSystem.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/DI/DiContainer.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/AnimationServices.h"
#include "game/Environment/EnvironmentType.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchHudComponentTypes.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace Ramfold::App {

// The game on the engine the app opened: the application-wide container, the
// start-up scene "Bootstrap" (its initializer shows the loading screen, starts the
// services and loads "Main") and the main scene with its container. Which
// installers sit on which scene's container is decided here, as scene data.
class GameHost {
public:
    struct EngineParts {
        Engine::Scene::SceneManager& Scenes;
        std::shared_ptr<Engine::Tween::TweenManager> Tweens;
        std::shared_ptr<Engine::Audio::IAudioBackend> Audio;
    };

    static constexpr const char* PERSISTENT_SCENE = "DontDestroyOnLoad";
    static constexpr const char* REWARD_ANIMATIONS = "RewardAnimations";
    static constexpr int REWARD_CANVAS_ORDER = 10;

    // `requested`: the --env choice (none: the build's environment).
    GameHost(EngineParts parts, std::optional<QuorvexGames::Ramfold::Environment::EnvironmentType> requested);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Installs the application-wide container and loads the start-up scene.
    void Start();

    // The main scene has started its services and controllers and handed over.
    bool Booted() const;
    // The start-up stopped on a failure (logged); null while none.
    std::exception_ptr Failure() const;
    bool Settled() const { return Booted() || Failure() != nullptr; }

    // Latest progress of the loading sequence, 0..1, and the start-up steps handed to it so far.
    float Progress() const { return _progress; }
    int StepCount() const;

    Engine::DI::DiContainer& Container() { return *_project; }
    // Null until the scene has loaded.
    const std::shared_ptr<Engine::DI::DiContainer>& SceneContainer() const { return _main; }

private:
    void BuildBootstrap(Engine::Scene::Scene& scene);
    void BuildMain(Engine::Scene::Scene& scene);
    void PlaceRewardAnimations();
    QuorvexGames::Ramfold::MVC::Screens::Game::MatchHudServices MatchHudServices() const;

    EngineParts _parts;
    std::optional<QuorvexGames::Ramfold::Environment::EnvironmentType> _requested;
    Engine::UI::AnimationServices _animation;
    std::shared_ptr<Engine::Scene::ComponentRegistry> _registry;
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::shared_ptr<Engine::DI::DiContainer> _project;
    std::shared_ptr<Engine::DI::DiContainer> _bootstrap;
    std::shared_ptr<Engine::DI::DiContainer> _main;
    Engine::Reactive::Event<float>::Subscription _progressSubscription;
    float _progress = 0.0F;
};

}  // namespace Ramfold::App
