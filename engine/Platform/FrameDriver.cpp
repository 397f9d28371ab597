#include "engine/Platform/FrameDriver.h"

#include "engine/Platform/Window.h"

namespace Engine::Platform {

FrameDriver::FrameDriver(Window& window, bool vsync, int framesPerSecond)
    : _window(window), _pacer(framesPerSecond), _framesPerSecond(framesPerSecond > 0 ? framesPerSecond : 60) {
    _pacer.SetVsync(vsync);
}

PlatformEvents FrameDriver::Pump() { return _window.PumpEvents(); }

bool FrameDriver::ShouldDraw() const { return !_window.IsMinimised(); }

void FrameDriver::Wait(bool presented) {
    if (_window.IsMinimised()) {
        // Nothing is presented, so nothing paces us: sleep on the event queue.
        _window.WaitForEvents(1000 / _framesPerSecond);
        return;
    }
    _pacer.EndOfFrame(presented);
}

}  // namespace Engine::Platform
