/*
 * Runs the bootstrap and main-scene start-ups frame by frame against fake services, a fake scene
 * loader and a fake internet checker, with real popup and loading controllers. Each test hands
 * groups of fake steps to an initializer, turns the loop until its Completion ends, then reads the
 * order of starts, the recorded scene loads, the log and the loading screen. Both initializers
 * share one launcher, so a main-scene test has to finish the bootstrap first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Device/SafeArea.h"
#include "engine/Log/Log.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/DrawOrder.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/SceneInitializers/BootstrapInitializer.h"
#include "game/SceneInitializers/MainMenuInitializer.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/MVC_UI/Screens/Loading/LoadingScreenFixture.h"

namespace {

using QuorvexGames::Ramfold::MVC::Screens::Loading::LoadingController;
using QuorvexGames::Ramfold::SceneInitializers::BootstrapInitializer;
using QuorvexGames::Ramfold::SceneInitializers::MainMenuInitializer;
using QuorvexGames::Ramfold::SceneInitializers::StartupGroups;
using QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher;
using QuorvexGames::Ramfold::Services::SceneLoader::SequenceGroup;
namespace Popups = QuorvexGames::Ramfold::MVC::Popups;

// A start-up step that records its start and ends after `frames` frames, or fails.
class FakeService final : public QuorvexGames::Ramfold::Services::IInitialize {
public:
    // The list is held by reference and must outlive the service. With the defaults the step waits
    // for no frame and succeeds.
    FakeService(std::string name, std::vector<std::string>& started, int frames = 0, bool fails = false)
        : _name(std::move(name)), _started(started), _frames(frames), _fails(fails) {}
    Engine::Tasks::Task<void> InitializeAsync() override {
        // Recorded before any wait, so the list gives the order in which steps start, not the
        // order in which they end.
        _started.push_back(_name);
        for (int i = 0; i < _frames; ++i) {
            auto next = Engine::Tasks::NextFrame();
            co_await std::move(next);
        }
        // Thrown after the waiting, so with one frame the failure arrives on a later frame than
        // the start. The tests look for this text behind "Start-up failed: ".
        if (_fails) throw std::runtime_error(_name + " could not start");
    }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return _name; }

private:
    std::string _name;
    std::vector<std::string>& _started;
    int _frames;
    bool _fails;
};

// Stands in for scene loading: it notes each request and completes at once. It never raises the
// finished event, and the active scene name stays "Bootstrap" whatever is loaded.
class FakeSceneLoader final : public QuorvexGames::Ramfold::Services::SceneLoader::ISceneLoader {
public:
    Engine::Reactive::Event<>& SceneLoadingFinished() override { return _finished; }
    const std::string& CurrentActiveSceneName() const override { return _name; }
    Engine::Tasks::Task<void> LoadSceneAsync(std::string sceneName, Engine::Scene::LoadSceneMode mode) override {
        // Name and mode go into one string, so an additive load of Main reads "Main additive" in
        // the expectations.
        loads.push_back(sceneName + (mode == Engine::Scene::LoadSceneMode::Additive ? " additive" : " single"));
        return Engine::Tasks::CompletedTask();
    }
    Engine::Tasks::Task<void> UnloadSceneAsync(std::string) override { return Engine::Tasks::CompletedTask(); }
    std::vector<std::string> loads;

private:
    Engine::Reactive::Event<> _finished;
    std::string _name = "Bootstrap";
};

// The application-wide controllers registered in their binding order, none initialised,
// as the project container leaves them for the bootstrap scene.
struct BootTest : ::testing::Test, RamfoldTests::Popups::PopupFixture {
    BootTest() {
        QuorvexGames::Ramfold::DebugManager::EnableLogs = true;
        // A static call, so it acts on state that outlives a single launcher. The main-scene test
        // expects the group numbers 2 and 3, which holds only when every test starts counting from
        // the same point.
        LoadingSequenceLauncher::ResetForTests();
        blocker = std::make_unique<Popups::BlockerController>(canvas->Ref(), uiLoader, assetLoader, analytics, nullptr,
                                                              bus);
        dialog = std::make_unique<Popups::DefaultDialogController>(canvas->Ref(), uiLoader, assetLoader, analytics,
                                                                   nullptr, ShippedColours());
        loading = std::make_unique<LoadingController>(canvas->Ref(), uiLoader, assetLoader, launcher, analytics,
                                                      nullptr, checker);
    }
    ~BootTest() override {
        // Disposed while the controllers, the launcher and the loop of the base fixture are still
        // alive.
        if (bootstrap) bootstrap->Dispose();
        QuorvexGames::Ramfold::DebugManager::EnableLogs = false;
    }
    std::shared_ptr<FakeService> Service(const std::string& name, int frames = 0, bool fails = false) {
        return std::make_shared<FakeService>(name, started, frames, fails);
    }
    // Takes the groups in running order. The initializer is kept in the fixture because its work
    // goes on over later frames, after this call has returned.
    void Boot(StartupGroups groups) {
        bootstrap = std::make_unique<BootstrapInitializer>(checker, uiLoader, sceneLoader, launcher, std::move(groups));
        bootstrap->Initialize();
    }
    void RunFor(double seconds) {
        // Counts 60 frames to the second and drops any part of a frame: 1.6 s is 96 frames, 0.5 s
        // is 30.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) Frame();
    }
    // IsInitialized is asked first, so the view is touched only once the controller has one. Bar
    // has no such check and is for use after the loading screen is up.
    bool LoadingShown() const { return loading->IsInitialized() && loading->View()->GetNode().ActiveSelf(); }
    float Bar() const { return loading->View()->ProgressSlider()->Value(); }

    Engine::Log::Capture log;
    // Declared ahead of bootstrap and so destroyed after it: the fake services write here through
    // a reference.
    std::vector<std::string> started;
    std::shared_ptr<RamfoldTests::Loading::FakeInternetChecker> checker =
        std::make_shared<RamfoldTests::Loading::FakeInternetChecker>();
    std::shared_ptr<LoadingSequenceLauncher> launcher = std::make_shared<LoadingSequenceLauncher>();
    std::shared_ptr<FakeSceneLoader> sceneLoader = std::make_shared<FakeSceneLoader>();
    std::unique_ptr<Popups::BlockerController> blocker;
    std::unique_ptr<Popups::DefaultDialogController> dialog;
    std::unique_ptr<LoadingController> loading;
    std::unique_ptr<BootstrapInitializer> bootstrap;
};

}  // namespace

// The loading screen first; the groups 1.7 s later, one after the other; then "Main", additively.
TEST_F(BootTest, BootstrapRunsItsGroupsBehindTheLoadingScreenThenLoadsMain) {
    Boot({{SequenceGroup(Service("Environment"), true), SequenceGroup(Service("InternetChecker", 3), true)},
          {SequenceGroup(Service("LiveOpsService", 2), false)},
          {SequenceGroup(Service("UserService"), true)}});
    // 96 frames, just short of the 102 that make up 1.7 s, so no service may have started yet.
    RunFor(1.6);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(LoadingShown());
    // Every popup the first screen can open is ready long before the services end.
    ASSERT_TRUE(blocker->IsInitialized());
    ASSERT_TRUE(dialog->IsInitialized());
    EXPECT_FALSE(blocker->View()->GetNode().ActiveSelf());
    RunFor(0.5);
    RunFor(0.5);  // worker steps come back on a later frame
    // The limit of 600 steps, ten seconds of game time, turns a boot that hangs into a failed
    // assertion below instead of an endless loop.
    for (int i = 0; i < 600 && !bootstrap->Completion()->IsCompleted(); ++i) loop.StepAfterWorkers(1.0 / 60.0);
    ASSERT_TRUE(bootstrap->Completion()->IsCompletedSuccessfully());
    EXPECT_EQ(started, (std::vector<std::string>{"Environment", "InternetChecker", "LiveOpsService", "UserService"}));
    EXPECT_EQ(sceneLoader->loads, std::vector<std::string>{"Main additive"});
    // A successful boot leaves the loading screen up; taking it down is left to the main scene's
    // initializer.
    EXPECT_TRUE(LoadingShown());
    EXPECT_FLOAT_EQ(loading->Model()->LoadingProgress(), 1.0F);
    RunFor(1.0);  // the bar catches up with the model
    EXPECT_FLOAT_EQ(Bar(), 1.0F);
}

// A failing step ends the boot with its line: later groups and "Main" never start, the loading screen stops.
TEST_F(BootTest, AFailingStepStopsTheBootWithItsErrorLine) {
    Boot({{SequenceGroup(Service("DeviceDataService", 1, true), true)}, {SequenceGroup(Service("UserService"), true)}});
    // 120 frames: the 1.7 s wait takes 102 of them, and the failing step needs one more.
    RunFor(2.0);
    // The failure is stored in the completion task, so the frame loop runs on and the test can ask
    // for the outcome.
    ASSERT_TRUE(bootstrap->Completion()->IsCompleted());
    EXPECT_FALSE(bootstrap->Completion()->IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("Start-up failed: DeviceDataService could not start"));
    EXPECT_EQ(started, std::vector<std::string>{"DeviceDataService"});
    EXPECT_TRUE(sceneLoader->loads.empty());
    EXPECT_FALSE(LoadingShown());
}

// The boot's HideAllScreens leaves a raised block up; other popups go.
TEST_F(BootTest, HideAllScreensSparesTheBlocker) {
    // Both popups are initialised by hand because they have to be on screen before the boot
    // begins.
    Initialize(*blocker);
    Initialize(*dialog);
    dialog->Show("Not_Set");
    Block(true, QuorvexGames::Ramfold::Signals::UIBlockerState::Spinner);
    // No groups are needed, since the hiding and the loading screen are both due by the end of the
    // first frame.
    Boot({});
    Frame();
    EXPECT_TRUE(blocker->View()->GetNode().ActiveSelf());
    EXPECT_FALSE(dialog->View()->GetNode().ActiveSelf());
    EXPECT_TRUE(LoadingShown());
}

// The main scene runs its two groups on the launcher's counters, initialises the rest and drops the loading screen.
TEST_F(BootTest, MainSceneStartsItsGroupsThenHidesTheLoadingScreen) {
    Boot({{SequenceGroup(Service("Environment"), true)}});
    for (int i = 0; i < 600 && !bootstrap->Completion()->IsCompleted(); ++i) loop.StepAfterWorkers(1.0 / 60.0);
    ASSERT_TRUE(bootstrap->Completion()->IsCompletedSuccessfully());
    // Drops the bootstrap's "Environment", so the list below holds main-scene steps alone.
    started.clear();
    auto main = std::make_unique<MainMenuInitializer>(
        checker, uiLoader, sceneLoader, launcher,
        StartupGroups{{SequenceGroup(Service("MatchService", 2), true), SequenceGroup(Service("LevelService"), true)},
                      {SequenceGroup(Service("RewardService", 1), false)}});
    main->Initialize();
    for (int i = 0; i < 600 && !main->Completion()->IsCompleted(); ++i) loop.StepAfterWorkers(1.0 / 60.0);
    ASSERT_TRUE(main->Completion()->IsCompletedSuccessfully());
    // MatchService waits two frames, yet RewardService still comes last, because it belongs to the
    // next group.
    EXPECT_EQ(started, (std::vector<std::string>{"MatchService", "LevelService", "RewardService"}));
    EXPECT_TRUE(log.Contains("group 2 finished"));  // group_2 and group_3 follow on from the bootstrap's two
    EXPECT_TRUE(log.Contains("group 3 finished"));
    // The bar fills to the end of the finished load before the screen goes.
    if (LoadingShown()) {
        // Stops about three frames before the easing time is over: the bar is already full but the
        // screen must still be there. The 0.1 s that follows, six frames, goes past the end. The
        // whole block is skipped if the screen went down earlier.
        RunFor(QuorvexGames::Ramfold::MVC::Screens::Loading::LoadingView::EASE_SECONDS - 0.05);
        EXPECT_TRUE(LoadingShown());
        EXPECT_FLOAT_EQ(Bar(), 1.0F);
        RunFor(0.1);
    }
    EXPECT_FALSE(LoadingShown());
    // This fixture has no main menu controller, so asking for that screen leaves a log line, and
    // the start still counts as successful.
    EXPECT_TRUE(log.Contains("There is no screen typeof = QuorvexGames.Ramfold.MVC.Screens.MainMenu.MainMenuController"));
}

// A failing main-scene step ends the start with its line; the loading screen stays.
TEST_F(BootTest, AFailingMainSceneStepLeavesTheLoadingScreenWithItsLine) {
    Boot({});
    for (int i = 0; i < 600 && !bootstrap->Completion()->IsCompleted(); ++i) loop.StepAfterWorkers(1.0 / 60.0);
    auto main = std::make_unique<MainMenuInitializer>(checker, uiLoader, sceneLoader, launcher,
                                                      StartupGroups{{SequenceGroup(Service("TimerService", 1, true), true)}});
    main->Initialize();
    // Twelve frames are enough here, because the main scene starts its groups without the
    // bootstrap's 1.7 s wait.
    RunFor(0.2);
    ASSERT_TRUE(main->Completion()->IsCompleted());
    EXPECT_FALSE(main->Completion()->IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("Start-up failed: TimerService could not start"));
    // Unlike a failed bootstrap, which takes the loading screen down, a failed main scene leaves
    // it in place.
    EXPECT_TRUE(LoadingShown());
}

// For a person to look at, not a check:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='BootTest.DISABLED_Shots'
// writes the boot's loading screen at its start and its end into $RAMFOLD_SHOTS_DIR (default /tmp/ramfold-shots).
TEST_F(BootTest, DISABLED_Shots) {
    const char* env = std::getenv("RAMFOLD_SHOTS_DIR");
    // An empty variable counts as unset and gives the default directory.
    const std::filesystem::path dir = env != nullptr && *env != '\0' ? env : "/tmp/ramfold-shots";
    std::filesystem::create_directories(dir);
    const Engine::Render::SizeI size{540, 960};
    auto renderer = Engine::Render::SdlRenderer::CreateSoftware(size, {});
    ASSERT_NE(renderer, nullptr);
    scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>(Engine::Settings::ContentDirectory()));
    scenes.SetTextMeasurer(Engine::UI::MeasureTextWith(*renderer));
    Engine::UI::FrameDrawer drawer;
    drawer.Draw(scenes, *renderer);
    Engine::Device::SetScreen(size);
    // Runs a frame before drawing, so the picture shows the state after the latest change.
    const auto shoot = [&](const std::string& name) {
        Frame();
        drawer.Draw(scenes, *renderer);
        EXPECT_TRUE(renderer->SaveScreenshot(dir / ("boot_" + name + ".png")));
    };
    // The 30 frames of UserService keep the second group busy for half a second.
    Boot({{SequenceGroup(Service("Environment"), true)}, {SequenceGroup(Service("UserService", 30), true)}});
    shoot("start");
    for (int i = 0; i < 600 && !bootstrap->Completion()->IsCompleted(); ++i) Frame();
    ASSERT_TRUE(bootstrap->Completion()->IsCompletedSuccessfully());
    // The bar and its label trail the model, so a second passes before the last picture and the
    // "100%" check.
    RunFor(1.0);
    shoot("end");
    EXPECT_EQ(loading->View()->ProgressTextLabel()->GetText(), "100%");
}
