/*
 * Runs the match HUD against the real match service and states on a manually stepped loop, and
 * checks that both sides agree on timing. The fixture builds the HUD from its "MatchHud" template
 * and hands it the same times object that the test and the match states read. The test raises flow
 * events through the provider, moves the clock by amounts taken from that object, and compares the
 * game state with the animator states of the HUD's parts. Steps depend on the ones before them,
 * since the clock and the match are never reset in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Device/SafeArea.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorController.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "tests/game/GamePlay/Match/MatchWorld.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"
#include "tests/game/MVC_UI/Screens/Game/Animators/MatchHudFixture.h"

// The HUD over the real match states: the times it publishes are the ones the
// turn switch and the winner callout wait for.
namespace {

using MatchFakes::BOT;
using MatchFakes::USER;
namespace GameFlow = QuorvexGames::Ramfold::GamePlay::GameFlow;
using QuorvexGames::Ramfold::CoreUtilities::TimeUtils;
using QuorvexGames::Ramfold::GamePlay::Data::MatchState;

struct MatchHudFlowTest : ::testing::Test, MatchFakes::MatchWorld {
    MatchHudFlowTest() {
        Engine::Device::SetScreen({1080, 1920});
        // The three animation services must be filled in before the registry is made, because the
        // registry and the component types are both given this struct.
        animation.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        auto registry = Engine::UI::MakeBuiltinRegistry(animation);
        // The lambda reads the fixture's members through this when it is called, so the fixture
        // has to outlive any component creation that uses the registry.
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(*registry, {animation, bus, audio}, [this] {
            return QuorvexGames::Ramfold::MVC::Screens::Game::MatchHudServices{service, times, configs, users, nullptr,
                                                                               nullptr, nullptr, nullptr};
        });
        // Templates have to be installed before the "MatchHud" instance is requested below, as
        // this ties the asset system to the scene and the component registry.
        Engine::Scene::InstallViewTemplates(*assets, scenes, registry);
        configs->Provide<QuorvexGames::Ramfold::Services::Configs::IGameConfig>(
            [](int) { return std::make_shared<RamfoldTests::Hud::GameConfig>(30); });
        auto& canvas = scene->CreateRoot("Canvas", true);
        canvas.AddComponent<Engine::Scene::Canvas>().Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        canvas.AddComponent<Engine::Scene::CanvasScaler>();
        auto create = assetLoader->CreateInstanceAsync("MatchHud", Engine::Scene::NodeObject::Wrap(canvas));
        // Creation is asynchronous and advances with the loop, so frames are stepped until it
        // finishes, ten at the most. Result is read straight afterwards, so a slower load has to
        // raise this limit.
        for (int i = 0; i < 10 && !create.IsCompleted(); ++i) Frame();
        hud = create.Result();
        Node()->SetActive(true);
        Frame();
    }
    ~MatchHudFlowTest() override {
        // The node goes first and one more frame runs while the loop, services and scene members
        // are still alive, so work left over from the destruction can finish before they do.
        Node()->Destroy();
        Frame();
    }
    Engine::Scene::Node* Node() const { return dynamic_cast<Engine::Scene::NodeObject&>(*hud).GetNode(); }
    // The path must lead to a node that carries an animator component. Neither lookup is checked
    // for null, so a renamed template node crashes the test instead of failing an expectation.
    std::string StateOf(const std::string& path) const {
        return Node()->Find(path)->GetComponent<Engine::UI::AnimatorComponent>()->Animator()->CurrentStateName();
    }
    void Frame() { loop.Step(1.0 / 60.0); }
    void Ms(double ms) { loop.AdvanceTime(ms); }

    Engine::UI::AnimationServices animation;
    std::shared_ptr<ComponentTesting::FakeAudio> audio = std::make_shared<ComponentTesting::FakeAudio>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    Engine::Scene::SceneManager scenes{&loop};
    Engine::Scene::Scene* scene = scenes.CreateScene("Test");
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader> assetLoader =
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(assets);
    std::shared_ptr<Engine::Assets::GameObject> hud;
};

TEST_F(MatchHudFlowTest, ThePublishedTimesPaceTheTurnsAndTheWinnerCallout) {
    const float transition = times->TransitionDelay;
    // With a zero delay the switch time below would equal the tile delay alone, and the test would
    // no longer show that the transition counts.
    ASSERT_GT(transition, 0.0F);
    PlayUntilFirstMove("S.\n..\n", "S.\n..\n", USER);
    // All in one frame here: the pre-game callout plays first, the start-of-game one a frame later.
    Frame();
    EXPECT_EQ(StateOf("Callouts"), "PreparePlayer");
    Frame();
    EXPECT_EQ(StateOf("Callouts"), "GameStartPlayerTurn");
    EXPECT_EQ(StateOf("FieldArea"), "ShowOpponentField");
    EXPECT_EQ(StateOf("TopBar"), "OpenBlue");

    // The first move is the starter's extra move: it starts at once.
    Provider()->Raise<GameFlow::PlayerMove>(USER, 30);
    Frame();
    EXPECT_EQ(service->GameState().Value(), MatchState::ExtraMove);
    EXPECT_EQ(StateOf("TopBar"), "StartBlue");
    Ms(1000.0);

    // The turn passes after the field transition and the tile animation.
    Provider()->Raise<GameFlow::PlayerMove>(BOT, 30);
    // Both delays are in seconds and are added before the conversion, so there is a single
    // rounding, matching the value expected from the match state.
    const int switchMs = TimeUtils::ToMilliseconds(transition + times->HitTilesAnimationDelay);
    EXPECT_EQ(times->SwitchPlayerTimeInMilliSeconds, switchMs);
    // Stops 50 ms short of the switch, and the next 100 ms end 50 ms past it. For a switch time of
    // 1500 ms the checks fall at 1450 and 1550.
    Ms(switchMs - 50.0);
    EXPECT_EQ(service->GameState().Value(), MatchState::Switch);
    EXPECT_EQ(StateOf("FieldArea"), "OpponentFieldIdle");
    Ms(100.0);
    EXPECT_EQ(service->GameState().Value(), MatchState::Move);
    EXPECT_EQ(StateOf("FieldArea"), "Opponent_to_Player");
    EXPECT_EQ(StateOf("TopBar"), "BlueToRed");
    Ms(1000.0);

    // A won match: the winner callout, then the field switch after the callout's own length.
    QuorvexGames::Ramfold::GamePlay::Data::GameOverData won;
    won.IsWinner = true;
    // The rewards have to be in place before the match end is raised, since handling that event
    // may ask for them.
    levels->winRewards = std::make_shared<MatchFakes::WinRewards>(0);
    Provider()->Raise<GameFlow::MatchEnded>(won);
    Ms(1100.0);
    EXPECT_EQ(StateOf("FieldArea"), "PlayerCallOutAnimation");
    // The length is read from the shared times object at this point, so the wait follows the
    // clip's published length and not a constant.
    Ms(times->PlayerCallOutAnimationLength);
    EXPECT_EQ(StateOf("FieldArea"), "CalloutFieldChange");
    Ms(times->CalloutFieldChangeAnimationLength + 100.0);
    EXPECT_EQ(StateOf("FieldArea"), "CallOutEnd");
    EXPECT_EQ(service->GameState().Value(), MatchState::Ended);
    // This world has neither an opponent nor tile views; nothing else is wrong.
    for (const auto& error : log.Errors()) {
        EXPECT_TRUE(error.find("There is no opponent") != std::string::npos ||
                    error.find("no tile views") != std::string::npos)
            << error;
    }
}

}  // namespace
