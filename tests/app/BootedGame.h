#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/StartupRunner.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"

namespace AppTesting {

// The app's start-up on a manual clock, as `ramfold --headless` runs it.
// Construct inside a temp data folder; Boot() runs the start-up groups.
class BootedGame {
public:
    BootedGame() {
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
        QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher::ResetForTests();
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::Init();
        startup = std::make_unique<Ramfold::App::StartupRunner>(std::nullopt);
    }
    ~BootedGame() {
        loop.RaiseQuit();  // leaving saves like a quit on a phone
        startup.reset();
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.StepAfterWorkers(1.0 / 60.0);
    }
    // Starts the groups and steps up to `maxFrames` frames until they end.
    Engine::Tasks::Task<void> Boot(int maxFrames = 600) {
        auto run = startup->Run();
        for (int i = 0; i < maxFrames && !run.IsCompleted(); ++i) Frames(1);
        return run;
    }

    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    std::unique_ptr<Ramfold::App::StartupRunner> startup;
};

}  // namespace AppTesting
