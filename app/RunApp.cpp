#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/RunApp.h"

#include "app/AppOptions.h"
#include "app/ExitCodes.h"
#include "app/MachineCheck.h"
#include "app/Presentation.h"
#include "app/GameHost.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/Device/Clock.h"
#include "engine/Device/Url.h"
#include "engine/Log/Log.h"
#include "engine/Random/Random.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scripting/ScriptRunner.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Sdk/Attribution.h"
#include "engine/Storage/Storage.h"
#include "engine/Sdk/Notifications.h"
#include "game/Environment/Environment.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/AssetLoader/ContentCheck.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"

namespace {

// Start-up must end on its own; this only stops a run that hangs.
constexpr double STARTUP_LIMIT_SECONDS = 120.0;
// A script waits on the game between steps; this ends one whose step waits forever, however
// long the whole script plays.
constexpr double SCRIPT_STEP_LIMIT_SECONDS = 900.0;

int Run(const Ramfold::App::AppOptions& options, Engine::Scripting::Script script) {
    namespace Env = QuorvexGames::Ramfold::Environment;
    const auto requested = options.env.empty() ? std::nullopt : Env::ParseEnvironmentType(options.env);

    // Every run draws its own bots, names and first players; tests seed the generator themselves.
    Engine::Random::InitState(std::random_device{}());

    // A headless run steps a manual clock, a window run real time.
    Engine::Loop::FrameLoop loop(options.headless);
    Engine::Loop::ScopedCurrentLoop current(loop);

    std::string openError;
    auto screen = Ramfold::App::Presentation::Open(options, loop, openError);
    if (!screen) {
        Engine::Log::Error("ramfold: " + openError);
        return 1;
    }
    // Something on screen at once: the sky, until the loading screen's first frame.
    screen->Redraw();
    // A headless run never starts a browser or a mail program: links go to the log.
    struct HeadlessLinks {
        explicit HeadlessLinks(bool headless) : active(headless) {
            if (active) {
                Engine::Device::SetUrlOpener(
                    [](const std::string& url) { Engine::Log::Info("[Device] : headless, not opened: " + url); });
            }
        }
        ~HeadlessLinks() {
            if (active) Engine::Device::SetUrlOpener({});
        }
        bool active;
    } headlessLinks(options.headless);

    // Headless runs show nothing; a window shows due reminders on the desktop, also minimised.
    namespace Notify = Engine::Sdk::Notifications;
    const Notify::ScopedDevice notifications(
        Notify::LocalNotifications::Open(Engine::Storage::DataDir() / Notify::FOLDER_NAME,
                                         options.headless ? std::make_shared<Notify::RecordingBus>()
                                                          : Notify::DesktopNotificationBus()),
        loop);

    Engine::Sdk::Analytics::SetLogPath(Engine::Storage::DataDir() / "analytics" / "events.jsonl");
    QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::Init();
    // The attribution SDK is started by the application, with the embedded default's settings.
    Engine::Sdk::Attribution::Start();

    Ramfold::App::GameHost game({screen->Scenes(), screen->Tweens(), screen->OpenAudio()}, requested);
    game.Start();
    const bool scripted = !options.script.empty();
    std::size_t step = 0;
    double stepSince = 0.0;
    const auto stepStuck = [&] {
        if (screen->ScriptStep() != step) {
            step = screen->ScriptStep();
            stepSince = loop.UnscaledTime();
        }
        return loop.UnscaledTime() - stepSince >= SCRIPT_STEP_LIMIT_SECONDS;
    };
    // A script plays from the first frame, so it can look at the loading screen and at what the
    // start-up shows without a network; its waitfor steps wait for the screens it needs.
    if (scripted) screen->StartScript(std::move(script));
    // A window closed during start-up ends the run once the start-up has, so the save is whole.
    // A script may keep the start-up waiting (no network) for as long as it runs.
    const auto starting = [&] {
        if (game.Settled()) return false;
        if (scripted) return !screen->ScriptFinished() && !stepStuck();
        return loop.UnscaledTime() < STARTUP_LIMIT_SECONDS;
    };
    while (starting()) screen->Frame();
    if (const auto failure = game.Failure()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Start-up failed: ") + e.what());
        }
        return 1;
    }
    if (!game.Booted() && !(scripted && screen->ScriptFinished())) {
        Engine::Log::Error("Start-up did not finish within " +
                           std::to_string(static_cast<int>(scripted ? SCRIPT_STEP_LIMIT_SECONDS : STARTUP_LIMIT_SECONDS)) +
                           " s");
        return 1;
    }
    const std::string env(Env::ToString(Env::Environment::EnvironmentType()));
    const auto user = game.Container().Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData();

    // After start-up: the script's end, --frames N more frames, the window's close, or (headless) at once.
    const bool untilClosed = !options.headless && options.frames < 0 && !scripted;
    const auto lastFrame = loop.FrameCount() + static_cast<std::uint64_t>(options.frames < 0 ? 0 : options.frames);
    const auto more = [&] {
        if (screen->QuitRequested()) return false;
        if (scripted) return !screen->ScriptFinished() && !stepStuck();
        return untilClosed || loop.FrameCount() < lastFrame;
    };
    while (more()) screen->Frame();

    int code = 0;
    if (scripted) {
        if (!screen->ScriptFinished()) {
            Engine::Log::Error(screen->QuitRequested()
                                   ? "ramfold: the window was closed before the script ended"
                                   : "ramfold: script step " + std::to_string(screen->ScriptStep() + 1) +
                                         " did not end within " +
                                         std::to_string(static_cast<int>(SCRIPT_STEP_LIMIT_SECONDS)) + " s of game time");
            code = 1;
        } else {
            code = screen->ScriptExitCode();
        }
    }

    const auto liveOps = game.Container().Resolve<QuorvexGames::Ramfold::Services::LiveOps::ILiveOpsService>();
    std::printf("Back end: %s player\n", liveOps->IsNewUser() ? "new" : "returning");
    if (user) {
        const auto profile = user->Profile();
        std::printf("Player: level %d, %d stars, %lld coins, flock %d/%d\n", profile->Level(),
                    profile->TotalStars()->GetAmount(), static_cast<long long>(profile->Coins()->GetAmount()),
                    profile->Energy()->GetAmount(), profile->Energy()->GetLimit());
    }
    std::printf("Ramfold started (%s): %d start-up steps, progress %.2f, %.2f s, %llu frames; data in %s\n", env.c_str(),
                game.StepCount(), static_cast<double>(game.Progress()), loop.UnscaledTime(),
                static_cast<unsigned long long>(loop.FrameCount()), Engine::Storage::DataDir().string().c_str());
    if (!options.screenshot.empty()) {
        // Drawn again without a step, so even a run of no further frames shows the player's line.
        screen->Redraw();
        if (screen->SaveScreenshot(options.screenshot)) {
            std::printf("Screenshot: %s\n", options.screenshot.c_str());
        } else {
            code = 1;
        }
    }
    screen->ReportEnd();
    // Leaving the game saves like a quit does on a phone.
    loop.RaiseQuit();
    const auto store = game.Container().TryResolve<QuorvexGames::Ramfold::Services::DeviceData::DeviceDataService>();
    const int failedSaves = store ? store->FailedSaves() : 0;
    if (failedSaves > 0) {
        Engine::Log::Error("ramfold: " + std::to_string(failedSaves) +
                           " saves of the player's progress failed during the run; progress may be lost");
    }
    return Ramfold::App::ExitCodeWithSaves(code, failedSaves);
}

// Shows the reminders that fell due after the game quit, then ends.
int DeliverNotifications(const Ramfold::App::MachineCheck& machine) {
    namespace Notify = Engine::Sdk::Notifications;
    if (machine.lock.GetStatus() == Engine::Storage::DataFolderLock::Status::InUse) {
        std::printf("ramfold: the game is running on this data folder and shows its reminders itself\n");
        return 0;
    }
    if (machine.dataDir.empty() ||
        (!machine.error.empty() && machine.lock.GetStatus() != Engine::Storage::DataFolderLock::Status::Held)) {
        Engine::Log::Error("ramfold: " + machine.error);
        return 1;
    }
    Engine::Log::SetFile(machine.dataDir / "logs" / "ramfold.log");
    const int shown = Notify::DeliverDueNotifications(machine.dataDir / Notify::FOLDER_NAME,
                                                      Notify::DesktopNotificationBus(), Engine::Device::Clock::Now());
    Engine::Log::SetFile({});
    std::printf("Notifications shown: %d\n", shown);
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
    // A script with faulty lines stops the run before anything starts.
    Engine::Scripting::Script script;
    if (!options.script.empty()) {
        script = Engine::Scripting::LoadScript(options.script);
        if (!script.Ok()) {
            for (const auto& e : script.Errors) std::fprintf(stderr, "ramfold: --script %s\n", e.c_str());
            return 2;
        }
    }
    // Prod keeps information lines off the console; the log file still gets them.
    const auto requested = options.env.empty() ? std::nullopt : Env::ParseEnvironmentType(options.env);
    const auto build = Env::Environment::BuildEnvironment();
    const bool dev = build == Env::EnvironmentType::Dev && requested.value_or(build) == Env::EnvironmentType::Dev;
    Engine::Log::SetStderrInfoEnabled(dev);
    // What the machine must give is checked before anything starts: a start that cannot
    // write its data would otherwise fail step by step, with retries, and much later.
    const MachineCheck machine = CheckMachine(options);
    if (options.deliverNotifications) return DeliverNotifications(machine);
    if (!machine.error.empty()) {
        Engine::Log::Error("ramfold: " + machine.error);
        return 1;
    }
    Engine::Storage::SetDataDir(machine.dataDir);
    Engine::Log::SetFile(machine.dataDir / "logs" / "ramfold.log");
    // A damaged install stops here with the file named, before anything can abort or wait on it.
    const bool contentWhole = QuorvexGames::Ramfold::Services::AssetLoader::CheckContentAndReport(machine.contentDir);
    const int result = contentWhole ? Run(options, std::move(script)) : 1;
    Engine::Log::SetFile({});
    return result;
}

}  // namespace Ramfold::App
