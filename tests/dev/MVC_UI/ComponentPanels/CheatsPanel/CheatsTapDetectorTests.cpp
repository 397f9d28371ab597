#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsTapDetector.h"
#include "engine/Loop/FrameLoop.h"

namespace {

using QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel::CheatsTapDetector;

constexpr double FRAME_MS = 100.0;  // 20 frames a window

// Taps at given frames (frame 1 is the first after the detector starts); the frames that opened.
std::vector<int> OpenedAt(const std::vector<int>& tapFrames, int frames) {
    Engine::Loop::FrameLoop loop(true);
    int frame = 0;
    std::vector<int> opened;
    CheatsTapDetector detector(
        loop, 3, 2.0,
        [&] {
            for (const int f : tapFrames)
                if (f == frame) return true;
            return false;
        },
        [&] { opened.push_back(frame); });
    for (frame = 1; frame <= frames; ++frame) loop.AdvanceTime(FRAME_MS, FRAME_MS);
    return opened;
}

TEST(CheatsTapDetector, ThreeTapsInsideOneWindowOpenAtTheThird) {
    struct Case {
        std::string name;
        std::vector<int> taps;
        std::vector<int> opened;
    };
    const std::vector<Case> cases = {
        {"three quick taps", {3, 4, 5}, {5}},
        {"three taps spread over the window", {1, 10, 19}, {19}},
        // The first window ends at 2 s (frame 20): its two taps are dropped.
        {"two taps, then the third in the next window", {17, 19, 21}, {}},
        {"two windows of two taps", {2, 5, 22, 25}, {}},
        // The window the third tap closed starts the next one at once.
        {"six taps open twice", {1, 2, 3, 4, 5, 6}, {3, 6}},
        {"a fourth tap starts a new count", {1, 2, 3, 4, 5}, {3}},
        {"no taps", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenedAt(c.taps, 60), c.opened);
    }
}

// Windows run from the start, tapped or not, and a long frame does not shift them.
TEST(CheatsTapDetector, WindowsKeepTheirGridThroughIdleTimeAndLongFrames) {
    Engine::Loop::FrameLoop loop(true);
    bool tap = false;
    int opened = 0;
    CheatsTapDetector detector(
        loop, 3, 2.0,
        [&] {
            const bool t = tap;
            tap = false;
            return t;
        },
        [&] { ++opened; });
    loop.Step(4.5);  // two and a quarter windows in one frame: the current one started at 4 s
    const auto tapAt = [&](double seconds) {
        loop.Step(seconds - loop.UnscaledTime());
        tap = true;
        loop.Step(0.0);
    };
    tapAt(5.0);
    tapAt(5.5);
    tapAt(6.1);  // past 6 s: the next window
    EXPECT_EQ(opened, 0);
    tapAt(6.5);
    tapAt(7.9);
    EXPECT_EQ(opened, 1);
}

}  // namespace
