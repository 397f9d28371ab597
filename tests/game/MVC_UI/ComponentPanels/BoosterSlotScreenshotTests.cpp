/*
 * Lays the in-match, pre-game and inventory panels on one canvas and writes them to PNG files,
 * first as filled and then with one booster used up. The test sets a state, lets the animations
 * run and calls Shots, which pictures the live scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/MVC_UI/ComponentPanels/BoosterSlotFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"

// Pictures of the slot panels for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='BoosterSlotScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-slots.
namespace {

using namespace RamfoldTests::BoosterSlots;

struct BoosterSlotScreenshots : ::testing::Test, BoosterSlotFixture {
    void Backdrop() {
        auto& backdrop = canvas->CreateChild("Backdrop");
        // Anchors at opposite corners with a zero size delta stretch the image over the whole
        // canvas, whatever its size.
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().SpriteKey = "match/background";
    }
    void Label(const std::string& text, float y) {
        auto& node = canvas->CreateChild("Label");
        node.SetSizeDelta({1000.0F, 80.0F});
        node.SetAnchoredPosition({0.0F, y});
        auto& t = node.AddComponent<Engine::UI::Text>();
        t.SetText(text);
        t.FontSize = 44.0F;
        t.Bold = true;
        t.Color = {0.36F, 0.25F, 0.22F, 1.0F};
    }
    void Shots(const std::string& name) {
        // Each name yields two files, for example slot_panels_1080.png and slot_panels_540.png.
        for (auto size : {Engine::Render::SizeI{1080, 1920}, Engine::Render::SizeI{540, 960}}) {
            RamfoldTests::ScreenShots shots{scenes, size, "/tmp/ramfold-slots"};
            // A failed assertion leaves only this helper; the calling test carries on.
            ASSERT_TRUE(shots.Ready());
            Seconds(0.2);
            EXPECT_TRUE(shots.Write(name + "_" + std::to_string(size.Width) + ".png"));
        }
    }
};

TEST_F(BoosterSlotScreenshots, DISABLED_PanelsInEveryState) {
    Backdrop();
    slotService->Put(0, 0, 3, 5);
    slotService->Put(1, 1, 1, 3);
    Label("In match", 700.0F);
    auto* game = MakePanel("BoosterSlotSelectionGame", {0.0F, 540.0F});
    Label("Pre-game", 280.0F);
    auto* pre = MakePanel("BoosterSlotSelectionPreGame", {0.0F, 120.0F});
    Label("Inventory", -140.0F);
    // The three panels share one slot service. These silent changes come after the first two
    // panels were made, so they set up the inventory panel alone: slot 0 empty, slot 1 at 2 of 2.
    slotService->selections[0]->Booster.reset();
    slotService->Put(1, 2, 2, 2);
    auto* inventory = MakePanel("BoosterSlotSelectionInventory", {0.0F, -300.0F});
    ASSERT_TRUE(game && pre && inventory);
    Seconds(1.0);
    Shots("slot_panels");

    // The in-match panel after its last Blade Runner was used, while the Trimmer Strike is dragged.
    UserMove();
    auto slots = SlotsOf(game);
    facadeDrag->StartDrag(ButtonCentre(slots[1]));
    boosters->ConsumeBooster();
    boosters->DeactivateBooster();
    Seconds(1.0);
    facadeDrag->StartDrag(ButtonCentre(slots[0]));
    // Shots adds 0.2 s before each picture, so they show the drag about 0.28 s and 0.48 s after
    // its start.
    Seconds(0.08);
    Shots("slot_panels_used_up");
}

}  // namespace
