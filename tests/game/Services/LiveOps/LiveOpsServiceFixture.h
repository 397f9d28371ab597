/*
 * Builds a whole installation of the service for tests: a connectivity flag, a device store, an
 * embedded SDK and the service over them, all on a hand-stepped clock. Launch creates the objects,
 * StartUp logs in, and Relaunch repeats the creation over the same folders, so only what was
 * written to disk carries over. Time passes only when a test steps the loop.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/Task.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LiveOps/LiveOpsService.h"
#include "tests/engine/Sdk/LiveOps/LiveOpsTestSupport.h"

namespace LiveOpsServiceTesting {

using QuorvexGames::Ramfold::Services::DeviceData::DeviceDataService;
using QuorvexGames::Ramfold::Services::LiveOps::LiveOpsService;

// Connectivity as the test says; the embedded back end follows the same flag.
class FakeInternetChecker final : public QuorvexGames::Ramfold::Services::InternetChecker::IInternetChecker {
public:
    // Setting it raises no event on _status; code sees a change only by asking again.
    bool Available = true;

    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "FakeInternetChecker"; }
    Engine::Reactive::Event<bool>& InternetStatus() override { return _status; }
    bool IsAvailable() const override { return Available; }
    bool IsInternetAvailable() const override { return Available; }
    Engine::Tasks::Task<void> CheckInternet(int) override { return Engine::Tasks::CompletedTask(); }
    void SetRetryInternetAvailability(bool) override {}

private:
    Engine::Reactive::Event<bool> _status;
};

// One installation of the game: a device store, the SDK over the data folder and the service.
class LiveOpsServiceFixture : public LiveOpsTest::LiveOpsFixture {
protected:
    // The analytics log is shared by the whole process, so events of an earlier test would
    // otherwise be counted here.
    LiveOpsServiceFixture() {
        Engine::Sdk::Analytics::ResetForTests();
        internet = std::make_shared<FakeInternetChecker>();
    }
    // The service is disposed while the loop and the other members still exist. EnableLogs is
    // static and is put back so that it does not leak into the next test.
    ~LiveOpsServiceFixture() override {
        if (service) service->Dispose();
        QuorvexGames::Ramfold::DebugManager::EnableLogs = false;
    }

    // Creates the objects but does not log in, so a test can set failures or delays before
    // StartUp. Both lambdas read the fixture's flags at each call, so a flag changed later takes
    // effect without a new launch.
    void Launch() {
        device = std::make_shared<DeviceDataService>(root / "device");
        device->Initialize();
        sdk = std::shared_ptr<LiveOpsTest::EmbeddedLiveOpsSdk>(MakeSdk([this] { return internet->Available; }));
        service = std::make_shared<LiveOpsService>(device, internet, sdk,
                                                   LiveOpsTest::GameSecrets{LiveOpsTest::GAME_ID, LiveOpsTest::GAME_TOKEN},
                                                   [this] { return production; });
    }

    // The app quits and starts again over the same folders.
    void Relaunch() {
        // Needs an earlier Launch. The service goes before the SDK and the device store it uses,
        // and both are released before new ones open the same folders.
        service->Dispose();
        service.reset();
        sdk.reset();
        device.reset();
        Launch();
    }

    // Steps 60 frames per simulated second, so the default of 20000 ms is about 1200 frames. The
    // condition is tested before each step and once more after the last. Running out of time
    // returns false, and the caller has to assert on it.
    bool RunUntil(const std::function<bool()>& done, double maxMs = 20000.0) {
        for (double t = 0; t < maxMs; t += 1000.0 / 60.0) {
            if (done()) return true;
            loop.Step(1.0 / 60.0);
        }
        return done();
    }

    // A failed assertion returns from this helper only; the calling test runs on.
    void StartUp() {
        auto task = service->InitializeAsync();
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        ASSERT_NE(service->GetPlayer(), nullptr);
    }

    // Read from a second instance over the same folder: what a restart would find.
    std::size_t PlayerCount() const {
        // Only accounts already written to disk are seen, not what the running SDK holds in
        // memory.
        return Engine::Sdk::LiveOps::LiveOpsBackend(BackendDir(), Settings()).Accounts().size();
    }

    // Copies in the back end's order. Events lacking a type or a name count as having an empty one
    // and are passed over.
    std::vector<nlohmann::json> CustomEvents(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& e : sdk->Backend().Events()) {
            if (e.value("type", "") == "custom" && e.value("name", "") == name) found.push_back(e);
        }
        return found;
    }

    static std::vector<Engine::Sdk::AnalyticsEvent> Analytics(const std::string& name) {
        std::vector<Engine::Sdk::AnalyticsEvent> found;
        for (auto& e : Engine::Sdk::Analytics::LoggedEvents()) {
            if (e.Name == name) found.push_back(e);
        }
        return found;
    }

    // Read through the callback given in Launch; it stands for the environment the service
    // believes it runs in.
    bool production = true;
    // Made once in the constructor and kept over a relaunch, so an outage can span two runs.
    std::shared_ptr<FakeInternetChecker> internet;
    std::shared_ptr<DeviceDataService> device;
    std::shared_ptr<LiveOpsTest::EmbeddedLiveOpsSdk> sdk;
    std::shared_ptr<LiveOpsService> service;
};

}  // namespace LiveOpsServiceTesting
