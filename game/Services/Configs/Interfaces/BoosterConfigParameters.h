#pragma once

namespace QuorvexGames::Ramfold::Services::Configs {

// Slot cap, coin offer size and offer price of one booster.
struct BoosterConfigParameters {
    int Cap = 0;
    int OfferAmount = 0;
    int OfferPrice = 0;

    bool operator==(const BoosterConfigParameters&) const = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
