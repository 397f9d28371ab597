/*
 * Declares the event source that feeds the attribution SDK. It overrides the whole common
 * interface, but only a few events lead to LogAppsFlyerEvent: a started level, a completed ad, the
 * two kinds of purchase, a finished match and the completed tutorial. The values travel in a
 * sorted map with unique keys, so common values written later replace event values of the same
 * name. A second group of methods has the names and arguments of the Firebase source's own
 * operations and does nothing. The listener is the only state, and it is read at the moment an
 * event is sent.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Services/Analytics/IAnalyticSource.h"
#include "game/Services/Analytics/Sources/SourceOnlyTypes.h"
#include "game/Services/Configs/Interfaces/UnlockContentType.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// The attribution back end: purchases, matches played, the finished tutorial and watched ads,
// each a name and a map of texts. Everything else is accepted and ignored.
class AppsFlyerSource final : public IAnalyticSource {
public:
    using Values = std::map<std::string, std::string>;

    // The listener may be null: events are then sent with default user values in place of the
    // player's.
    explicit AppsFlyerSource(std::shared_ptr<User::IUserDataEventListener> userDataEventListener);

    // The SDK is started by the application, not here.
    Engine::Tasks::Task<void> Init() override;
    // A view of a string literal, valid for the whole run of the program.
    std::string_view Name() const override { return "AppsFlyerSource"; }

    // Step events are accepted and dropped; of the tutorial calls, only TutorialCompleted sends
    // anything.
    void TutorialStepStarted(std::string_view stepName, int stepId) override;
    void TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) override;
    void TutorialCompleted() override;
    // The enrich flag decides here whether the common values are added. In the other events that
    // this source sends, they are added regardless.
    void RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price, bool isSuccessful,
                           std::string_view source, Configs::PriceType currency, std::string_view transactionId,
                           std::string_view reason, bool enrichWithDefault) override;
    // Ignored, so an attempt that never leads to a purchase call leaves no trace here.
    void PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                         std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) override;
    // The currency comes before the bought items and the price comes after the source, unlike
    // RealMoneyPurchase. The enrich flag has no effect.
    void InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                const BoughtItems& boughtItem, std::string_view source, float price,
                                bool enrichWithDefaults) override;
    // Not sent to this back end: each throws std::logic_error.
    void StartLevel(std::string_view levelID) override;
    // Returns without sending, as do ProgressLevel and SkipLevel. StartLevel does send an event,
    // "level_started", without the level id.
    void FinishLevel(std::string_view levelID) override;
    void ProgressLevel(std::string_view levelName, float progress) override;
    void SkipLevel(std::string_view levelID) override;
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
    // Accepted and ignored. Balances reach this back end only as the coins and sheep totals among
    // the common values of other events.
    void BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                        User::BalanceChangeReason reason, std::string_view source, bool enrichWithDefault) override;
    void AdInitiated(std::string_view source, bool enrichWithDefault) override;
    // The source text is sent as given, with its case kept.
    void AdCompleted(std::string_view source, bool enrichWithDefault) override;
    // All arguments are dropped and only the fact that a match ended is sent, so adding a figure
    // here means reading it in the definition and giving the event a map.
    void GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart, int sheepLost,
                   int survivingSheep, int moves, int hittingMoves, std::string_view opponentId, int battleDuration,
                   int formations, int coinsGained, int starsAwarded, std::string_view matchId, bool didPlayerStart,
                   bool wasStartCalloutShown, int trimmerStrikeBoosterUsed, int trimmerStrikeBoosterAvailable,
                   int trimmerStrikeBoosterCap, int bladeRunnerBoosterUsed, int bladeRunnerBoosterAvailable,
                   int bladeRunnerBoosterCap, int mowMentumBoosterUsed, int mowMentumBoosterAvailable,
                   int mowMentumBoosterCap, bool enrichWithDefaults) override;
    void InternetPopupClosed(double durationInSeconds) override;
    // Also ignored: booster purchases reported through this call and the next do not count as
    // purchase events here.
    void BoosterRealMoneyPurchase(std::string_view rewardType, int rewardAmount, std::string_view source) override;
    void BoosterInGameCurrencyPurchase(std::string_view rewardType, int rewardAmount,
                                       std::string_view source) override;


    // Counterparts of the other source's own operations; nothing goes to this back end.
    void LobbyEntered(std::string_view, NetworkReachability, bool) {}
    // Like its neighbours, it leaves its parameters unnamed and reads none of them, so calling it
    // has no effect whatever the arguments.
    void ProgressViewed(int, int, bool) {}
    void SheepAmountChanged(int, User::BalanceChangeReason, int, bool) {}
    void PlayButtonClicked(int, bool, bool) {}
    // The list is taken by reference and not read, so an empty one is fine.
    void ContentUnlockPopupShown(const std::vector<Configs::UnlockContentType>&, int, bool) {}
    void NotEnoughSheepPopupShown(int, bool) {}
    void NotEnoughSheepPopupAction(int, NotEnoughSheepActions, bool, bool) {}
    void CoinBalanceClicked(bool) {}
    void AdWatchInitiated(std::string_view, bool) {}

    // The single exit to the SDK.
    void LogAppsFlyerEvent(std::string_view eventName, std::optional<Values> parameters, bool addDefaultParams);
    // Public and const: it changes only the map passed in, and that map may already hold values.
    // Five keys are set, and existing ones with those names are overwritten.
    void AddDefaultParams(Values& parameters) const;

    // A price as the attribution pipeline reads it: shortest round-trip decimal, '.' whatever the locale.
    static std::string PriceText(float price);

private:
    // Shared, so the listener cannot go away while this source may still read from it. It is
    // tested for null before each read.
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
