#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/Input/InputSystem.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Platform/FrameDriver.h"
#include "engine/Platform/Window.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scripting/ScriptRunner.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/DrawOrder.h"

namespace Ramfold::App {

// What a run shows and hears: the window (or the headless software frame), the
// scenes drawn into it, pointer input, tweens, the sound output and a scripted
// run. Frame() is one frame of the game; the loop outlives this object, and this
// object outlives the game's containers.
class Presentation {
public:
    // Null, with `error` saying why, when there is no window or no renderer.
    static std::unique_ptr<Presentation> Open(const AppOptions& options, Engine::Loop::FrameLoop& loop,
                                              std::string& error);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // Window events, the script's samples, input, one step of the loop, the
    // drawing (not while minimised) and the pacing to the frame rate.
    void Frame();
    // Lays out the scenes as they are, without a step of the loop, and draws them
    // where that shows: a window draws a frame that changed, a headless run draws
    // only for a screenshot (either draws every frame with --draw-every-frame).
    void Redraw();
    // The window was closed or the game asked to quit.
    bool QuitRequested() const;

    // Plays `script`, a step at a time while the game is idle.
    void StartScript(Engine::Scripting::Script script);
    bool HasScript() const { return _script != nullptr; }
    bool ScriptFinished() const { return _script != nullptr && _script->Finished(); }
    int ScriptExitCode() const { return _script != nullptr ? _script->ExitCode() : 0; }
    std::size_t ScriptStep() const { return _script != nullptr ? _script->CurrentStep() : 0; }

    // The last laid-out frame as PNG (missing folders are made); false with an error line.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The resident memory and frame count, when stats were asked for.
    void ReportEnd() const;

    Engine::Scene::SceneManager& Scenes() { return *_scenes; }
    const std::shared_ptr<Engine::Tween::TweenManager>& Tweens() const { return _tweens; }
    // The frame's safe area in output pixels (top-left origin).
    Engine::Render::Rect SafeArea() const;
    // The sound output for the run, made on the first call: SDL2_mixer with a
    // window, silent headless. The game's audio service binds to it once it exists.
    // Opening a device can take a tenth of a second, so it comes after the first frame.
    const std::shared_ptr<Engine::Audio::IAudioBackend>& OpenAudio();
    // Frames rasterised, which with unchanged or unlooked-at frames is fewer than laid out.
    std::uint64_t FramesDrawn() const { return _framesDrawn; }

private:
    explicit Presentation(Engine::Loop::FrameLoop& loop) : _loop(loop) {}
    // Tells the device layer the output size and safe area the canvases fit.
    void PublishScreen();

    Engine::Loop::FrameLoop& _loop;
    std::optional<Engine::Platform::SafeAreaInsets> _headlessInsets;
    // Declared in the order they are made; the renderer goes before its window.
    std::unique_ptr<Engine::Platform::Window> _window;
    std::unique_ptr<Engine::Render::SdlRenderer> _renderer;
    std::unique_ptr<Engine::Platform::FrameDriver> _driver;
    std::shared_ptr<Engine::Audio::IAudioBackend> _audio;
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    std::unique_ptr<Engine::Scene::SceneManager> _scenes;
    std::unique_ptr<Engine::Input::InputSystem> _input;
    Engine::UI::FrameDrawer _drawer;
    std::unique_ptr<Engine::Scripting::ScriptRunner> _script;

    std::chrono::steady_clock::time_point _lastFrame{};
    bool _quit = false;
    bool _stats = false;
    bool _drawEveryFrame = false;
    bool _forcePresent = true;  // the window's content may be gone (resized, restored)
    bool _presented = false;    // by the last Redraw
    std::uint64_t _framesLaidOut = 0;
    std::uint64_t _framesDrawn = 0;
};

}  // namespace Ramfold::App
