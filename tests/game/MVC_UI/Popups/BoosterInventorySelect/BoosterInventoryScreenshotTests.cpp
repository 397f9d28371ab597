#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventoryFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"

// Pictures of the booster inventory popup for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='BoosterInventoryScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-popups.
namespace {

struct BoosterInventoryScreenshots : ::testing::Test, RamfoldTests::BoosterInventory::InventoryFixture {
    BoosterInventoryScreenshots() {
        auto& backdrop = panel->CreateChild("Backdrop");
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().Color = {0.49F, 0.70F, 0.26F, 1.0F};
        backdrop.SetAsFirstSibling();
    }

    void Shots(const std::string& name) {
        for (const auto size : {Engine::Render::SizeI{1080, 1920}, Engine::Render::SizeI{540, 960}}) {
            shots = std::make_unique<RamfoldTests::ScreenShots>(scenes, size, "/tmp/ramfold-popups");
            ASSERT_TRUE(shots->Ready());
            for (int i = 0; i < 40; ++i) Frame();
            EXPECT_TRUE(shots->Write(name + "_" + std::to_string(size.Width) + ".png"));
        }
    }

    std::unique_ptr<RamfoldTests::ScreenShots> shots;
};

// Entry 0 used up (buy state), entry 1 with one equipped and one left, entry 2 without a stack.
TEST_F(BoosterInventoryScreenshots, DISABLED_EquippedBuyAndLocked) {
    Boot(2, {{0, 3}}, 1250);
    boosters->AddBoosterToInventory(1, 2);
    Open();
    TapEntry(1);
    Shots("booster_inventory");
}

TEST_F(BoosterInventoryScreenshots, DISABLED_CoinsBoughtForARefill) {
    Boot(1, {{0, 3}}, 40);
    Open();
    TapBuy(0);
    coinsPopup->Hide();
    coinsPopup->PurchaseSuccessful.Raise(1500);
    Shots("booster_inventory_coins");
}

}  // namespace
