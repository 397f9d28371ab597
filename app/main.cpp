#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/StartupRunner.h"
#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Storage/Storage.h"
#include "game/Environment/Environment.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"

namespace {

// Start-up must end on its own; this only stops a run that hangs.
constexpr double STARTUP_LIMIT_SECONDS = 120.0;

int Run(const Ramfold::App::AppOptions& options) {
    namespace Env = QuorvexGames::Ramfold::Environment;
    const auto requested = options.env.empty() ? std::nullopt : Env::ParseEnvironmentType(options.env);

    // Every run draws its own bots, names and first players; tests seed the generator themselves.
    Engine::Random::InitState(std::random_device{}());

    // No window backend yet: a headless run steps a manual clock, a normal run real time.
    Engine::Loop::FrameLoop loop(options.headless);
    Engine::Loop::ScopedCurrentLoop current(loop);

    Engine::Sdk::Analytics::SetLogPath(Engine::Storage::DataDir() / "analytics" / "events.jsonl");
    QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::Init();

    Ramfold::App::StartupRunner startup(requested);
    auto run = startup.Run();
    // Runs frames while `more` holds: stepped on the manual clock, or in real time.
    const auto runWhile = [&](const std::function<bool()>& more) {
        if (options.headless) {
            while (more()) loop.StepAfterWorkers(1.0 / 60.0);
        } else {
            loop.Run(more);
        }
    };
    runWhile([&] { return !run.IsCompleted() && loop.UnscaledTime() < STARTUP_LIMIT_SECONDS; });
    if (!run.IsCompleted()) {
        Engine::Log::Error("Start-up did not finish within " + std::to_string(STARTUP_LIMIT_SECONDS) + " s");
        return 1;
    }
    try {
        run.Result();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Start-up failed: ") + e.what());
        return 1;
    }
    const auto lastFrame = loop.FrameCount() + static_cast<std::uint64_t>(options.frames < 0 ? 0 : options.frames);
    runWhile([&] { return loop.FrameCount() < lastFrame; });

    const auto liveOps = startup.Container().Resolve<QuorvexGames::Ramfold::Services::LiveOps::ILiveOpsService>();
    std::printf("Back end: %s player\n", liveOps->IsNewUser() ? "new" : "returning");
    if (const auto user = startup.Container().Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData()) {
        const auto profile = user->Profile();
        std::printf("Player: level %d, %d stars, %lld coins, flock %d/%d\n", profile->Level(),
                    profile->TotalStars()->GetAmount(), static_cast<long long>(profile->Coins()->GetAmount()),
                    profile->Energy()->GetAmount(), profile->Energy()->GetLimit());
    }
    const std::string env(Env::ToString(Env::Environment::EnvironmentType()));
    std::printf("Ramfold started (%s): %d start-up steps, progress %.2f, %.2f s, %llu frames; data in %s\n", env.c_str(),
                startup.StepCount(), static_cast<double>(startup.Progress()), loop.UnscaledTime(),
                static_cast<unsigned long long>(loop.FrameCount()), Engine::Storage::DataDir().string().c_str());
    // Leaving the game saves like a quit does on a phone.
    loop.RaiseQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Ramfold::App::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ramfold: %s\n%s", parsed.error.c_str(), Ramfold::App::UsageText().c_str());
        return 2;
    }
    const auto& options = parsed.options;
    if (options.help) {
        std::printf("%s", Ramfold::App::UsageText().c_str());
        return 0;
    }
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "ramfold: --screenshot needs the render backend, which this build does not have yet\n");
        return 2;
    }
    if (!options.dataDir.empty()) Engine::Storage::SetDataDir(options.dataDir);
    Engine::Log::SetFile(Engine::Storage::DataDir() / "logs" / "ramfold.log");
    return Run(options);
}
