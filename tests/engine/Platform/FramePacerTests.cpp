#include <gtest/gtest.h>

#include <chrono>

#include "engine/Platform/FramePacer.h"

using Engine::Platform::FramePacer;
using namespace std::chrono_literals;

namespace {

// A clock only the test moves; sleeping moves it too.
struct ManualTime {
    FramePacer::Clock::time_point Now{};
    FramePacer::Clock::duration Slept{};
    int Sleeps = 0;

    FramePacer Pacer(int fps = 60) {
        return FramePacer(fps, [this] { return Now; }, [this](FramePacer::Clock::duration d) {
            Now += d;
            Slept += d;
            ++Sleeps;
        });
    }
};

}  // namespace

TEST(FramePacer, WithoutVsyncSleepsTheRestOfEachFrame) {
    ManualTime time;
    auto pacer = time.Pacer(50);  // 20 ms frames
    pacer.EndOfFrame();
    time.Now += 5ms;
    EXPECT_EQ(pacer.EndOfFrame(), 15ms);
    time.Now += 12ms;
    EXPECT_EQ(pacer.EndOfFrame(), 8ms);
    // A slow frame is not followed by a burst of short ones.
    time.Now += 50ms;
    EXPECT_EQ(pacer.EndOfFrame(), 0ms);
    time.Now += 4ms;
    EXPECT_EQ(pacer.EndOfFrame(), 16ms);
}

TEST(FramePacer, TrustsVsyncUntilPresentsComeTooFast) {
    ManualTime time;
    auto pacer = time.Pacer(60);
    pacer.SetVsync(true);
    pacer.EndOfFrame();
    for (int i = 0; i < 10; ++i) {
        time.Now += 16667us;  // the display holds the present
        pacer.EndOfFrame();
    }
    EXPECT_EQ(time.Sleeps, 0);
    EXPECT_TRUE(pacer.VsyncTrusted());
    // A driver that claims vsync but returns at once (virtual displays) falls back to sleeping.
    for (int i = 0; i < 40; ++i) {
        time.Now += 1ms;
        pacer.EndOfFrame();
    }
    EXPECT_FALSE(pacer.VsyncTrusted());
    EXPECT_GT(time.Sleeps, 0);
    const auto before = time.Slept;
    time.Now += 1ms;
    EXPECT_GT(pacer.EndOfFrame(), 10ms);
    EXPECT_GT(time.Slept, before);
}

// A frame that presents nothing is not held by the display, so the pacer sleeps it out even under
// a trusted vsync, and such frames never count as presents that came too fast.
TEST(FramePacer, AFrameWithoutAPresentSleepsToTheRateEvenUnderVsync) {
    ManualTime time;
    auto pacer = time.Pacer(60);
    pacer.SetVsync(true);
    pacer.EndOfFrame();
    for (int i = 0; i < 100; ++i) {
        time.Now += 1ms;
        EXPECT_GT(pacer.EndOfFrame(false), 14ms) << "frame " << i;
    }
    EXPECT_TRUE(pacer.VsyncTrusted());
    // A present after idle frames waits on the display again.
    time.Now += 16667us;
    EXPECT_EQ(pacer.EndOfFrame(true), 0ms);
}
