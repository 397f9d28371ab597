/*
 * Events of the screen before a match: what was unlocked, which boosters went in or out of slots,
 * and how refills ended. Several carry the booster balance as a map from booster name to amount,
 * which keeps names unique and sorted.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class IPregameAnalytics {
public:
    using BoostersBalance = std::map<std::string, int>;

    virtual ~IPregameAnalytics() = default;
    virtual void PreGameScreenShown(int unlockedBoosterSlots, int unlockedBoosters,
                                    const BoostersBalance& boostersBalance, bool enrichWithDefaults) = 0;
    virtual void BoosterSelected(std::string_view selectedBooster, int slotId, const BoostersBalance& boostersBalance,
                                 bool enrichWithDefaults) = 0;
    // Refills are split in two: this one reports coins actually paid, while
    // NotEnoughCoinsForBooster reports the coins that were required. Both amounts are 64-bit,
    // unlike the booster counts.
    virtual void BoosterRefilled(std::string_view refilledBooster, int boostersBought, std::int64_t coinsPaid,
                                 bool enrichWithDefaults) = 0;
    virtual void NotEnoughCoinsForBooster(std::string_view refilledBooster, int boostersBought,
                                          std::int64_t requiredCoins, bool enrichWithDefaults) = 0;
    virtual void BoosterRemovedFromSlot(std::string_view removedBooster, int slotId,
                                        const BoostersBalance& boostersBalance, bool enrichWithDefaults) = 0;
    virtual void BoosterSlotLimitReached(std::string_view booster, int slotId, const BoostersBalance& boostersBalance,
                                         bool enrichWithDefaults) = 0;
    // Neither this nor ShuffleClicked has a flag, so the implementation decides about common
    // parameters.
    virtual void BackButtonClicked() = 0;
    virtual void ShuffleClicked() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
