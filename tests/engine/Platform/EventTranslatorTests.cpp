/*
 * Feeds hand-built raw events to an EventTranslator and inspects the pointers, keys and window
 * flags that come out. Mouse, Finger and Of build the input, and the fixture's Feed gathers the
 * results of one batch into a new PlatformEvents. The translator itself lives for the whole test,
 * so held pointers and the minimised state carry over from one Feed to the next.
 */
#include <gtest/gtest.h>

#include "engine/Platform/EventTranslator.h"

using Engine::Platform::EventTranslator;
using Engine::Platform::KeyCode;
using Engine::Platform::PlatformEvents;
using Engine::Platform::PointerSample;
using Engine::Platform::RawEvent;
using T = RawEvent::Type;
using K = PointerSample::Kind;

namespace {

// A high-DPI window: 540 x 960 in window coordinates, 1080 x 1920 output pixels.
class EventTranslatorTest : public ::testing::Test {
protected:
    // Window to output is a factor of 2 on both axes, which the expected mouse positions rely on.
    void SetUp() override { translator.SetSizes({540, 960}, {1080, 1920}); }

    PlatformEvents Feed(std::initializer_list<RawEvent> events) {
        PlatformEvents out;
        for (const auto& e : events) translator.Feed(e, out);
        return out;
    }

    EventTranslator translator;
};

// Coordinates are in window units, and button 1 is the one that acts as a pointer.
RawEvent Mouse(T what, float x, float y, int button = 1) {
    RawEvent e;
    e.What = what;
    e.X = x;
    e.Y = y;
    e.Button = button;
    return e;
}

// Finger coordinates are fractions of the window, not pixels: x = 0.5 becomes 0.5 * 1080 = 540 and
// y = 0.25 becomes 0.25 * 1920 = 480.
RawEvent Finger(T what, std::int64_t id, float x, float y, bool synthetic = false) {
    RawEvent e;
    e.What = what;
    e.FingerId = id;
    e.X = x;
    e.Y = y;
    e.Synthetic = synthetic;
    return e;
}

RawEvent Of(T what) {
    RawEvent e;
    e.What = what;
    return e;
}

}  // namespace

TEST_F(EventTranslatorTest, MouseIsPointerZeroInOutputPixels) {
    const auto out = Feed({Mouse(T::MouseDown, 100, 200), Mouse(T::MouseMove, 110, 210), Mouse(T::MouseUp, 120, 220),
                           Mouse(T::MouseDown, 5, 5, 3)});  // a right click is not a pointer
    // Four events give three samples because button 3 yields none. Positions double on the way:
    // (100, 200) becomes (200, 400).
    ASSERT_EQ(out.Pointers.size(), 3U);
    EXPECT_EQ(out.Pointers[0].What, K::Down);
    EXPECT_EQ(out.Pointers[0].PointerId, 0);
    EXPECT_FLOAT_EQ(out.Pointers[0].X, 200.0F);
    EXPECT_FLOAT_EQ(out.Pointers[0].Y, 400.0F);
    EXPECT_EQ(out.Pointers[1].What, K::Move);
    EXPECT_EQ(out.Pointers[2].What, K::Up);
    EXPECT_FLOAT_EQ(out.Pointers[2].X, 240.0F);
}

// Six events go in and four samples come out: the synthetic mouse press and the synthetic finger
// are dropped. Pointer ids are the finger id plus one, so finger 7 reports as 8 on both its press
// and its release.
TEST_F(EventTranslatorTest, FingersKeepTheirOwnIdsAndSyntheticDuplicatesAreDropped) {
    RawEvent fromTouch = Mouse(T::MouseDown, 10, 10);
    fromTouch.Synthetic = true;
    const auto out = Feed({Finger(T::FingerDown, 0, 0.5F, 0.25F), fromTouch, Finger(T::FingerDown, 7, 0.1F, 0.1F),
                           Finger(T::FingerMove, 0, 0.6F, 0.25F), Finger(T::FingerUp, 7, 0.1F, 0.1F),
                           Finger(T::FingerDown, 3, 0.2F, 0.2F, true)});
    ASSERT_EQ(out.Pointers.size(), 4U);
    EXPECT_EQ(out.Pointers[0].PointerId, 1);  // finger 0 must not collide with the mouse
    EXPECT_FLOAT_EQ(out.Pointers[0].X, 540.0F);
    EXPECT_FLOAT_EQ(out.Pointers[0].Y, 480.0F);
    EXPECT_EQ(out.Pointers[1].PointerId, 8);
    EXPECT_EQ(out.Pointers[2].What, K::Move);
    EXPECT_EQ(out.Pointers[3].What, K::Up);
    EXPECT_EQ(out.Pointers[3].PointerId, 8);
}

// A cancelled pointer stops being held, which is why its later release is swallowed; otherwise the
// receiver would see the same gesture end twice. Minimising cancels in the same way, without
// needing a FocusLost first.
TEST_F(EventTranslatorTest, LosingFocusOrMinimisingCancelsHeldPointers) {
    Feed({Mouse(T::MouseDown, 10, 10), Finger(T::FingerDown, 2, 0.5F, 0.5F)});
    const auto lost = Feed({Of(T::FocusLost)});
    EXPECT_TRUE(lost.FocusLost);
    ASSERT_EQ(lost.Pointers.size(), 2U);
    EXPECT_EQ(lost.Pointers[0].What, K::Cancel);
    EXPECT_EQ(lost.Pointers[1].What, K::Cancel);
    // Their ends arrive later and are not reported again.
    EXPECT_TRUE(Feed({Mouse(T::MouseUp, 10, 10), Finger(T::FingerUp, 2, 0.5F, 0.5F)}).Pointers.empty());

    // A new press after the cancel is tracked afresh, giving the minimise exactly one pointer to
    // cancel.
    Feed({Finger(T::FingerDown, 4, 0.5F, 0.5F)});
    const auto minimised = Feed({Of(T::Minimised)});
    EXPECT_TRUE(minimised.Minimised);
    EXPECT_TRUE(translator.IsMinimised());
    ASSERT_EQ(minimised.Pointers.size(), 1U);
    EXPECT_EQ(minimised.Pointers[0].What, K::Cancel);
    // The first Restored clears the minimised state, so the second finds nothing to undo. The flag
    // still stays set for the batch.
    const auto restored = Feed({Of(T::Restored), Of(T::Restored)});
    EXPECT_TRUE(restored.Restored);
    EXPECT_FALSE(translator.IsMinimised());
    EXPECT_FALSE(Feed({Of(T::Restored)}).Restored);  // un-maximising is not a restore from minimised
}

TEST_F(EventTranslatorTest, BackKeysQuitAndWindowChanges) {
    RawEvent escape = Of(T::KeyDown);
    escape.KeyPressed = RawEvent::Key::Escape;
    RawEvent back = Of(T::KeyDown);
    back.KeyPressed = RawEvent::Key::AndroidBack;
    // The bare KeyDown between the two names no key and adds nothing, so Escape and the Android
    // back key account for both Back entries.
    const auto out = Feed({escape, Of(T::KeyDown), back, Of(T::Quit), Of(T::Resized), Of(T::FocusGained)});
    EXPECT_EQ(out.Keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back}));
    EXPECT_TRUE(out.QuitRequested);
    EXPECT_TRUE(out.Resized);
    EXPECT_TRUE(out.FocusGained);
}
