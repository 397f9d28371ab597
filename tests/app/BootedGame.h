#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/GameHost.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Sdk/Attribution.h"
#include "engine/Tween/TweenManager.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"

namespace AppTesting {

// Where a boot has got to.
struct BootState {
    const Ramfold::App::GameHost* host;
    bool IsCompleted() const { return host->Settled(); }
    bool IsCompletedSuccessfully() const { return host->Booted(); }
};

// The app's start-up on a manual clock, as `ramfold --headless` runs it, without
// drawing. Construct inside a temp data folder; Boot() starts it and steps frames.
class BootedGame {
public:
    BootedGame() {
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
        QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher::ResetForTests();
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::Init();
        Engine::Sdk::Attribution::ResetForTests();
        Engine::Sdk::Attribution::Start();
        host = std::make_unique<Ramfold::App::GameHost>(
            Ramfold::App::GameHost::EngineParts{
                scenes, tweens, Engine::Audio::CreateAudioBackend(Engine::Audio::AudioBackendKind::Silent)},
            std::nullopt);
    }
    ~BootedGame() {
        loop.RaiseQuit();  // leaving saves like a quit on a phone
        host.reset();
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
        Engine::Sdk::Attribution::ResetForTests();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.StepAfterWorkers(1.0 / 60.0);
    }
    // Starts the game (once) and steps up to `maxFrames` frames until the start-up settles.
    BootState Boot(int maxFrames = 900) {
        if (!started) host->Start();
        started = true;
        for (int i = 0; i < maxFrames && !host->Settled(); ++i) Frames(1);
        return BootState{host.get()};
    }

    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    std::shared_ptr<Engine::Tween::TweenManager> tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
    std::unique_ptr<Ramfold::App::GameHost> host;
    bool started = false;
};

}  // namespace AppTesting
