/*
 * Measures how long a started live-ops service takes to answer configuration lookups, one by level
 * and one for a whole typed list. Each bench first builds a LoggedIn client, which creates a
 * scratch folder, starts the real service on the embedded SDK and steps a frame loop until
 * start-up completes. That cost lies outside the timed loops. Tearing the client down disposes the
 * service, deletes the folder and resets the analytics state, so the next bench starts afresh.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoard.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopContent.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LiveOps/LiveOpsService.h"

namespace {
using namespace QuorvexGames::Ramfold::Services;
namespace LiveConfig = Configs::Providers::LiveConfig;

// Reports a working connection and completes its checks at once, so start-up does not depend on
// the machine's network.
class OnlineChecker final : public InternetChecker::IInternetChecker {
public:
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "OnlineChecker"; }
    Engine::Reactive::Event<bool>& InternetStatus() override { return _status; }
    bool IsAvailable() const override { return true; }
    bool IsInternetAvailable() const override { return true; }
    Engine::Tasks::Task<void> CheckInternet(int) override { return Engine::Tasks::CompletedTask(); }
    void SetRetryInternetAvailability(bool) override {}

private:
    Engine::Reactive::Event<bool> _status;
};

// A logged-in client over the shipped configuration, in a scratch folder.
struct LoggedIn {
    // The loop is declared before the scope that makes it current, so it is destroyed after it.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop scope{loop};
    std::filesystem::path folder;
    std::shared_ptr<LiveOps::LiveOpsService> service;

    LoggedIn() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ramfold-bench-XXXXXX").string();
        // mkdtemp needs the six trailing X's and writes the chosen name over them in place, so the
        // buffer must be writable and is read only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        auto device = std::make_shared<DeviceData::DeviceDataService>(folder / "device");
        device->Initialize();
        const auto content = Engine::Sdk::LiveOps::ContentDir();
        auto sdk = Engine::Sdk::LiveOps::EmbeddedLiveOpsSdk::FromContent(folder);
        service = std::make_shared<LiveOps::LiveOpsService>(device, std::make_shared<OnlineChecker>(), sdk,
                                                            Engine::Sdk::LiveOps::LoadGameSecrets(content));
        auto start = service->InitializeAsync();
        // Start-up advances only as the loop is stepped. The cap of 10000 steps, about 167 seconds
        // of simulated time, turns a start-up that hangs into an error instead of an endless loop.
        for (int i = 0; i < 10000 && !start.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        if (!start.IsCompletedSuccessfully()) throw std::runtime_error("start-up did not finish");
    }
    ~LoggedIn() {
        // The service is released here in the body, while the loop and the folder still exist.
        service->Dispose();
        service.reset();
        std::error_code ec;
        // The error_code overload reports a failed deletion through ec instead of throwing a
        // filesystem error out of the destructor.
        std::filesystem::remove_all(folder, ec);
        Engine::Sdk::Analytics::ResetForTests();
    }
};

void BM_GetConfigurationByLevel(benchmark::State& state) {
    LoggedIn client;
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.service->GetConfiguration<LiveConfig::LiveConfigBoard>(level));
        // Walks through levels 0 to 24 and wraps, so that successive lookups ask for different
        // levels.
        level = (level + 1) % 25;
    }
}
BENCHMARK(BM_GetConfigurationByLevel);

// What a shop adapter pays per request: a fresh typed copy of the list.
void BM_GetConfigurationCollectionCopy(benchmark::State& state) {
    LoggedIn client;
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.service->GetConfigurationCollection<LiveConfig::LiveConfigShopContent>());
    }
}
BENCHMARK(BM_GetConfigurationCollectionCopy);

}  // namespace
