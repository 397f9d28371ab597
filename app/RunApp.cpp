#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <exception>
#include <string>
#include <vector>

#include "app/RunApp.h"

#include "app/AppOptions.h"
#include "app/MachineCheck.h"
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

namespace Ramfold::App {

int RunApp(const std::vector<std::string>& args) {
    namespace Env = QuorvexGames::Ramfold::Environment;
    const auto parsed = Ramfold::App::ParseArguments(args);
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
    // Prod keeps information lines off the console; the log file still gets them.
    const auto requested = options.env.empty() ? std::nullopt : Env::ParseEnvironmentType(options.env);
    const bool dev = Env::Environment::BUILD_ENVIRONMENT == Env::EnvironmentType::Dev &&
                     requested.value_or(Env::Environment::BUILD_ENVIRONMENT) == Env::EnvironmentType::Dev;
    Engine::Log::SetStderrInfoEnabled(dev);
    // What the machine must give is checked before anything starts: a start that cannot
    // write its data would otherwise fail step by step, with retries, and much later.
    const MachineCheck machine = CheckMachine(options);
    if (!machine.error.empty()) {
        Engine::Log::Error("ramfold: " + machine.error);
        return 1;
    }
    Engine::Storage::SetDataDir(machine.dataDir);
    Engine::Log::SetFile(machine.dataDir / "logs" / "ramfold.log");
    const int result = Run(options);
    Engine::Log::SetFile({});
    return result;
}

}  // namespace Ramfold::App
