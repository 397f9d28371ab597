/*
 * Turns each game event into a named SDK event with typed parameters. Init must finish before
 * events can get through, because LogFireBaseEvent drops what arrives while the SDK is not ready.
 * An event method gathers its values into a Params list, with AddRewards and AddBalance there to
 * add item and booster entries, and the enrich flag decides whether the player's common parameters
 * go along. The user-data listener is the one piece of instance state declared here.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sdk/Analytics.h"
#include "game/Services/Analytics/IAnalyticSource.h"
#include "game/Services/Analytics/Sources/SourceOnlyTypes.h"
#include "game/Services/Configs/Interfaces/UnlockContentType.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// The analytics back end with the full event vocabulary: one event name and an ordered list of
// typed parameters per call, the player's common parameters in front when asked.
class FirebaseSource final : public IAnalyticSource {
public:
    using Params = std::vector<Engine::Sdk::AnalyticsParameter>;

    // How long the start waits for the SDK's hook; below the facade's own limit, so the source
    // decides and says once why its events are dropped.
    static constexpr int START_LIMIT_MS = 4000;
    // Typed as std::size_t so that it compares with string and view sizes without a signed
    // conversion.
    static constexpr std::size_t MAX_STEP_NAME = 40;

    // The listener is held by shared ownership, so it stays alive at least as long as this source
    // keeps its pointer.
    explicit FirebaseSource(std::shared_ptr<User::IUserDataEventListener> userDataEventListener);

    // Ends once the SDK's hook is ready, has failed, or START_LIMIT_MS has passed; in the last
    // two cases one error line says that the events are dropped.
    Engine::Tasks::Task<void> Init() override;
    // The view points at a string literal, which has static storage, so a caller may keep it even
    // after the source is gone.
    std::string_view Name() const override { return "FirebaseSource"; }

    // The tutorial calls carry no enrich flag, so a caller cannot choose whether the common
    // parameters are added. The view arguments here and below are borrowed from the caller; text
    // that must outlast the call has to be copied.
    void TutorialStepStarted(std::string_view stepName, int stepId) override;
    void TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) override;
    void TutorialCompleted() override;
    // Unlike PurchaseAttempt, this reports an outcome, so it also takes the success flag, the
    // transaction id and the reason. Source, transactionId and reason are all string views, and
    // the compiler will not notice if two of them change places.
    void RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price, bool isSuccessful,
                           std::string_view source, Configs::PriceType currency, std::string_view transactionId,
                           std::string_view reason, bool enrichWithDefault) override;
    void PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                         std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) override;
    // The argument order differs from the two purchase calls above: currency comes second and
    // price follows source. The price is a float, which holds whole numbers exactly only up to
    // 16,777,216; an amount of 16,777,217 would arrive as 16,777,216.
    void InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                const BoughtItems& boughtItem, std::string_view source, float price,
                                bool enrichWithDefaults) override;
    // Not sent to this back end: each throws std::logic_error.
    void StartLevel(std::string_view levelID) override;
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
    // Coins are 64-bit here and in NotEnoughCoinsForBooster, so large amounts keep their exact
    // value, unlike the float price of the purchase calls.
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
    // Takes both the change and the resulting balance, so the balance before it can be worked out:
    // an addedValue of 50 with a newValue of 120 means it was 70.
    void BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                        User::BalanceChangeReason reason, std::string_view source, bool enrichWithDefault) override;
    void AdInitiated(std::string_view source, bool enrichWithDefault) override;
    void AdCompleted(std::string_view source, bool enrichWithDefault) override;
    // Long runs of neighbouring int arguments, with bools that convert to and from int, mean that
    // a swapped pair still compiles. The booster figures come as three groups in the same order:
    // used, available, cap. Check call sites by position whenever this list changes, and keep it
    // equal to the interface's, or the override no longer compiles.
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


    // Reached by nothing in the game today; kept for the pipeline's event vocabulary.
    void LobbyEntered(std::string_view playerId, NetworkReachability reachability, bool enrichWithDefault);
    // Like LobbyEntered and the calls down to AdWatchInitiated, this is not an override, so it can
    // be called only through a FirebaseSource and not through an IAnalyticSource pointer.
    void ProgressViewed(int currentStarsInBar, int totalStarsRequiredToFinishBar, bool enrichWithDefault);
    void SheepAmountChanged(int maxSheep, User::BalanceChangeReason updateReason, int sheepPriceCoins,
                            bool enrichWithDefault);
    void PlayButtonClicked(int sheepCost, bool hasEnoughSheep, bool enrichWithDefault);
    void ContentUnlockPopupShown(const std::vector<Configs::UnlockContentType>& contentTypes, int starsSpent,
                                 bool enrichWithDefault);
    void NotEnoughSheepPopupShown(int sheepMissing, bool enrichWithDefault);
    void NotEnoughSheepPopupAction(int sheepMissing, NotEnoughSheepActions actionTaken, bool isSuccessful,
                                   bool enrichWithDefault);
    void CoinBalanceClicked(bool enrichWithDefault);
    void AdWatchInitiated(std::string_view source, bool enrichWithDefault);

    // The single exit to the SDK. Dropped while the SDK is not ready.
    void LogFireBaseEvent(std::string_view eventName, Params parameters, bool addDefaultParams);
    // Edits the caller's list in place and, being const, leaves the source's own members alone.
    // LogFireBaseEvent takes its list by value, so adding the common parameters there does not
    // disturb a list the event method still holds.
    void AddDefaultParams(Params& parameters) const;

private:
    // Static, as is AddBalance: neither can reach the listener, so what they add to params depends
    // on their arguments and not on the state of a source.
    static void AddRewards(Params& params, const BoughtItems& items);
    static void AddBalance(Params& params, const BoostersBalance& balance);

    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
