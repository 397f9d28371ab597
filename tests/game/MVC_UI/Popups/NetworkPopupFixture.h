/*
 * Drives the two popups through losing and regaining the network, frame by frame. A test first
 * calls MakeNoInternet or MakeExitGame, then moves the network with LoseNetwork and RestoreNetwork
 * and steps until the state it wants appears. Clicks, closings, impressions and spinner signals
 * pile up in recorder and blocker until the test clears them. The simulated network and the logged
 * SDK events are shared by the whole process, so the constructor resets both before anything is
 * built on them.
 */
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameController.h"
#include "game/MVC_UI/Popups/NoInternet/NoInternetController.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/InternetChecker/InternetChecker.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/LiveOps/PlayerData.h"
#include "game/Services/SceneLoader/ISceneLoader.h"
#include "game/Signals/BlockerAppSignal.h"
#include "tests/game/GamePlay/MatchFakes.h"
#include "tests/game/MVC_UI/Base/ScreenBaseFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

// The no-connection and leave-match popups on the headless scene of the screen
// bases, with the real connectivity checker on the simulated network and
// recording stand-ins for the back end, the levels and the scene loader.
namespace RamfoldTests::NetworkPopups {

namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace LiveOps = QuorvexGames::Ramfold::Services::LiveOps;
namespace Signals = QuorvexGames::Ramfold::Signals;
using Engine::Tasks::Task;

// Keeps clicks and closed popups besides the impressions; the readiness is the test's.
class RecordingAnalytics : public RamfoldTests::NullAnalytics {
public:
    bool IsInited() const override { return inited; }
    void Click(std::string_view clickedObject, std::string_view context, bool enrich) override {
        clicks.push_back({std::string(clickedObject), std::string(context), enrich});
    }
    void InternetPopupClosed(double seconds) override { closed.push_back(seconds); }

    // Decides the popup's route for events: true sends them to this recorder, false sends them
    // straight to the SDK.
    bool inited = true;
    std::vector<Shown> clicks;
    std::vector<double> closed;
};

// The recording back end, with a start-up that ends when the test says (or at once), giving the player then.
class BackEnd final : public ProgressionFakes::LiveOpsService {
public:
    // Starts with a player, so a retry needs no start-up unless the test resets it.
    BackEnd() { player = std::make_shared<LiveOps::PlayerData>(); }
    // Ends in one of three ways: a failed task, a finished one with a new player, or one that
    // stays open until FinishStartup. The counter goes up first, so failed start-ups count too,
    // and failStartup wins over holdStartup.
    Task<void> InitializeAsync() override {
        ++startups;
        if (failStartup) return Fail("the SDK did not start");
        if (!holdStartup) {
            player = std::make_shared<LiveOps::PlayerData>();
            return Engine::Tasks::CompletedTask();
        }
        pending = std::make_unique<Engine::Tasks::TaskCompletionSource<>>();
        return pending->GetTask();
    }
    // Needs a held start-up before it, since pending is null until then. The player is set before
    // the result, because code waiting for the task may run as soon as it completes and look for
    // the player.
    void FinishStartup() {
        player = std::make_shared<LiveOps::PlayerData>();
        pending->TrySetResult();
    }

    // The co_return is never reached but makes this a coroutine, so the exception travels in the
    // returned task. Without it the function would throw at the caller. The text is taken by
    // value, because a coroutine can outlive a caller's string.
    static Task<void> Fail(std::string what) {
        throw std::runtime_error(what);
        co_return;
    }

    bool holdStartup = false;
    bool failStartup = false;
    int startups = 0;
    std::unique_ptr<Engine::Tasks::TaskCompletionSource<>> pending;
};

class Board final : public Configs::IBoardConfig {
public:
    explicit Board(int sheep) : sheep(sheep) {}
    int SheepAmount() const override { return sheep; }
    int FormationsAmount() const override { return 3; }
    int MaxSheepPerFormation() const override { return 3; }
    int MaxSingleSheep() const override { return 1; }
    int sheep;
};

using Levels = ProgressionFakes::StubLevelService;

// Loading and unloading finish at once, raise no event and leave the name alone. A test chooses
// the scene by writing to name: Main by default, Bootstrap for the start-up scene.
class Scenes final : public Services::SceneLoader::ISceneLoader {
public:
    Engine::Reactive::Event<>& SceneLoadingFinished() override { return _finished; }
    const std::string& CurrentActiveSceneName() const override { return name; }
    Task<void> LoadSceneAsync(std::string, Engine::Scene::LoadSceneMode) override {
        return Engine::Tasks::CompletedTask();
    }
    Task<void> UnloadSceneAsync(std::string) override { return Engine::Tasks::CompletedTask(); }
    std::string name = "Main";

private:
    Engine::Reactive::Event<> _finished;
};

class NetworkPopupFixture : public RamfoldTests::Counter::ScreenBaseFixture {
public:
    NetworkPopupFixture() {
        Engine::Net::UseSimulatedNetwork(true);
        Engine::Net::SimulatedNetwork::Reset();
        Engine::Sdk::Analytics::ClearLoggedEvents();
        bus->DeclareSignal<Signals::BlockerAppSignal>();
        bus->DeclareSignal<Signals::GameplayFlowSwitchSignal>();
        // Records just the up or down flag, so a full retry reads true, false. The kind of blocker
        // is checked here, once for all tests.
        _blocks = bus->SubscribeScoped<Signals::BlockerAppSignal>([this](const Signals::BlockerAppSignal& s) {
            EXPECT_EQ(s.UIBlockerState, Signals::UIBlockerState::Spinner);
            blocker.push_back(s.IsBlocked);
        });
        auto start = checker->InitializeAsync();
        loop.AdvanceFrames(3);
        EXPECT_TRUE(start.IsCompletedSuccessfully());
    }
    // The popups are disposed before the checker they were given. Either pointer may be null, as a
    // test usually makes one popup or the other.
    ~NetworkPopupFixture() {
        if (noInternet) noInternet->Dispose();
        if (exitGame) exitGame->Dispose();
        checker->Dispose();
        Engine::Net::SimulatedNetwork::Reset();
    }

    Popups::NoInternetController& MakeNoInternet() {
        noInternet = std::make_unique<Popups::NoInternetController>(canvas->Ref(), uiLoader, assetLoader, recorder,
                                                                    nullptr, checker, backEnd, scenesLoader, bus, levels);
        EXPECT_TRUE(Finish(noInternet->InitializeAsync()).IsCompletedSuccessfully());
        return *noInternet;
    }
    Popups::ExitGameController& MakeExitGame() {
        exitGame = std::make_unique<Popups::ExitGameController>(canvas->Ref(), uiLoader, assetLoader, recorder, nullptr,
                                                                levels, match);
        EXPECT_TRUE(Finish(exitGame->InitializeAsync()).IsCompletedSuccessfully());
        return *exitGame;
    }

    // False as long as the popup has no view. MakeNoInternet must have run, because the controller
    // pointer itself is not checked.
    bool Shown() const { return noInternet->View() != nullptr && noInternet->View()->GetNode().ActiveSelf(); }
    // Steps frames until the popup's shown state is `shown`; false after `ms`.
    bool StepUntilShown(bool shown, double ms = 12000) {
        // Looks before it steps, so a state already reached costs no frame. The default limit of
        // 12000 ms comes to about 720 frames, and the check after the loop covers the last of
        // them.
        for (double t = 0; t < ms; t += 1000.0 / 60.0) {
            if (Shown() == shown) return true;
            Frame();
        }
        return Shown() == shown;
    }
    // Drops the network and waits for the checker to report it.
    void LoseNetwork() {
        Engine::Net::SimulatedNetwork::SetOnline(false);
        // Returns at once if the popup is still up from an earlier loss; the checker may then not
        // have noticed the new one yet.
        ASSERT_TRUE(StepUntilShown(true));
    }
    void RestoreNetwork() {
        Engine::Net::SimulatedNetwork::SetOnline(true);
        loop.AdvanceTime(6000);  // the periodic check has seen it
        // This turns true once a check has succeeded, while IsAvailable stays false until a retry
        // hands the network back.
        ASSERT_TRUE(checker->IsInternetAvailable());
    }
    void PressRetry() { noInternet->View()->RetryButton()->Press(); }
    // Steps until no retry runs.
    void FinishRetry() {
        for (int i = 0; i < 60 * 10 && noInternet->IsRetryRunning(); ++i) Frame();
        // A fatal failure in a helper leaves the helper and not the test that called it. The loop
        // gives up after 600 frames, ten seconds at 60 a second.
        ASSERT_FALSE(noInternet->IsRetryRunning());
    }
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const auto& c : recorder->clicks) {
            EXPECT_EQ(c.context, "No_Internet");
            EXPECT_TRUE(c.enrich);
            clicks.push_back(c.shownObject);
        }
        return clicks;
    }

    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<Services::InternetChecker::InternetChecker> checker =
        std::make_shared<Services::InternetChecker::InternetChecker>("1.1.1.1", "8.8.8.8", "9.9.9.9");
    std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<BackEnd> backEnd = std::make_shared<BackEnd>();
    std::shared_ptr<Levels> levels = [] {
        auto stub = std::make_shared<Levels>();
        stub->board = std::make_shared<Board>(7);
        return stub;
    }();
    std::shared_ptr<Scenes> scenesLoader = std::make_shared<Scenes>();
    std::shared_ptr<MatchFakes::ProviderFactory> flows = std::make_shared<MatchFakes::ProviderFactory>();
    // Built from flows and bus, so both must stay declared above it: members are initialised in
    // the order of declaration. The match has a connectivity checker, level service and back end
    // of its own, apart from those the popups get.
    std::shared_ptr<QuorvexGames::Ramfold::GamePlay::MatchService> match =
        std::make_shared<QuorvexGames::Ramfold::GamePlay::MatchService>(
            ProgressionFakes::UserService::NewPlayer(), std::make_shared<MatchFakes::InternetChecker>(), flows, bus,
            std::make_shared<QuorvexGames::Ramfold::GamePlay::TimeManagement::GameplayTimeService>(),
            std::make_shared<MatchFakes::LevelService>(), std::make_shared<ProgressionFakes::LiveOpsService>());
    std::vector<bool> blocker;
    std::unique_ptr<Popups::NoInternetController> noInternet;
    std::unique_ptr<Popups::ExitGameController> exitGame;

private:
    // Declared last and so destroyed first, before the blocker list that its callback writes to.
    Engine::Reactive::Disposable _blocks;
};

}  // namespace RamfoldTests::NetworkPopups
