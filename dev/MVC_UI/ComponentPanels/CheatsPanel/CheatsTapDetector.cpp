/*
 * Counts tapped frames in back-to-back time windows and fires a callback when one fills up. The
 * loop calls OnFrame on each tick, which first closes expired windows and only then collects a
 * tap, so a tap belongs to the window current at that frame.
 */
#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsTapDetector.h"

#include <utility>

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

CheatsTapDetector::CheatsTapDetector(Engine::Loop::FrameLoop& loop, int count, double durationSeconds,
                                     std::function<bool()> takeTap, std::function<void()> onTriggered)
    : _loop(loop),
      _count(count),
      _duration(durationSeconds),
      _takeTap(std::move(takeTap)),
      _onTriggered(std::move(onTriggered)),
      _windowStart(loop.UnscaledTime()) {
    _tick = _loop.AddTick([this](float) { OnFrame(); });
}

// The tick callback holds this object, so it must be removed before the object goes.
CheatsTapDetector::~CheatsTapDetector() { _loop.RemoveTick(_tick); }

void CheatsTapDetector::OnFrame() {
    // With 2-second windows starting at 0, a frame at 5.0 closes those ending at 2 and 4, and a
    // tap seen then counts towards the window from 4 to 6.
    const double now = _loop.UnscaledTime();
    // A long frame may pass several empty windows; each ends on time, so the next starts on the grid.
    while (now - _windowStart >= _duration) CloseWindow(_windowStart + _duration);
    if (!_takeTap()) return;
    ++_taps;
    if (_taps >= _count) CloseWindow(now);
}

void CheatsTapDetector::CloseWindow(double startOfNext) {
    const bool triggered = _taps >= _count;
    // The state is reset before the callback runs, so the callback already finds a new, empty
    // window.
    _taps = 0;
    _windowStart = startOfNext;
    if (triggered && _onTriggered) _onTriggered();
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel
