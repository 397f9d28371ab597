/*
 * Gives the game's event calls a target behind the common IAnalyticSource interface. An event
 * arrives as plain arguments, its details are held in a Params list, and Log takes that list with
 * an event name and the choice of adding the player's common parameters. Two static helpers take
 * the same list by reference, one for bought items and one for booster balances. Level starts,
 * finishes, progress and skips end here in empty bodies. The one piece of state is the shared user
 * data listener given at construction.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sdk/Analytics.h"
#include "game/Services/Analytics/IAnalyticSource.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// Stand-in for the analytics sources until the vendor-shaped ones exist: writes every event
// through the engine's analytics SDK under its analytics event name, with the arguments as
// plainly named parameters and, when asked, the player's common parameters in front.
// Starts once the SDK's start-up hook reports ready.
class SdkEventSource final : public IAnalyticSource {
public:
    // Explicit, so a listener pointer does not turn into an event source by implicit conversion.
    // The shared_ptr keeps the listener alive at least as long as this source holds it.
    explicit SdkEventSource(std::shared_ptr<User::IUserDataEventListener> userDataEventListener);

    // Start-up is a task to be awaited, so a caller that needs the source ready must wait for it
    // to finish, not just call it.
    Engine::Tasks::Task<void> Init() override;
    // The view points at a string literal, which lives for the whole program, so callers may keep
    // it after this object is gone.
    std::string_view Name() const override { return "SdkEventSource"; }

    // The tutorial calls have no enrich flag, so a caller cannot choose whether the common
    // parameters go along.
    void TutorialStepStarted(std::string_view stepName, int stepId) override;
    void TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) override;
    void TutorialCompleted() override;
    void RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price, bool isSuccessful,
                           std::string_view source, Configs::PriceType currency, std::string_view transactionId,
                           std::string_view reason, bool enrichWithDefault) override;
    void PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                         std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) override;
    // The purchase calls do not share one argument order: here the currency comes second and the
    // price follows the source, while PurchaseAttempt takes the price third and the currency after
    // the source. Check each call against its own signature.
    void InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                const BoughtItems& boughtItem, std::string_view source, float price,
                                bool enrichWithDefaults) override;
    // Level events belong to the attribution source.
    void StartLevel(std::string_view) override {}
    // An empty body, not an exception, so code that passes a level event to several sources can
    // include this one.
    void FinishLevel(std::string_view) override {}
    void ProgressLevel(std::string_view, float) override {}
    void SkipLevel(std::string_view) override {}
    void UserLevelUp() override;
    void SettingsToggled(std::string_view settingName, bool newValue, bool enrichWithDefaults) override;
    void SettingsPopUpShown(std::string_view source, bool enrichWithDefaults) override;
    void PreGameScreenShown(int unlockedBoosterSlots, int unlockedBoosters, const BoostersBalance& boostersBalance,
                            bool enrichWithDefaults) override;
    void BoosterSelected(std::string_view selectedBooster, int slotId, const BoostersBalance& boostersBalance,
                         bool enrichWithDefaults) override;
    void BoosterRefilled(std::string_view refilledBooster, int boostersBought, std::int64_t coinsPaid,
                         bool enrichWithDefaults) override;
    void NotEnoughCoinsForBooster(std::string_view refilledBooster, int boostersBought, std::int64_t requiredCoins,
                                  bool enrichWithDefaults) override;
    void BoosterRemovedFromSlot(std::string_view removedBooster, int slotId, const BoostersBalance& boostersBalance,
                                bool enrichWithDefaults) override;
    void BoosterSlotLimitReached(std::string_view booster, int slotId, const BoostersBalance& boostersBalance,
                                 bool enrichWithDefaults) override;
    void BackButtonClicked() override;
    void ShuffleClicked() override;
    void Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) override;
    void Click(std::string_view clickedObject, std::string_view context, bool enrichWithDefault) override;
    void BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                        User::BalanceChangeReason reason, std::string_view source, bool enrichWithDefault) override;
    void AdInitiated(std::string_view source, bool enrichWithDefault) override;
    void AdCompleted(std::string_view source, bool enrichWithDefault) override;
    // Long runs of int arguments sit side by side, so the compiler accepts two swapped values
    // without a word. Each booster takes three in the order used, available, cap; keep that order
    // when adding another.
    void GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart, int sheepLost,
                   int survivingSheep, int moves, int hittingMoves, std::string_view opponentId, int battleDuration,
                   int formations, int coinsGained, int starsAwarded, std::string_view matchId, bool didPlayerStart,
                   bool wasStartCalloutShown, int trimmerStrikeBoosterUsed, int trimmerStrikeBoosterAvailable,
                   int trimmerStrikeBoosterCap, int bladeRunnerBoosterUsed, int bladeRunnerBoosterAvailable,
                   int bladeRunnerBoosterCap, int mowMentumBoosterUsed, int mowMentumBoosterAvailable,
                   int mowMentumBoosterCap, bool enrichWithDefaults) override;
    void InternetPopupClosed(double durationInSeconds) override;
    void BoosterRealMoneyPurchase(std::string_view rewardType, int rewardAmount, std::string_view source) override;
    void BoosterInGameCurrencyPurchase(std::string_view rewardType, int rewardAmount,
                                       std::string_view source) override;

private:
    using Params = std::vector<Engine::Sdk::AnalyticsParameter>;
    // Takes the list by value, so an override can build it locally and move it in, and common
    // parameters can be added without touching the caller's copy.
    void Log(std::string_view eventName, Params params, bool addDefaultParams);
    // Static, like AddBalance: it depends on its two arguments and not on the listener.
    static void AddRewards(Params& params, const BoughtItems& items);
    static void AddBalance(Params& params, const BoostersBalance& balance);

    // Shared ownership, because the listener is handed in from outside and may be used by other
    // sources too.
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
