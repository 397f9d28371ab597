/*
 * Takes the service through its start-up: connectivity check, SDK initialisation, account lookup
 * or creation, session start and configuration download. Tests make one of these steps fail, lag
 * or be interrupted, then judge the result from the player, the analytics steps and the number of
 * accounts on disk. That number should stay at one however often a step is repeated. Tests that
 * loop over cases throw away the service, the SDK and both folders after each round, so every
 * round begins as a first start.
 */
#include <gtest/gtest.h>

#include <thread>
#include <variant>

#include "engine/Tasks/Threading.h"

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinRewards.h"
#include "tests/game/Services/LiveOps/LiveOpsServiceFixture.h"

using namespace LiveOpsServiceTesting;
using Engine::Sdk::LiveOps::Operation::CREATE_PLAYER;
using Engine::Sdk::LiveOps::Operation::DOWNLOAD_CONFIGURATIONS;
using Engine::Sdk::LiveOps::Operation::GET_PLAYER_STATE;
using Engine::Sdk::LiveOps::Operation::GET_RELATED_ACCOUNTS;
using Engine::Sdk::LiveOps::Operation::SEND_START_SESSION_EVENT;
using QuorvexGames::Ramfold::DebugManager;
using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::LiveConfigWinRewards;
using QuorvexGames::Ramfold::Services::LiveOps::IPlayerIds;
using QuorvexGames::Ramfold::Services::LiveOps::KinoaManager;
using QuorvexGames::Ramfold::Services::LiveOps::PlayerData;

namespace {
class LiveOpsServiceTest : public LiveOpsServiceFixture {};

// Empty when the event has no step_name. The value must be a string, otherwise std::get throws.
std::string StepName(const Engine::Sdk::AnalyticsEvent& e) {
    for (const auto& p : e.Parameters) {
        if (p.Name == "step_name") return std::get<std::string>(p.Val);
    }
    return {};
}
}  // namespace

TEST_F(LiveOpsServiceTest, FirstStartCreatesTheAccountAndTheSecondRestoresIt) {
    Launch();
    EXPECT_EQ(service->GetPlayer(), nullptr);
    Engine::Log::Capture capture;
    StartUp();
    EXPECT_TRUE(service->IsNewUser());
    const std::string id = service->GetPlayerId();
    ASSERT_FALSE(id.empty());
    // The id must be on the device by now, as the second start finds its account through it.
    EXPECT_EQ(device->ReadData<std::string>(KinoaManager::_playerIdKey, ""), id);
    EXPECT_TRUE(capture.Infos().empty());  // Prod prints no information line, not even the creation
    EXPECT_EQ(service->GetConfigVersion(), 1);

    service->GetPlayer()->GetInventory()->SetCoins(77);
    service->GetPlayer()->GetProgression()->SetLevel(3);
    service->WritePlayerDataToBackend();
    // The write only starts the send. Relaunching before it lands would test the unsent-state path
    // instead.
    ASSERT_TRUE(RunUntil([&] { return CustomEvents("player_update").size() == 1; }));

    Relaunch();
    StartUp();
    EXPECT_FALSE(service->IsNewUser());
    EXPECT_EQ(service->GetPlayerId(), id);
    EXPECT_EQ(service->GetPlayer()->GetInventory()->GetCoins(), 77);
    EXPECT_EQ(service->GetPlayer()->GetProgression()->GetLevel(), 3);
    // A second account would mean that the restart created a player instead of finding the first
    // one.
    EXPECT_EQ(PlayerCount(), 1U);
}

TEST_F(LiveOpsServiceTest, StartUpStepsAreReportedInOrderWithTheirDurations) {
    Launch();
    StartUp();
    std::vector<std::string> steps;
    for (const auto& e : Engine::Sdk::Analytics::LoggedEvents()) {
        // Reports configuration names and is no start-up step.
        if (e.Name == "user_configurations") continue;
        // Event and step are joined into one string, so a single comparison checks names, steps
        // and order together.
        steps.push_back(e.Name + ":" + StepName(e));
        if (e.Name == "liveops_step_complete" || e.Name == "kinoa_step_completed") {
            ASSERT_EQ(e.Parameters.size(), 2U);
            EXPECT_EQ(e.Parameters[1].Name, "duration_seconds");
            ASSERT_TRUE(std::holds_alternative<double>(e.Parameters[1].Val));
            EXPECT_GE(std::get<double>(e.Parameters[1].Val), 0.0);
        }
    }
    // Inner kinoa steps are nested between the start and the end of a liveops step, and each ends
    // before the next begins.
    const std::vector<std::string> expected = {
        "liveops_step_start:kinoa_initialize",
        "kinoa_step_start:init_internet_check",
        "kinoa_step_completed:init_internet_check",
        "kinoa_step_start:init_sdk_initialize",
        "kinoa_step_completed:init_sdk_initialize",
        "liveops_step_complete:kinoa_initialize",
        "liveops_step_start:kinoa_login_user",
        "kinoa_step_start:login_read_player_key_data",
        "kinoa_step_completed:login_read_player_key_data",
        "kinoa_step_start:login_retrieve_player_accounts",
        "kinoa_step_completed:login_retrieve_player_accounts",
        "kinoa_step_start:login_start_session",
        "kinoa_step_completed:login_start_session",
        "kinoa_step_start:login_refresh_configurations",
        "kinoa_step_completed:login_refresh_configurations",
        "liveops_step_complete:kinoa_login_user",
    };
    EXPECT_EQ(steps, expected);

    // The SDK got the game's settings.
    const auto settings = sdk->Settings();
    EXPECT_TRUE(settings.Secrets.AllowPersonalData);
    EXPECT_EQ(settings.Network.RequestTimeoutSeconds, 5.0);
    EXPECT_EQ(settings.Network.Retry.MaxAttempts, 3);
    EXPECT_EQ(settings.TickEvents.DelayMilliseconds, 60000);
}

TEST_F(LiveOpsServiceTest, OfflineAtStartWaitsWithoutTimeLimitThenLogsIn) {
    internet->Available = false;
    Launch();
    auto task = service->InitializeAsync();
    // Thirty seconds is far more than the 5 s request time-out, so a start with a time limit would
    // have given up.
    loop.AdvanceTime(30000);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(service->GetPlayer(), nullptr);

    internet->Available = true;
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_NE(service->GetPlayer(), nullptr);
    const auto checks = Analytics("kinoa_step_completed");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(StepName(checks[0]), "init_internet_check");
    // The time spent offline belongs to the connectivity step, so its duration includes the whole
    // 30 s wait.
    EXPECT_GE(std::get<double>(checks[0].Parameters[1].Val), 30.0);
}

TEST_F(LiveOpsServiceTest, FailedAndLateAnswersAreRetriedUntilTheLoginSucceeds) {
    struct Case {
        const char* operation;
        int failures;
        double extraLatencyMs;
        double atLeastSeconds;  // loop time the retries must take
    };
    // Operation, failures, added latency, least time. The times are lower bounds and 0 asks for
    // none: three failures with pauses of 0.5, 1 and 2 s take at least 3.5 s, well over the 1.5
    // asked for. In the last two cases nothing fails; the answer is merely late.
    const Case cases[] = {
        {GET_RELATED_ACCOUNTS, 3, 0, 0},
        {CREATE_PLAYER, 2, 0, 0},  // a creation without id is a failed attempt, tried again
        {GET_PLAYER_STATE, 3, 0, 0},
        {SEND_START_SESSION_EVENT, 3, 0, 1.5},  // again every 0.5 s
        {DOWNLOAD_CONFIGURATIONS, 2, 0, 1.0},
        {GET_RELATED_ACCOUNTS, 0, 4000, 4.0},
        {SEND_START_SESSION_EVENT, 0, 3000, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " x" + std::to_string(c.failures));
        Launch();
        // Set between Launch and StartUp, because the SDK object has to exist and the login must
        // not have begun.
        if (c.failures > 0) sdk->FailNext(c.operation, c.failures);
        if (c.extraLatencyMs > 0) sdk->SetExtraLatency(c.operation, c.extraLatencyMs);
        Engine::Log::Capture quiet;
        const double started = loop.UnscaledTime();
        StartUp();
        EXPECT_GE(loop.UnscaledTime() - started, c.atLeastSeconds);
        // Matters most for the failing creation: its repeats must not leave extra accounts behind.
        EXPECT_EQ(PlayerCount(), 1U);
        EXPECT_EQ(service->GetConfigVersion(), 1);
        EXPECT_NE(service->GetConfiguration<LiveConfigWinRewards>(1), nullptr);
        // The objects are let go before their folders are deleted. The device folder goes as well,
        // or the next case would find the stored id.
        service->Dispose();
        service.reset();
        sdk.reset();
        std::filesystem::remove_all(DataDir());
        std::filesystem::remove_all(root / "device");
    }
}

TEST_F(LiveOpsServiceTest, SdkThatRefusesTheCredentialsFailsTheStartUp) {
    device = std::make_shared<DeviceDataService>(root / "device");
    device->Initialize();
    sdk = std::shared_ptr<LiveOpsTest::EmbeddedLiveOpsSdk>(MakeSdk());
    // The token differs from the one the SDK was made with, so this is a refusal, not an outage,
    // and repeating it could not help.
    service = std::make_shared<LiveOpsService>(device, internet, sdk, LiveOpsTest::GameSecrets{LiveOpsTest::GAME_ID, "wrong"});
    Engine::Log::Capture quiet;
    auto task = service->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    // Faulted, not still retrying: the caller learns that the start-up cannot succeed.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(service->GetPlayer(), nullptr);
    EXPECT_EQ(PlayerCount(), 0U);
}

TEST_F(LiveOpsServiceTest, StartingAgainEndsTheEarlierRunFirstAndCreatesOnePlayer) {
    Launch();
    // The first run is inside its player creation when the second begins.
    sdk->SetExtraLatency(CREATE_PLAYER, 2000);
    auto first = service->InitializeAsync();
    // The fourth kinoa step to start is the account lookup, after the internet check, the SDK
    // initialisation and the reading of the stored key.
    ASSERT_TRUE(RunUntil([&] { return Analytics("kinoa_step_start").size() >= 4; }));  // accounts lookup
    // Half a second moves the run on into the creation, whose 2 s of added latency is then still
    // running.
    loop.AdvanceTime(500);
    // Two more starts in a row, so the second is itself replaced before it has done any work.
    auto second = service->InitializeAsync();
    auto third = service->InitializeAsync();
    // Whoever awaits a replaced run must not go on without a login.
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() || second.IsCompleted(); }));
    EXPECT_NE(service->GetPlayer(), nullptr);
    // All three have to end; a replaced run must not leave its awaiter hanging.
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted() && third.IsCompleted(); }));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(third.IsCompletedSuccessfully());
    ASSERT_NE(service->GetPlayer(), nullptr);
    EXPECT_EQ(PlayerCount(), 1U);
    // The created id was kept, so the run that logged in found the account.
    EXPECT_EQ(device->ReadData<std::string>(KinoaManager::_playerIdKey, ""), service->GetPlayerId());
    int logins = 0;
    // Three calls but a single completed login: the replaced runs wait for the surviving one
    // instead of logging in themselves.
    for (const auto& e : Analytics("liveops_step_complete")) logins += StepName(e) == "kinoa_login_user" ? 1 : 0;
    EXPECT_EQ(logins, 1);
}

TEST_F(LiveOpsServiceTest, TheEnvironmentDecidesTheTesterFlag) {
    for (const bool prod : {true, false}) {
        SCOPED_TRACE(prod ? "Prod" : "Dev");
        // Set before the launch, so the whole start-up of this round sees one environment.
        production = prod;
        Launch();
        StartUp();
        EXPECT_EQ(service->IsTester(), !prod);
        // The concrete type is needed to read the flag in the state itself, which must agree with
        // the service's answer.
        const auto state = std::dynamic_pointer_cast<PlayerData>(service->GetPlayer());
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->IsTester, !prod);
        service->Dispose();
        service.reset();
        sdk.reset();
        std::filesystem::remove_all(DataDir());
        std::filesystem::remove_all(root / "device");
    }
}

TEST_F(LiveOpsServiceTest, TwoRelatedAccountsLogAnErrorAndTakeTheLast) {
    Launch();
    StartUp();
    std::string error;
    Engine::Sdk::LiveOps::PlayerIds shared;
    shared.NativeId = "device-7";
    // Two accounts with the same native id, made straight in the back end, where the ordinary
    // login would have found the first.
    const auto older = sdk->Backend().CreatePlayer(shared, false, error);
    const auto newer = sdk->Backend().CreatePlayer(shared, false, error);
    ASSERT_TRUE(older && newer);

    // Offers nothing but the shared device id, so the lookup can match on that alone.
    class NativeOnly final : public IPlayerIds {
    public:
        std::string GetNativeId() const override { return "device-7"; }
        std::string GetFacebookId() const override { return {}; }
        std::string GetAppleId() const override { return {}; }
        std::string GetGoogleId() const override { return {}; }
    };
    Engine::Log::Capture capture;
    // The ids object is a temporary that ends with this statement, before the loop is stepped
    // again.
    auto login = service->Login(NativeOnly{});
    ASSERT_TRUE(RunUntil([&] { return login.IsCompleted(); }));
    EXPECT_TRUE(capture.Contains("2 accounts found for user"));
    EXPECT_EQ(service->GetPlayerId(), *newer);
    EXPECT_FALSE(service->IsNewUser());
}

TEST_F(LiveOpsServiceTest, AccountIdsAndStatesAreLoggedOnlyWithLogsOn) {
    for (const bool logs : {false, true}) {
        SCOPED_TRACE(logs ? "logs on" : "logs off");
        // Set before the launch so that it covers the whole start-up; the fixture's destructor
        // turns it off again.
        DebugManager::EnableLogs = logs;
        Launch();
        Engine::Log::Capture capture;
        StartUp();
        sdk->DeliverInAppMessage({"m1", R"({"secret_offer":"x"})"});
        // The message is delivered through the loop, so frames must run before the capture is
        // read.
        loop.AdvanceFrames(2);
        const std::string id = service->GetPlayerId();
        // Comparing with logs checks both directions: the text must appear with logs on and be
        // absent with them off.
        EXPECT_EQ(capture.Contains(id), logs);
        EXPECT_EQ(capture.Contains("secret_offer"), logs);
        EXPECT_EQ(capture.Contains("\"flock\""), logs);
        EXPECT_EQ(capture.Contains("Kinoa: Player Created !!"), logs);
        service->Dispose();
        service.reset();
        sdk.reset();
        std::filesystem::remove_all(DataDir());
        std::filesystem::remove_all(root / "device");
    }
}

TEST_F(LiveOpsServiceTest, StartedOnAWorkerTheStartUpGoesOnOnTheMainThread) {
    Launch();
    // Only the call to InitializeAsync is made on the worker; its continuations must come back to
    // the loop stepped below.
    auto task = Engine::Tasks::RunOnWorker([this] { return service->InitializeAsync(); });
    // The hand-over to the worker is a real thread; the rest runs on the manual clock.
    for (int i = 0; i < 200000 && !task.IsCompleted(); ++i) {
        loop.Step(1.0 / 60.0);
        std::this_thread::yield();
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NE(service->GetPlayer(), nullptr);
    EXPECT_EQ(PlayerCount(), 1U);
}

TEST_F(LiveOpsServiceTest, FailingStepsAreRepeatedWithGrowingPausesAndFewAnalyticsLines) {
    // Pauses before each repeat: 0.5 s doubling to 30 s. Attempts also wait for
    // the back end's latency and the frame, hence the margin.
    const std::vector<double> pauses = {0.5, 1, 2, 4, 8, 16, 30, 30};
    const double margin = 0.1;
    for (const char* operation :
         {GET_RELATED_ACCOUNTS, CREATE_PLAYER, GET_PLAYER_STATE, SEND_START_SESSION_EVENT, DOWNLOAD_CONFIGURATIONS}) {
        SCOPED_TRACE(operation);
        Launch();
        sdk->FailAlways(operation);
        // Clears what earlier rounds logged, so the limit on events below applies to this
        // operation alone.
        Engine::Sdk::Analytics::ResetForTests();
        Engine::Log::Capture capture;
        auto task = service->InitializeAsync();
        loop.AdvanceTime(95000);
        EXPECT_FALSE(task.IsCompleted());

        const auto times = sdk->CallTimes(operation);
        // The first call plus one for each pause, nine in all.
        EXPECT_EQ(times.size(), pauses.size() + 1);
        // The second condition keeps the index in range when fewer calls were made than expected.
        for (std::size_t i = 0; i < pauses.size() && i + 1 < times.size(); ++i) {
            const double gap = times[i + 1] - times[i];
            EXPECT_GE(gap, pauses[i]) << "repeat " << i + 1;
            EXPECT_LE(gap, pauses[i] + margin) << "repeat " << i + 1;
        }
        // 95 s is 5700 frames: a few lines per attempt, not a few per frame.
        EXPECT_LE(Engine::Sdk::Analytics::LoggedEvents().size(), 40U);
        // At most two error lines per attempt, so 18 for nine attempts.
        EXPECT_LE(capture.Errors().size(), 2 * times.size());

        sdk->ClearFailures();
        // The current pause can last up to 30 s, longer than RunUntil's default of 20 s, so the
        // limit is raised.
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 40000.0));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_NE(service->GetPlayer(), nullptr);
        // Holds for the failing creation too: nine failed attempts and a good one leave one
        // account.
        EXPECT_EQ(PlayerCount(), 1U);
        service->Dispose();
        service.reset();
        sdk.reset();
        std::filesystem::remove_all(DataDir());
        std::filesystem::remove_all(root / "device");
    }
}

TEST_F(LiveOpsServiceTest, ABackEndThatCannotStoreItsDataFailsTheStartUpAtOnce) {
    // A plain file takes the place of the data folder, so nothing can be stored below that path.
    LiveOpsTest::WriteText(BackendDir(), "not a folder");
    Launch();
    Engine::Log::Capture capture;
    auto task = service->InitializeAsync();
    // A few frames, too few for even the shortest pause of 0.5 s, so the failure must come from
    // the first attempt.
    loop.AdvanceFrames(5);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Result rethrows the stored exception. Reaching the next line would mean that the task
        // failed without one.
        task.Result();
        FAIL() << "the start-up did not fail";
    } catch (const std::exception& e) {
        // The message must name the path, so that whoever reads it knows which folder cannot be
        // used.
        EXPECT_NE(std::string(e.what()).find(BackendDir().string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(sdk->CallTimes(Engine::Sdk::LiveOps::Operation::INITIALIZE).size(), 1U);
    loop.AdvanceTime(60000);
    // Still one call after a further minute: this failure is final and no repeat is waiting.
    EXPECT_EQ(sdk->CallTimes(Engine::Sdk::LiveOps::Operation::INITIALIZE).size(), 1U);
    EXPECT_TRUE(sdk->CallTimes(GET_RELATED_ACCOUNTS).empty());
    // The failure is logged once, not again by each layer it passes through.
    EXPECT_EQ(capture.Errors().size(), 1U);
    EXPECT_EQ(service->GetPlayer(), nullptr);
}
