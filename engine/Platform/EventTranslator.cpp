/*
 * Turns raw window events into pointer samples, back keys and window flags, added to the
 * PlatformEvents the caller passes in. Positions are scaled by the sizes last given to SetSizes,
 * so those must be current before pointer events are fed. The held mouse button and the set of
 * fingers persist between calls; they let an up or a cancel go out only for a down that was
 * reported.
 */
#include "engine/Platform/EventTranslator.h"

namespace Engine::Platform {

void EventTranslator::SetSizes(Render::SizeI window, Render::SizeI output) {
    _output = output;
    // A window 540 wide with 1080 output pixels gives a scale of 2, so a mouse at 100 is reported
    // at 200. An empty window keeps 1 and avoids a division by zero.
    _scaleX = window.Width > 0 ? static_cast<float>(output.Width) / static_cast<float>(window.Width) : 1.0F;
    _scaleY = window.Height > 0 ? static_cast<float>(output.Height) / static_cast<float>(window.Height) : 1.0F;
}

// Forgetting what was held makes the real up that may follow be ignored, and a second call in a
// row adds nothing. The mouse is cancelled at its last reported position; finger positions are not
// stored, so their cancels carry 0,0.
void EventTranslator::CancelHeld(PlatformEvents& out) {
    if (_mouseHeld) out.Pointers.push_back({PointerSample::Kind::Cancel, 0, _mouseX, _mouseY});
    _mouseHeld = false;
    for (const auto id : _fingers) out.Pointers.push_back({PointerSample::Kind::Cancel, PointerIdOfFinger(id), 0.0F, 0.0F});
    _fingers.clear();
}

void EventTranslator::Feed(const RawEvent& e, PlatformEvents& out) {
    using T = RawEvent::Type;
    using K = PointerSample::Kind;
    switch (e.What) {
        case T::Quit: out.QuitRequested = true; break;
        case T::MouseDown:
        case T::MouseUp:
        case T::MouseMove: {
            if (e.Synthetic) break;  // the touch itself is reported
            const float x = e.X * _scaleX;
            const float y = e.Y * _scaleY;
            if (e.What == T::MouseMove) {
                // Moves go out with or without a button held, and the position is kept for a later
                // cancel.
                _mouseX = x;
                _mouseY = y;
                out.Pointers.push_back({K::Move, 0, x, y});
            } else if (e.Button == 1) {
                const bool down = e.What == T::MouseDown;
                if (down == _mouseHeld) break;  // an up whose down we never saw, or a repeated down
                _mouseHeld = down;
                _mouseX = x;
                _mouseY = y;
                out.Pointers.push_back({down ? K::Down : K::Up, 0, x, y});
            }
            break;
        }
        case T::FingerDown:
        case T::FingerUp:
        case T::FingerMove: {
            if (e.Synthetic) break;
            // Fingers come as fractions of the window, so they scale by the output size itself:
            // 0.5 of 1080 is 540.
            const float x = e.X * static_cast<float>(_output.Width);
            const float y = e.Y * static_cast<float>(_output.Height);
            const auto id = PointerIdOfFinger(e.FingerId);
            const bool held = _fingers.count(e.FingerId) != 0;
            if (e.What == T::FingerDown) {
                if (held) break;
                _fingers.insert(e.FingerId);
                out.Pointers.push_back({K::Down, id, x, y});
            } else if (!held) {
                break;  // cancelled earlier, or never began here
            } else if (e.What == T::FingerUp) {
                _fingers.erase(e.FingerId);
                out.Pointers.push_back({K::Up, id, x, y});
            } else {
                out.Pointers.push_back({K::Move, id, x, y});
            }
            break;
        }
        case T::KeyDown:
            if (e.KeyPressed == RawEvent::Key::Escape || e.KeyPressed == RawEvent::Key::AndroidBack) {
                out.Keys.push_back(KeyCode::Back);
            }
            break;
        case T::Resized: out.Resized = true; break;
        case T::Minimised:
            // A repeated minimise raises the flag once, yet still cancels pointers.
            if (!_minimised) out.Minimised = true;
            _minimised = true;
            CancelHeld(out);
            break;
        case T::Restored:
            // SDL also sends a restore when a maximised window returns to normal size; without a
            // minimise before it, it is not reported.
            if (_minimised) out.Restored = true;
            _minimised = false;
            break;
        case T::FocusLost:
            out.FocusLost = true;
            CancelHeld(out);
            break;
        case T::FocusGained: out.FocusGained = true; break;
        case T::Other: break;
    }
}

}  // namespace Engine::Platform
