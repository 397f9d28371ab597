#pragma once

#include <cstdint>
#include <set>

#include "engine/Platform/PlatformEvents.h"
#include "engine/Render/IRenderer.h"

namespace Engine::Platform {

// One window-system event in neutral form (the window fills it from SDL).
struct RawEvent {
    enum class Type {
        Quit, MouseDown, MouseUp, MouseMove, FingerDown, FingerUp, FingerMove, KeyDown,
        Resized, Minimised, Restored, FocusGained, FocusLost, Other
    };
    enum class Key { Escape, AndroidBack, Other };
    Type What = Type::Other;
    float X = 0.0F;  // mouse: window coordinates; finger: 0..1 of the window
    float Y = 0.0F;
    int Button = 1;  // 1 is the left button
    std::int64_t FingerId = 0;
    bool Synthetic = false;  // a mouse event made from a touch, or a touch made from the mouse
    Key KeyPressed = Key::Other;
};

// Turns raw events into PlatformEvents: output pixels, mouse as pointer 0 and
// each finger as its id + 1, synthetic duplicates dropped, and pointers still
// held cancelled when the window loses focus or is minimised.
class EventTranslator {
public:
    // Window size in its own coordinates and in output pixels (they differ on high-DPI screens).
    void SetSizes(Render::SizeI window, Render::SizeI output);
    void Feed(const RawEvent& event, PlatformEvents& out);
    bool IsMinimised() const { return _minimised; }
    static std::int64_t PointerIdOfFinger(std::int64_t fingerId) { return fingerId + 1; }

private:
    void CancelHeld(PlatformEvents& out);

    float _scaleX = 1.0F;
    float _scaleY = 1.0F;
    Render::SizeI _output;
    bool _mouseHeld = false;
    float _mouseX = 0.0F;
    float _mouseY = 0.0F;
    std::set<std::int64_t> _fingers;
    bool _minimised = false;
};

}  // namespace Engine::Platform
