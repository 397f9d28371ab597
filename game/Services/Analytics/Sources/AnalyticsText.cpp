/*
 * Turns balance change reasons into their member names and lowers the case of ASCII text, for use
 * as event values.
 */
#include "game/Services/Analytics/Sources/AnalyticsText.h"

namespace QuorvexGames::Ramfold::Services::Analytics::Text {

std::string NameOf(User::BalanceChangeReason reason) {
    using R = User::BalanceChangeReason;
    switch (reason) {
        case R::EnteredGame: return "EnteredGame";
        case R::WatchedAd: return "WatchedAd";
        case R::PaidWithCoins: return "PaidWithCoins";
        case R::ByTimer: return "ByTimer";
        case R::LimitExceeded: return "LimitExceeded";
        case R::PaidWithMoney: return "PaidWithMoney";
        case R::GameWon: return "GameWon";
        case R::LevelUp: return "LevelUp";
        case R::UseBooster: return "UseBooster";
        case R::Free: return "Free";
        case R::Other: return "Other";
    }
    // Reached by a value outside the listed members, so 42 gives "42". The switch has no default,
    // which lets compilers warn when a new reason is not listed.
    return std::to_string(static_cast<int>(reason));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        // Comparing ranges keeps the locale out, and bytes outside A to Z pass unchanged:
        // "WatchedAd" becomes "watchedad".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace QuorvexGames::Ramfold::Services::Analytics::Text
