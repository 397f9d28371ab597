#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Platform/EventTranslator.h"
#include "engine/Platform/PlatformEvents.h"
#include "engine/Platform/SafeArea.h"
#include "engine/Render/IRenderer.h"

struct SDL_Window;

namespace Engine::Platform {

struct WindowOptions {
    std::string Title = "Ramfold";
    std::optional<Render::SizeI> Size;  // window coordinates; empty: DefaultWindowSize of the desktop
    bool Hidden = false;                // tests under Xvfb
    std::optional<SafeAreaInsets> SimulatedSafeArea;
};

// The game's one window: portrait, resizable, high-DPI aware. Pump its events
// once a frame; while it is minimised, skip drawing and call WaitWhileMinimised.
class Window {
public:
    // Null (with an error line) when there is no display or SDL refuses.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    PlatformEvents PumpEvents();
    // Blocks until an event arrives or the timeout passes (no busy loop).
    void WaitForEvents(int timeoutMs);
    bool IsMinimised() const { return _translator.IsMinimised(); }

    Render::SizeI WindowSize() const;  // window coordinates
    Render::SizeI OutputSize() const;  // drawable pixels
    // Asks for a new size in window coordinates; the window manager may refuse or change it.
    void Resize(Render::SizeI size);
    // Where the UI may put what must not hide under a notch: the simulated
    // insets when given, else the whole output (a desktop window has no notch).
    Render::Rect SafeArea() const;
    void SetSimulatedSafeArea(std::optional<SafeAreaInsets> insets) { _safeInsets = insets; }

    SDL_Window* NativeHandle() const { return _window; }

private:
    Window() = default;
    void UpdateSizes();

    SDL_Window* _window = nullptr;
    EventTranslator _translator;
    std::optional<SafeAreaInsets> _safeInsets;
};

}  // namespace Engine::Platform
