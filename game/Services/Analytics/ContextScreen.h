#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

// UI contexts: a controller's own screen in impressions and the source of show requests.
enum class ContextScreen {
    Not_Set = 0,
    Lobby = 1,
    Pregame = 2,
    VS_Screen = 3,
    Game = 4,
    Settings = 5,
    End_Game = 6,
    Shop = 7,
    Not_Enough_Sheep = 8,
    Not_Enough_Coins = 9,
    Topbar = 10,
    Loading_Screen = 11,
    Level_Up_Popup = 12,
    Exit_Game = 13,
    Cheats = 14,
    No_Internet = 15,
    Tutorial = 16,
    BoosterInventory = 17,
};

// The member name exactly as written ("VS_Screen"); a value outside the
// enumeration throws std::out_of_range.
std::string_view ContextScreenName(ContextScreen screen);

}  // namespace QuorvexGames::Ramfold::Services::Analytics
