#pragma once

#include <cstdint>
#include <string>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// What the not-enough-sheep popup shows. Setters store only; the controller
// redraws once it has set what changed.
class NotEnoughSheepModel : public BaseUIModel {
public:
    static constexpr const char* _oneTimeOfferDescription = "Get your free sheep \non us!";
    static constexpr const char* _regularDescription = "You need more \nsheep to play";

    int CurrentSheepAmount = 0;
    int GameSheepAmount = 0;
    // The flock wallet's limit; -1 for none.
    int LimitSheepAmount = -1;
    int CoinsForSheep = 0;
    // False while no sheep configuration could be read (or its price is below 0): nothing is sold.
    bool IsPriceKnown = false;
    int SheepAmountForAds = 0;
    bool IsAdsButtonActive = false;
    bool IsOneTimeOfferActive = false;

    std::string Description() const { return IsOneTimeOfferActive ? _oneTimeOfferDescription : _regularDescription; }
    // The sheep a match still lacks; 0 or below when the flock has enough. In 64 bits, as the price.
    std::int64_t MissingSheep() const { return static_cast<std::int64_t>(GameSheepAmount) - CurrentSheepAmount; }
    // The missing sheep the flock can take: fewer than missing only when its limit is below a match's
    // cost, and never below 0. What the offers add and what the coins offer charges for.
    std::int64_t SheepOnOffer() const {
        std::int64_t offer = MissingSheep();
        if (LimitSheepAmount >= 0) {
            const std::int64_t room = static_cast<std::int64_t>(LimitSheepAmount) - CurrentSheepAmount;
            if (room < offer) offer = room;
        }
        return offer > 0 ? offer : 0;
    }
    std::int64_t Price() const { return static_cast<std::int64_t>(CoinsForSheep) * SheepOnOffer(); }
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
