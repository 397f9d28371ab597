/*
 * A ContextScreen value is turned into its text by using its number as an index into a fixed
 * table, after a range check.
 */
#include "game/Services/Analytics/ContextScreen.h"

#include <array>
#include <stdexcept>
#include <string>

namespace QuorvexGames::Ramfold::Services::Analytics {

std::string_view ContextScreenName(ContextScreen screen) {
    // Order must match the enumeration: value 3 picks the fourth entry, "VS_Screen". A new member
    // needs its name here and a larger size.
    static constexpr std::array<std::string_view, 18> NAMES = {
        "Not_Set",          "Lobby",        "Pregame",         "VS_Screen", "Game",       "Settings",
        "End_Game",         "Shop",         "Not_Enough_Sheep", "Not_Enough_Coins", "Topbar", "Loading_Screen",
        "Level_Up_Popup",   "Exit_Game",    "Cheats",          "No_Internet", "Tutorial", "BoosterInventory",
    };
    const auto index = static_cast<int>(screen);
    // The index is signed so that a negative value is caught too.
    if (index < 0 || index >= static_cast<int>(NAMES.size())) {
        throw std::out_of_range("ContextScreen value " + std::to_string(index) + " is out of range");
    }
    return NAMES[static_cast<std::size_t>(index)];
}

}  // namespace QuorvexGames::Ramfold::Services::Analytics
