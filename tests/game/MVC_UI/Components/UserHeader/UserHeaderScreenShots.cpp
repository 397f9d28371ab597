/*
 * Draws the header at two screen sizes and saves four pictures, two for each size. Every picture
 * gets its own fixture in its own block, so no balance, catalogue entry or running count carries
 * over to the next. The order inside a block matters: the drawing surface and screen size come
 * first, then the starting data, then the header, and last the time that passes before the picture
 * is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Device/SafeArea.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "tests/game/MVC_UI/Components/UserHeader/UserHeaderFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"

namespace {

using RamfoldTests::UserHeader::HeaderViewType;
using RamfoldTests::UserHeader::UserHeaderFixture;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;

// For a person to look at, not a check:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='UserHeaderScreenShots.*'
// writes the menu's header with the free-item badge and long balances mid count-up, and the
// shop's header, into $RAMFOLD_SHOTS_DIR (default /tmp/ramfold-shots).
TEST(UserHeaderScreenShots, DISABLED_MenuAndShop) {
    for (const Engine::Render::SizeI size : {Engine::Render::SizeI{540, 960}, Engine::Render::SizeI{1080, 1920}}) {
        const std::string suffix = std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
        {
            UserHeaderFixture f;
            RamfoldTests::ScreenShots shots(f.scenes, size, "/tmp/ramfold-shots");
            ASSERT_TRUE(shots.Ready());
            shots.Draw();
            Engine::Device::SetScreen(size);
            // A free item with no claim record is what lights the badge, and it has to be in the
            // catalogue before the header starts.
            Configs::Shop::ShopItemValues free;
            free.Id = 1;
            free.PriceKind = Configs::PriceType::Free;
            f.header.shop->sections.push_back(std::make_shared<Configs::Shop::ShopSection>(
                1, "free", 1, std::vector<std::shared_ptr<const Configs::IShopItem>>{std::make_shared<Configs::Shop::ShopItem>(free)}));
            // These balances are set before the header starts, so it shows them without counting.
            // The second pair, set after the start, is what sets the count going.
            f.Profile()->Coins()->SetAmount(12'345'678);
            f.Profile()->TotalStars()->SetAmount(1234);
            f.MenuHeader();
            f.Profile()->Coins()->SetAmount(12'999'999);
            f.Profile()->TotalStars()->SetAmount(1299);
            // The count lasts one second, so 300 ms leaves both numbers on the way.
            f.Advance(300);
            EXPECT_TRUE(shots.Write("header_menu_counting_" + suffix));
        }
        {
            UserHeaderFixture f;
            RamfoldTests::ScreenShots shots(f.scenes, size, "/tmp/ramfold-shots");
            ASSERT_TRUE(shots.Ready());
            shots.Draw();
            Engine::Device::SetScreen(size);
            f.BuildHeader(HeaderViewType::Shop);
            f.Advance(100);
            EXPECT_TRUE(shots.Write("header_shop_" + suffix));
        }
    }
}

}  // namespace
