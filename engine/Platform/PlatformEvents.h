#pragma once

#include <cstdint>
#include <vector>

namespace Engine::Platform {

// Raw input from the window (or injected by tests and scripts), in output
// pixels with the origin top-left. Mouse is pointer 0; touches get their own ids.
struct PointerSample {
    enum class Kind { Down, Move, Up, Cancel };
    Kind What = Kind::Move;
    std::int64_t PointerId = 0;
    float X = 0.0F;
    float Y = 0.0F;
};

enum class KeyCode { Back };

// What the window saw since the last pump.
struct PlatformEvents {
    std::vector<PointerSample> Pointers;
    std::vector<KeyCode> Keys;
    bool QuitRequested = false;
    bool Resized = false;
    bool Minimised = false;  // rendering stops while minimised
    bool Restored = false;
    bool FocusLost = false;
    bool FocusGained = false;
};

}  // namespace Engine::Platform
