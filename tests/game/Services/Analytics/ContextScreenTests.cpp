/*
 * Pins the texts that ContextScreenName returns to the numeric values of the enum, and checks that
 * values just outside it are refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/Services/Analytics/ContextScreen.h"

using QuorvexGames::Ramfold::Services::Analytics::ContextScreen;
using QuorvexGames::Ramfold::Services::Analytics::ContextScreenName;

TEST(ContextScreen, NamesAreTheMemberNamesInValueOrder) {
    const std::vector<std::string> expected = {
        "Not_Set", "Lobby", "Pregame", "VS_Screen", "Game", "Settings", "End_Game", "Shop", "Not_Enough_Sheep",
        "Not_Enough_Coins", "Topbar", "Loading_Screen", "Level_Up_Popup", "Exit_Game", "Cheats", "No_Internet",
        "Tutorial", "BoosterInventory"};
    // The position in the list is the enum value, so inserting a screen in the middle shifts all
    // later ones. Shop, for example, must stay at 7.
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(ContextScreenName(static_cast<ContextScreen>(i)), expected[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(static_cast<int>(ContextScreen::BoosterInventory), 17);
}

TEST(ContextScreen, ValueOutsideTheEnumerationThrows) {
    // 18 is one past BoosterInventory and -1 one below Not_Set.
    EXPECT_THROW(ContextScreenName(static_cast<ContextScreen>(18)), std::out_of_range);
    EXPECT_THROW(ContextScreenName(static_cast<ContextScreen>(-1)), std::out_of_range);
}
