/*
 * Opens the SDL window and brings its events and sizes to the engine. PumpEvents drains SDL's
 * queue, turns each event into a RawEvent and feeds it to the translator, which keeps the scale
 * and the held pointers from one pump to the next. The translator therefore has to be told of size
 * changes: on opening, on Resize and when a size event comes by.
 */
#include "engine/Platform/Window.h"

#include <SDL.h>

#include "engine/Log/Log.h"

namespace Engine::Platform {
namespace {

// An event without a counterpart here stays Type::Other, which the translator ignores.
RawEvent Translate(const SDL_Event& e) {
    RawEvent raw;
    switch (e.type) {
        case SDL_QUIT: raw.What = RawEvent::Type::Quit; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            raw.What = e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Type::MouseDown : RawEvent::Type::MouseUp;
            raw.X = static_cast<float>(e.button.x);
            raw.Y = static_cast<float>(e.button.y);
            // Buttons other than the left become 2, which the translator does not report.
            raw.Button = e.button.button == SDL_BUTTON_LEFT ? 1 : 2;
            // SDL can make mouse events out of touches and touches out of the mouse. These ids
            // mark such copies, so that one press is not counted twice.
            raw.Synthetic = e.button.which == SDL_TOUCH_MOUSEID;
            break;
        case SDL_MOUSEMOTION:
            raw.What = RawEvent::Type::MouseMove;
            raw.X = static_cast<float>(e.motion.x);
            raw.Y = static_cast<float>(e.motion.y);
            raw.Synthetic = e.motion.which == SDL_TOUCH_MOUSEID;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            raw.What = e.type == SDL_FINGERDOWN ? RawEvent::Type::FingerDown
                       : e.type == SDL_FINGERUP ? RawEvent::Type::FingerUp
                                                : RawEvent::Type::FingerMove;
            raw.X = e.tfinger.x;
            raw.Y = e.tfinger.y;
            raw.FingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
            raw.Synthetic = e.tfinger.touchId == SDL_MOUSE_TOUCHID;
            break;
        case SDL_KEYDOWN:
            raw.What = RawEvent::Type::KeyDown;
            // Auto-repeat leaves the key as Other, so holding Escape gives one Back and not a
            // stream of them.
            if (e.key.repeat == 0) {
                if (e.key.keysym.sym == SDLK_ESCAPE) raw.KeyPressed = RawEvent::Key::Escape;
                if (e.key.keysym.sym == SDLK_AC_BACK) raw.KeyPressed = RawEvent::Key::AndroidBack;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for changes made by the program as well as by the user, so Resize
                // is reported too.
                case SDL_WINDOWEVENT_SIZE_CHANGED: raw.What = RawEvent::Type::Resized; break;
                case SDL_WINDOWEVENT_MINIMIZED: raw.What = RawEvent::Type::Minimised; break;
                case SDL_WINDOWEVENT_RESTORED: raw.What = RawEvent::Type::Restored; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: raw.What = RawEvent::Type::FocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: raw.What = RawEvent::Type::FocusLost; break;
                default: break;
            }
            break;
        default: break;
    }
    return raw;
}

}  // namespace

// Gives null, after logging the reason, when video or the window cannot start, so callers must
// check the result.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[Window] : SDL video did not start (no display?): ") + SDL_GetError());
        return nullptr;
    }
    // Stands only when no size was asked for and the display's bounds cannot be read.
    Render::SizeI size{540, 960};
    if (options.Size) {
        size = *options.Size;
    } else {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = DefaultWindowSize({usable.w, usable.h});
    }
    // High-DPI output may have more pixels than the window has coordinates, which is why the
    // translator is given both sizes.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* native = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.Width, size.Height, flags);
    if (native == nullptr) {
        Log::Error(std::string("[Window] : Cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    // From here on the destructor destroys the native window.
    window->_window = native;
    window->_safeInsets = options.SimulatedSafeArea;
    // Must come before the first pump, or mouse positions would go out unscaled.
    window->UpdateSizes();
    return window;
}

Window::~Window() {
    // SDL's video stays started until the process ends: quitting it unloads the X11
    // libraries, and what they still held then shows as leaks nobody can name.
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
}

Render::SizeI Window::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

// On a screen scaled by 2, a 540x960 window may give 1080x1920 here.
Render::SizeI Window::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    return {w, h};
}

// Worked out afresh on each call, so it follows a resize while the insets keep their pixel size.
Render::Rect Window::SafeArea() const { return ComputeSafeArea(OutputSize(), _safeInsets); }

void Window::Resize(Render::SizeI size) {
    SDL_SetWindowSize(_window, size.Width, size.Height);
    // Refreshed at once, without waiting for the size event; where the window system applies the
    // change later, that event brings the final size.
    UpdateSizes();
}

void Window::UpdateSizes() { _translator.SetSizes(WindowSize(), OutputSize()); }

PlatformEvents Window::PumpEvents() {
    PlatformEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // Done before Feed, so pointer events queued behind the resize are scaled by the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
        _translator.Feed(Translate(e), events);
    }
    return events;
}

// With a null event SDL leaves what arrived in the queue, so the next PumpEvents still gets it.
// FrameDriver waits here while minimised, for at most 1000 / 60 = 16 ms at 60 frames per second.
void Window::WaitForEvents(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

}  // namespace Engine::Platform
