#pragma once

#include "engine/Platform/FramePacer.h"
#include "engine/Platform/PlatformEvents.h"

namespace Engine::Platform {

class Window;

// The window side of one frame: Pump at its start, draw only when ShouldDraw,
// Wait at its end (saying whether the frame presented anything). Wait sleeps to the frame rate when vsync is missing or not
// kept, and while minimised blocks on the window's events instead of drawing.
class FrameDriver {
public:
    FrameDriver(Window& window, bool vsync, int framesPerSecond = 60);

    PlatformEvents Pump();
    bool ShouldDraw() const;
    void Wait(bool presented = true);
    const FramePacer& Pacer() const { return _pacer; }

private:
    Window& _window;
    FramePacer _pacer;
    int _framesPerSecond;
};

}  // namespace Engine::Platform
