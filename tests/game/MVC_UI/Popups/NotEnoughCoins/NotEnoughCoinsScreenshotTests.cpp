/*
 * Draws the not-enough-coins popup over a coloured backdrop and saves it as PNG files for a person
 * to judge. A one-pack shop is served through the fake configuration service, the test builds and
 * shows the controller, and the fixture then renders the same open popup at two sizes. The gtest
 * checks cover only whether the renderer is ready and the file was written, not how the picture
 * looks. The test name starts with DISABLED_, so an ordinary run skips it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsController.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/Services/ProgressionFakes.h"

// Pictures of the not-enough-coins popup for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='NotEnoughCoinsScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-popups.
namespace {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using Configs::Shop;

// A shop whose single section holds a single item: 1500 coins for 1.99 dollars. A dollar price and
// a coins-only reward are what the popup needs to find an offer.
class OnePack final : public Configs::IShopContent {
public:
    OnePack() {
        Shop::ShopItemValues values;
        values.Id = 7;
        values.ProductId = "coins_pack";
        values.PriceKind = Configs::PriceType::Dollar;
        values.Price = 1.99F;
        values.Rewards = {std::make_shared<Configs::RewardValue>(Configs::UnlockContentType::GiftCoins,
                                                                 Configs::RewardTypeId::Coins, 1500)};
        _sections.push_back(std::make_shared<Shop::ShopSection>(
            1, "coins", 1, std::vector<std::shared_ptr<const Configs::IShopItem>>{std::make_shared<Shop::ShopItem>(values)}));
    }
    const std::vector<std::shared_ptr<const Configs::IShopSection>>& ShopSections() const override { return _sections; }

private:
    std::vector<std::shared_ptr<const Configs::IShopSection>> _sections;
};

struct NotEnoughCoinsScreenshots : ::testing::Test, RamfoldTests::Popups::PopupFixture {
    NotEnoughCoinsScreenshots() {
        auto& backdrop = panel->CreateChild("Backdrop");
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().Color = {0.49F, 0.70F, 0.26F, 1.0F};
        auto& label = backdrop.CreateChild("Inventory");
        label.SetSizeDelta({900.0F, 200.0F});
        label.SetAnchoredPosition({0.0F, 780.0F});
        auto& text = label.AddComponent<Engine::UI::Text>();
        text.SetText("Booster inventory under the popup");
        text.FontSize = 60.0F;
        // The provider must be registered before the test body builds the controller, which is
        // given this configuration service.
        configs->Provide<Configs::IShopContent>([](int) { return std::make_shared<OnePack>(); });
    }
    ~NotEnoughCoinsScreenshots() {
        // The popup stays null until the test body creates it, so a failure before that point
        // leaves nothing to dispose.
        if (popup) popup->Dispose();
    }

    // Takes one picture per size and puts the width in the file name: not_enough_coins becomes
    // not_enough_coins_1080.png and not_enough_coins_540.png. A failed ASSERT returns from this
    // helper, so the remaining sizes are skipped as well.
    void Shots(const std::string& name) {
        for (const auto size : {Engine::Render::SizeI{1080, 1920}, Engine::Render::SizeI{540, 960}}) {
            // The new renderer takes over the scenes' text measuring before the old one goes.
            shots = std::make_unique<RamfoldTests::ScreenShots>(scenes, size, "/tmp/ramfold-popups");
            ASSERT_TRUE(shots->Ready());
            // The picture shows the popup after thirty frames, not in the state of its first one.
            for (int i = 0; i < 30; ++i) Frame();
            EXPECT_TRUE(shots->Write(name + "_" + std::to_string(size.Width) + ".png"));
        }
    }

    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::unique_ptr<QuorvexGames::Ramfold::MVC::Popups::NotEnoughCoinsController> popup;
    std::unique_ptr<RamfoldTests::ScreenShots> shots;
};

TEST_F(NotEnoughCoinsScreenshots, DISABLED_CoinOffer) {
    // The user data listener, purchase service, user service and reward service are null, because
    // this test shows the offer and never presses buy.
    popup = std::make_unique<QuorvexGames::Ramfold::MVC::Popups::NotEnoughCoinsController>(
        canvas->Ref(), uiLoader, assetLoader, analytics, nullptr, nullptr, configs, nullptr, nullptr);
    Initialize(*popup);
    popup->Show("BoosterInventory");
    Shots("not_enough_coins");
}

}  // namespace
