#pragma once

#include <functional>

#include "engine/Loop/FrameLoop.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

// Gathers the frames in which the target was tapped in consecutive windows: a window closes
// after `duration` seconds or as soon as it holds `count` taps, whichever comes first, and the
// next one starts then. A closed window holding `count` taps calls onTriggered. Windows run on
// the loop's unscaled clock from the moment the detector is made, tapped or not.
class CheatsTapDetector {
public:
    CheatsTapDetector(Engine::Loop::FrameLoop& loop, int count, double durationSeconds, std::function<bool()> takeTap,
                      std::function<void()> onTriggered);
    ~CheatsTapDetector();
    CheatsTapDetector(const CheatsTapDetector&) = delete;
    CheatsTapDetector& operator=(const CheatsTapDetector&) = delete;

private:
    void OnFrame();
    void CloseWindow(double startOfNext);

    Engine::Loop::FrameLoop& _loop;
    int _count;
    double _duration;
    std::function<bool()> _takeTap;
    std::function<void()> _onTriggered;
    double _windowStart;
    int _taps = 0;
    Engine::Loop::TickId _tick = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel
