#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Device/SafeArea.h"
#include "engine/Input/InputSystem.h"
#include "engine/Log/Log.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Screens/Game/GameScreenController.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/app/SeededPlayer.h"
#include "tests/game/Services/Analytics/NullAnalytics.h"
#include "tests/engine/StorageTempDir.h"

namespace MatchScreenTests {

namespace Play = QuorvexGames::Ramfold::GamePlay;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace GameUI = QuorvexGames::Ramfold::MVC::Screens::Game;
namespace MatchUI = QuorvexGames::Ramfold::MVC::Screens::Game::Match;
using Play::Data::MatchState;

// The booted game as the app runs it, headless: its main scene's own game screen
// (bound and initialised by the main scene), with the HUD, the slots and the
// booster shapes its templates carry. Pointers go through the input system, on
// the manual clock.
class MatchScreen {
public:
    explicit MatchScreen(Engine::Scene::Vec2 screen = {1080.0F, 1920.0F}) : screenSize(screen) {
        Engine::Device::SetScreen({static_cast<int>(screen.X), static_cast<int>(screen.Y)});
        game.scenes.SetScreenSize(screenSize);
        boot = game.Boot();
        if (!boot.IsCompletedSuccessfully()) return;
        scene = game.host->SceneContainer();
        camera = scenes.MainCamera();
        facade = scene->Resolve<MatchUI::MatchDragNDropFacade>();
        match = scene->Resolve<Play::MatchService>();
        controller = scene->Resolve<GameUI::GameScreenController>();
        initialized = controller->IsInitialized() && controller->View() != nullptr;
        Frames(3);
    }
    ~MatchScreen() {
        events.Dispose();
        Frames(2);
    }

    void Frame() { game.loop.StepAfterWorkers(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    GameUI::GameView* View() const { return controller ? controller->View() : nullptr; }
    MatchUI::MatchField* PlayerField() const { return View()->MatchView()->MatchFieldPlayer(); }
    MatchUI::MatchField* OpponentField() const { return View()->MatchView()->MatchFieldOpponent(); }

    // Hands the shuffled field over as the pre-game screen does (no provider: nothing starts) and plays the
    // versus screen's part: on MatchStart the callouts and the game screen.
    void StartMatch() {
        // Play on the menu leaves it for the pre-game screen: the menu (and its grazing flock) is hidden.
        scene->Resolve<QuorvexGames::Ramfold::MVC::Screens::MainMenu::MainMenuController>()->Hide();
        const auto levels = scene->Resolve<QuorvexGames::Ramfold::Services::LevelStars::ILevelService>();
        const auto user = game.host->Container().Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData();
        userId = user->Profile()->UserId().value_or("");
        provider = match->FlowProvider();
        if (provider == nullptr) return;  // the tests check `provider`; the benchmark plays on without asserts
        QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(levels->GetBoardConfig(), levels->GetBattleFieldConfig(), 7);
        auto preGame = std::make_shared<Play::Data::PreGameData>();
        preGame->AddUser(shuffle.DoShuffle(userId));
        provider->SetGameData(preGame, [] {});
        events = provider->EventBus().Subscribe([this](const Flow::GameEventPtr& event) {
            if (Flow::As<Flow::MatchStart>(event) != nullptr) {
                provider->PrepareCallout();
                provider->StartPreGameCallout();
                auto prepare = controller->Prepare();
                controller->Show("VS_Screen");
            }
            if (Flow::As<Flow::MatchEnded>(event) != nullptr) ended = true;
        });
        search = provider->Search();
    }

    // A tap at a world point, through the input system (screen pixels, y down).
    void TapWorld(Engine::Scene::Vec2 world) {
        const auto screen = camera->WorldToScreenPoint({world.X, world.Y, 0.0F});
        for (auto kind : {Engine::Platform::PointerSample::Kind::Down, Engine::Platform::PointerSample::Kind::Up}) {
            Engine::Platform::PointerSample sample;
            sample.What = kind;
            sample.X = screen.X;
            sample.Y = screenSize.Y - screen.Y;
            input.ProcessPointer(sample);
        }
    }
    void PointerWorld(Engine::Platform::PointerSample::Kind kind, Engine::Scene::Vec2 world) {
        const auto screen = camera->WorldToScreenPoint({world.X, world.Y, 0.0F});
        Engine::Platform::PointerSample sample;
        sample.What = kind;
        sample.X = screen.X;
        sample.Y = screenSize.Y - screen.Y;
        input.ProcessPointer(sample);
    }

    // The tile a player would shoot: next to a found sheep when there is one, else the first open one.
    Play::Data::TileDataPtr NextTarget() const {
        const auto field = match->GetActiveField();
        if (!field) return nullptr;
        Play::Data::TileDataPtr first;
        for (const auto& tile : field->Tiles) {
            if (!match->CheckTilesIsEligibleForHit({tile->Coordinates})) continue;
            if (!first) first = tile;
            for (const auto& other : field->Tiles) {
                if (!Play::Data::Is<Play::Data::TileHitType>(other->TileType)) continue;
                const float d = std::abs(other->Coordinates.x - tile->Coordinates.x) + std::abs(other->Coordinates.y - tile->Coordinates.y);
                if (d == 1.0F) return tile;
            }
        }
        return first;
    }

    bool UsersMove() const {
        const auto state = match->GameState().Value();
        return (state == MatchState::Move || state == MatchState::ExtraMove) && match->ActivePlayerId() == userId &&
               !match->IsMatchPaused();
    }

    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Scene::Vec2 screenSize;
    AppTesting::PastTheTutorial pastTheTutorial;
    AppTesting::BootedGame game;
    Engine::Scene::SceneManager& scenes = game.scenes;
    AppTesting::BootState boot{nullptr};
    std::shared_ptr<Engine::DI::DiContainer> scene;
    Engine::Scene::Camera* camera = nullptr;
    std::shared_ptr<MatchUI::MatchDragNDropFacade> facade;
    std::shared_ptr<Play::MatchService> match;
    std::shared_ptr<GameUI::GameScreenController> controller;
    bool initialized = false;
    Engine::Input::InputSystem input{game.scenes};
    std::shared_ptr<Flow::IGameFlowProvider> provider;
    std::string userId;
    Engine::Reactive::Event<Flow::GameEventPtr>::Subscription events;
    Engine::Tasks::Task<void> search;
    bool ended = false;
};

}  // namespace MatchScreenTests
