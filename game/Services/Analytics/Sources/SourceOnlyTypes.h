#pragma once

namespace QuorvexGames::Ramfold::Services::Analytics {

// The platform's network reachability, reported by its member name.
enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// What the player did on the not-enough-sheep popup.
enum class NotEnoughSheepActions : int {
    Close = 0,
    BuyWithCoins = 1,
    WatchAd = 2,
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
