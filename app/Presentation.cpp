#include "app/Presentation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "app/RunStats.h"
#include "engine/Device/SafeArea.h"
#include "engine/Log/Log.h"
#include "engine/Platform/SafeArea.h"

namespace Ramfold::App {
namespace {

// SDL falls back to drivers nobody sees (an offscreen one, the console) when the
// desktop has no display; a window there could never be closed. An explicit
// SDL_VIDEODRIVER is the way to ask for one of those on purpose.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

constexpr double FRAME_SECONDS = 1.0 / 60.0;
// A real-time frame after a stall (a dragged or minimised window) moves the game at most this far.
constexpr double LONGEST_FRAME_SECONDS = 0.25;
constexpr std::uint64_t STATS_FRAME = 1000;

void PrintResident(const char* when, std::uint64_t frame) {
    const auto kib = ResidentKilobytes();
    std::fprintf(stderr, "[stats] %s: frame %llu, VmRSS %ld KiB\n", when, static_cast<unsigned long long>(frame),
                 kib.value_or(-1L));
}

}  // namespace

std::unique_ptr<Presentation> Presentation::Open(const AppOptions& options, Engine::Loop::FrameLoop& loop,
                                                 std::string& error) {
    std::unique_ptr<Presentation> p(new Presentation(loop));
    p->_stats = StatsRequested();
    p->_drawEveryFrame = options.drawEveryFrame;
    if (options.headless) {
        p->_renderer = Engine::Render::SdlRenderer::CreateSoftware(options.size.value_or(HEADLESS_DEFAULT_SIZE));
        if (!p->_renderer) {
            error = "the software renderer could not be made";
            return nullptr;
        }
        p->_headlessInsets = options.safeArea;
    } else {
        if (!DisplayAvailable()) {
            error = "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); add --headless "
                    "to run without one";
            return nullptr;
        }
        Engine::Platform::WindowOptions window;
        window.Size = options.size;
        window.SimulatedSafeArea = options.safeArea;
        p->_window = Engine::Platform::Window::Open(window);
        if (!p->_window) {
            error = "cannot open a window (is there a display?); add --headless to run without one";
            return nullptr;
        }
        p->_renderer = Engine::Render::SdlRenderer::CreateForWindow(*p->_window);
        if (!p->_renderer) {
            error = "the window's renderer could not be made";
            return nullptr;
        }
        // A window's frame is only kept when something will ask for it.
        p->_renderer->KeepFramesForScreenshots(!options.screenshot.empty() || !options.script.empty());
        p->_driver = std::make_unique<Engine::Platform::FrameDriver>(*p->_window, p->_renderer->VsyncActive());
    }
    p->_tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
    p->_scenes = std::make_unique<Engine::Scene::SceneManager>(&loop);
    p->_scenes->SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>());
    p->_scenes->SetTextMeasurer(Engine::UI::MeasureTextWith(*p->_renderer));
    p->_input = std::make_unique<Engine::Input::InputSystem>(*p->_scenes);
    p->PublishScreen();
    p->_lastFrame = std::chrono::steady_clock::now();
    return p;
}

const std::shared_ptr<Engine::Audio::IAudioBackend>& Presentation::OpenAudio() {
    if (!_audio) {
        _audio = Engine::Audio::CreateAudioBackend(_window ? Engine::Audio::AudioBackendKind::Sdl
                                                           : Engine::Audio::AudioBackendKind::Silent);
    }
    return _audio;
}

Presentation::~Presentation() {
    // The script holds on to nodes; the scenes go before the renderer that measured them.
    _script.reset();
    _input.reset();
    _scenes.reset();
    _tweens.reset();
}

Engine::Render::Rect Presentation::SafeArea() const {
    if (_window) return _window->SafeArea();
    return Engine::Platform::ComputeSafeArea(_renderer->OutputSize(), _headlessInsets);
}

void Presentation::PublishScreen() {
    const auto out = _renderer->OutputSize();
    _scenes->SetScreenSize({static_cast<float>(out.Width), static_cast<float>(out.Height)});
    Engine::Device::SetScreen(out, SafeArea());
}

bool Presentation::QuitRequested() const { return _quit || _loop.QuitRequested(); }

void Presentation::StartScript(Engine::Scripting::Script script) {
    _script = std::make_unique<Engine::Scripting::ScriptRunner>(
        _loop, *_scenes, std::move(script), [this](const std::filesystem::path& file) { return SaveScreenshot(file); });
}

bool Presentation::SaveScreenshot(const std::filesystem::path& file) {
    // A headless run draws the frame a shot looks at only now.
    if (_drawer.Present(*_renderer)) ++_framesDrawn;
    if (_framesDrawn == 0) {
        Engine::Log::Error("ramfold: no frame was drawn, so there is nothing to write to " + file.string());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    return _renderer->SaveScreenshot(file);
}

void Presentation::Frame() {
    Engine::Platform::PlatformEvents events;
    if (_driver) events = _driver->Pump();
    if (events.QuitRequested) _quit = true;
    // A minimised window is what a phone calls a paused app: the game saves then.
    if (events.Minimised) _loop.RaisePause(true);
    if (events.Restored) _loop.RaisePause(false);
    if (events.FocusLost) _loop.RaiseFocus(false);
    if (events.FocusGained) _loop.RaiseFocus(true);
    if (events.Resized || events.Restored) _forcePresent = true;
    if (_script) _script->Update(events);
    _input->Process(events);

    PublishScreen();
    if (_loop.IsManualClock()) {
        _loop.StepAfterWorkers(FRAME_SECONDS);
    } else {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - _lastFrame).count();
        _lastFrame = now;
        _loop.Step(std::clamp(dt, 0.0, LONGEST_FRAME_SECONDS));
    }

    _presented = false;
    if (!_driver || _driver->ShouldDraw()) Redraw();
    if (_stats && _loop.FrameCount() == STATS_FRAME) {
        PrintResident("long run", _loop.FrameCount());
        PrintRenderCaches("long run", *_renderer);
        std::fprintf(stderr, "[stats] frames drawn: %llu of %llu laid out\n", static_cast<unsigned long long>(_framesDrawn),
                     static_cast<unsigned long long>(_framesLaidOut));
    }
    // A frame that presented nothing is still paced to the frame rate, for input and time.
    if (_driver) _driver->Wait(_presented);
}

void Presentation::Redraw() {
    // Laid out and recorded every frame as if drawn, so layout, the draw hooks and hit testing
    // run the same whether or not the frame is then rasterised.
    _drawer.Record(*_scenes, *_renderer);
    ++_framesLaidOut;
    const bool draw = _drawEveryFrame || (_window != nullptr && (_forcePresent || _drawer.Changed()));
    _presented = draw && _drawer.Present(*_renderer, true);
    if (_presented) {
        ++_framesDrawn;
        _forcePresent = false;
    }
    if (_stats && _framesLaidOut == 1) {
        const auto exec = MillisecondsSinceExec();
        std::fprintf(stderr, "[stats] first frame shown: %.1f ms after exec (10 ms steps), %.1f ms after load\n",
                     exec.value_or(-1.0), MillisecondsSinceLoad());
    }
}

void Presentation::ReportEnd() const {
    if (!_stats) return;
    PrintResident("end", _loop.FrameCount());
    PrintRenderCaches("end", *_renderer);
    std::fprintf(stderr, "[stats] frames drawn: %llu of %llu laid out\n", static_cast<unsigned long long>(_framesDrawn),
                 static_cast<unsigned long long>(_framesLaidOut));
}

}  // namespace Ramfold::App
