#include "app/GameHost.h"

#include <stdexcept>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Particles/ParticleEmitter.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/NodeObject.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/CoreUtilities/Constants.h"
#include "game/Installers/EnvironmentInstaller.h"
#include "game/Installers/ProjectInstaller.h"
#include "game/Installers/Scene/BootstrapSceneInstaller.h"
#include "game/Installers/Scene/CameraSceneInstaller.h"
#include "game/Installers/Scene/MainMenuSceneInstaller.h"
#include "game/Installers/Service/InventoryServiceInstaller.h"
#include "game/Installers/UICanvases.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/Services/Rewards/Animations/RewardAnimationsInjection.h"
#include "game/SceneInitializers/BootstrapInitializer.h"
#include "game/SceneInitializers/MainMenuInitializer.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"

namespace Ramfold::App {
namespace {

using QuorvexGames::Ramfold::CoreUtilities::Constants;
namespace Installers = QuorvexGames::Ramfold::Installers;
namespace Initializers = QuorvexGames::Ramfold::SceneInitializers;

// The sky behind every screen; drawing it as the camera's clear colour costs nothing.
constexpr Engine::Render::Color SKY{1.0F, 0.957F, 0.863F, 1.0F};

// A task's failure, once it has ended with one.
template <typename T>
std::exception_ptr FailureOf(T* task) {
    if (task == nullptr || !task->IsCompleted() || task->IsCompletedSuccessfully()) return nullptr;
    try {
        task->Result();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace

GameHost::GameHost(EngineParts parts, std::optional<QuorvexGames::Ramfold::Environment::EnvironmentType> requested)
    : _parts(std::move(parts)), _requested(requested) {
    Engine::Loop::FrameLoop& loop = *Engine::Loop::FrameLoop::Current();
    _animation.Tweens = _parts.Tweens;
    _animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
    _animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
    _animation.Particles = std::make_shared<Engine::Particles::ParticleSystem>(loop);
    _registry = Engine::UI::MakeBuiltinRegistry(_animation);
    // The canvases come with the application-wide container; the other game types need its services.
    QuorvexGames::Ramfold::MVC::Components::RegisterCanvasTypes(*_registry);
    _assets = std::make_shared<Engine::Assets::AssetSystem>();
    Engine::Scene::InstallViewTemplates(*_assets, _parts.Scenes, _registry);
    _parts.Scenes.RegisterScene(std::string(Constants::SceneNames::BOOTSTRAP),
                                [this](Engine::Scene::Scene& scene) { BuildBootstrap(scene); });
    _parts.Scenes.RegisterScene(std::string(Constants::SceneNames::MAIN),
                                [this](Engine::Scene::Scene& scene) { BuildMain(scene); });
}

GameHost::~GameHost() {
    _progressSubscription = {};
    // Children before their parents; the scenes' nodes stay with the scene manager.
    if (_main) _main->Dispose();
    if (_bootstrap) _bootstrap->Dispose();
    if (_project) _project->Dispose();
    // The template types hold services that hold the asset system: without its instantiator the
    // asset system lets the registry (and those services) go.
    _assets->SetTemplateInstantiator({});
}

void GameHost::Start() {
    if (_project) throw std::logic_error("GameHost::Start: the game has started already");
    auto& scenes = _parts.Scenes;
    // What lives for the whole run: the camera and the application-wide canvases.
    Engine::Scene::Scene* persistent = scenes.CreateScene(PERSISTENT_SCENE);
    scenes.SetActiveScene(persistent);
    auto& cameraNode = persistent->CreateRoot("Main Camera");
    auto& camera = cameraNode.AddComponent<Engine::Scene::Camera>();
    camera.Background = SKY;
    scenes.SetMainCamera(&camera);

    _project = std::make_shared<Engine::DI::DiContainer>();
    auto& c = *_project;
    // The engine's side, as the app opened it.
    c.BindInstance(_assets);
    c.BindInstance(_registry);
    c.BindInstance(std::shared_ptr<Engine::Scene::SceneManager>(&scenes, [](Engine::Scene::SceneManager*) {}));
    c.BindInstance(_parts.Tweens);
    c.BindInstance<Engine::Audio::IAudioBackend>(_parts.Audio);
    // Visible to the application-wide canvases as to every scene's.
    c.Install<Installers::Scene::CameraSceneInstaller>(&camera);
    c.Install<Installers::ProjectInstaller>();
    c.Start();
    // The match HUD's services live in the main scene: asked for as each HUD is built.
    QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(
        *_registry,
        {_animation, c.Resolve<Engine::DI::SignalBus>(), c.Resolve<QuorvexGames::Ramfold::Services::Audio::IAudioService>()},
        [this] { return MatchHudServices(); });
    _progressSubscription = c.Resolve<QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher>()
                                ->SequenceLoadingProgress()
                                .Subscribe([this](float p) { _progress = p; });

    // The start-up scene is the active one until it loads the main scene.
    if (auto* bootstrap = scenes.LoadScene(std::string(Constants::SceneNames::BOOTSTRAP), Engine::Scene::LoadSceneMode::Additive)) {
        scenes.SetActiveScene(bootstrap);
    }
}

void GameHost::BuildBootstrap(Engine::Scene::Scene&) {
    _bootstrap = _project->CreateSubContainer();
    _bootstrap->Install<Installers::EnvironmentInstaller>(_requested);
    _bootstrap->Install<Installers::Scene::BootstrapSceneInstaller>();
    _bootstrap->Start();
}

void GameHost::BuildMain(Engine::Scene::Scene& scene) {
    auto& scenes = _parts.Scenes;
    // The scene's screens are made in it.
    scenes.SetActiveScene(&scene);
    _main = _bootstrap->CreateSubContainer();
    _main->Install<Installers::Scene::MainMenuSceneInstaller>();
    _main->Install<Installers::Service::InventoryServiceInstaller>();
    _main->Start();
    PlaceRewardAnimations();
}

void GameHost::PlaceRewardAnimations() {
    // On a canvas of their own: over the scene's screens, under the application-wide popups.
    const auto canvasRef = Installers::InstantiateCanvas(*_main, Constants::Path::CANVAS_CAMERA_TEMPLATE_PATH);
    Engine::Scene::Node* canvas = canvasRef.Get();
    canvas->SetName("RewardCanvas");
    if (auto* c = canvas->GetComponent<Engine::Scene::Canvas>()) c->SetSortingOrder(REWARD_CANVAS_ORDER);
    auto* helper = canvas->GetComponent<QuorvexGames::Ramfold::MVC::Components::CanvasSafeZoneHelper>();
    Engine::Scene::Node* panel = helper != nullptr && helper->SafeAreaPanel() != nullptr ? helper->SafeAreaPanel() : canvas;
    std::string error;
    const auto instance = std::dynamic_pointer_cast<Engine::Scene::NodeObject>(
        _assets->Instantiate(REWARD_ANIMATIONS, Engine::Scene::NodeObject::Wrap(*panel), error));
    Engine::Scene::Node* root = instance ? instance->GetNode() : nullptr;
    if (root == nullptr) return;  // logged; rewards then play the plain wait
    root->SetActive(true);
    QuorvexGames::Ramfold::Services::Rewards::Animations::InjectRewardAnimations(*root, *_main);
}

bool GameHost::Booted() const {
    if (!_main) return false;
    auto* start = _main->Resolve<Initializers::MainMenuInitializer>()->Completion();
    return start != nullptr && start->IsCompletedSuccessfully();
}

std::exception_ptr GameHost::Failure() const {
    if (_bootstrap) {
        if (auto failure = FailureOf(_bootstrap->Resolve<Initializers::BootstrapInitializer>()->Completion())) return failure;
    }
    if (_main) return FailureOf(_main->Resolve<Initializers::MainMenuInitializer>()->Completion());
    return nullptr;
}

QuorvexGames::Ramfold::MVC::Screens::Game::MatchHudServices GameHost::MatchHudServices() const {
    namespace Services = QuorvexGames::Ramfold::Services;
    if (!_main) return {};
    auto& s = *_main;
    return {s.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>(),
            s.Resolve<QuorvexGames::Ramfold::GamePlay::TimeManagement::GameplayTimeService>(),
            s.Resolve<Services::Configs::IConfigService>(),
            s.Resolve<Services::User::IUserService>(),
            s.Resolve<Services::UILoader::IUILoader>(),
            s.Resolve<Services::Analytics::IAnalytics>(),
            s.Resolve<Services::User::IUserDataEventListener>(),
            s.TryResolve<QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase>()};
}

int GameHost::StepCount() const {
    return _project ? _project->Resolve<QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher>()->StepsAdded()
                    : 0;
}

}  // namespace Ramfold::App
