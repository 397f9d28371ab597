/*
 * A facade turns each event method into a Call, a function run against one source, and passes it
 * to Send. Until the source list exists, calls wait in _early; after that each source has a slot
 * with its own state and queue, so a slow source holds up its own events and not those of the
 * others. InitializeAsync drives the start-up and fills the list, while the currency subscription
 * feeds balance changes into the same path through CurrencyChange. The state is shared without
 * locks, which is why everything stays on one thread.
 */
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Analytics/IAnalyticSource.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IAnalyticsConfig.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// Passes every event, unchanged, to the sources the analytics configuration lists, in list
// order, and turns the listener's balance changes into balance events. Events sent before a
// source has started wait for it (at most MAX_BUFFERED_EVENTS); a source that fails or does not
// start within SOURCE_START_TIMEOUT_MS is left out and start-up goes on. Main thread only.
class Analytics final : public IAnalytics {
public:
    using AnalyticsSourceEnum = Configs::Providers::LocalConfig::ScriptableData::AnalyticsSourceEnum;
    // Builds the source for one configured value; null when this build has none for it.
    using SourceFactory = std::function<std::shared_ptr<IAnalyticSource>(
        AnalyticsSourceEnum, const std::shared_ptr<User::IUserDataEventListener>&)>;

    // Five seconds. SdkEventSource::Init waits with no limit of its own, and after a failed SDK
    // check its condition stays false, so this limit is what ends that wait.
    static constexpr int SOURCE_START_TIMEOUT_MS = 5000;
    // Bounds memory while sources are starting, since each held call owns copies of its arguments.
    static constexpr std::size_t MAX_BUFFERED_EVENTS = 1000;

    // Both services are taken by value as shared pointers, so the caller may drop its own
    // references. Without a third argument the sources come from DefaultSourceFactory; another
    // factory replaces that choice entirely.
    Analytics(std::shared_ptr<Configs::IConfigService> configService,
              std::shared_ptr<User::IUserDataEventListener> userDataEventListener,
              SourceFactory sourceFactory = DefaultSourceFactory());
    ~Analytics() override;
    // A copy would share the slots and the _alive flag with the original, so two facades would
    // feed and end the same sources.
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Firebase: the source that writes through the engine's analytics SDK; nothing else yet.
    static SourceFactory DefaultSourceFactory();

    // Callers of the event methods need not await this first; it is the task to await when the
    // outcome of the start-up matters.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return true; }
    // The view points at a string literal, so it stays valid for the whole run.
    std::string_view ClassName() const override { return "Analytics"; }
    // True does not mean that each configured source works: one that was left out does not keep
    // start-up from ending.
    bool IsInited() const override { return _isInited; }

    // IAnalyticSource has no operation of this name, so there is no direct counterpart to forward
    // to.
    void SheepAmountChanged(int currentSheep, int maxSheep, User::BalanceChangeReason updateReason,
                            bool enrichWithDefault) override;
    std::optional<DefaultParams> GetDefaultParams() override;

    // Here and in the events below, text views have to live only until the method returns. What
    // reaches Send owns its arguments, so a queued event does not point at text that is gone.
    void TutorialStepStarted(std::string_view stepName, int stepId) override;
    void TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) override;
    void TutorialCompleted() override;

    void Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) override;
    void Click(std::string_view clickedObject, std::string_view context, bool enrichWithDefault) override;

    void StartLevel(std::string_view levelID) override;
    void FinishLevel(std::string_view levelID) override;
    // Not implemented: throw std::logic_error and reach no source.
    void ProgressLevel(std::string_view levelName, float progress) override;
    void SkipLevel(std::string_view levelID) override;

    // Copying BoughtItems copies shared pointers, not rewards: a purchase waiting in a queue keeps
    // its rewards alive, and the source reads their values on delivery.
    void RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price, bool isSuccessful,
                           std::string_view source, Configs::PriceType currency, std::string_view transactionId,
                           std::string_view reason, bool enrichWithDefault) override;
    void PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                         std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) override;
    void InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                const BoughtItems& boughtItem, std::string_view source, float price,
                                bool enrichWithDefaults) override;

    void SettingsToggled(std::string_view settingName, bool newValue, bool enrichWithDefaults) override;
    void SettingsPopUpShown(std::string_view source, bool enrichWithDefaults) override;

    // The balance map is held by value in a waiting call, so it shows the amounts at the time of
    // the event, not at the time of delivery.
    void PreGameScreenShown(int unlockedBoosterSlots, int unlockedBoosters, const BoostersBalance& boostersBalance,
                            bool enrichWithDefaults) override;
    void BoosterSelected(std::string_view selectedBooster, int slotId, const BoostersBalance& boostersBalance,
                         bool enrichWithDefaults) override;
    void BoosterRefilled(std::string_view refilledBooster, int boostersBought, std::int64_t coinsPaid,
                         bool enrichWithDefaults) override;
    void NotEnoughCoinsForBooster(std::string_view refilledBooster, int boostersBought, std::int64_t requiredCoins,
                                  bool enrichWithDefaults) override;
    // These two always ask the sources for the common parameters.
    void BoosterRemovedFromSlot(std::string_view removedBooster, int slotId, const BoostersBalance& boostersBalance,
                                bool enrichWithDefaults) override;
    void BoosterSlotLimitReached(std::string_view booster, int slotId, const BoostersBalance& boostersBalance,
                                 bool enrichWithDefaults) override;
    void BackButtonClicked() override;
    void ShuffleClicked() override;

    // Changes seen by the user data listener already lead to balance events; reporting the same
    // change here as well would count it twice.
    void BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                        User::BalanceChangeReason reason, std::string_view source, bool enrichWithDefault) override;

    void AdInitiated(std::string_view source, bool enrichWithDefault) override;
    void AdCompleted(std::string_view source, bool enrichWithDefault) override;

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
    using Call = std::function<void(IAnalyticSource&)>;
    // Starting means calls are queued in the slot, Started means they go straight to the source,
    // and LeftOut means the source gets no more events.
    enum class SourceState { Starting, Started, LeftOut };
    // Slots are held by shared pointer so that a start still in progress can keep its slot alive
    // independently of the list.
    struct SourceSlot {
        std::shared_ptr<IAnalyticSource> source;
        // A new slot begins by queueing, so events sent before its source is ready have a place to
        // wait.
        SourceState state = SourceState::Starting;
        // Calls are to be delivered in the order they were sent, hence a queue for each source.
        std::deque<Call> pending;
    };

    Engine::Tasks::Task<void> InitAnalyticSourcesAsync();
    // Takes the pointer by value on purpose: a coroutine copies it into its frame, whereas a
    // reference could dangle after the first suspension.
    Engine::Tasks::Task<void> StartSource(std::shared_ptr<SourceSlot> slot);
    void LeaveOut(SourceSlot& slot, const std::string& why);
    // Every event operation ends here; arguments are already owned by the call.
    void Send(Call call);
    // Serves both _early and a slot's pending queue, which is why the queue is passed in.
    void Buffer(std::deque<Call>& queue, Call call);
    // The data arrives by reference, so whatever a queued event needs later must be copied out of
    // it.
    void CurrencyChange(const User::CurrencyData& data);

    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
    SourceFactory _sourceFactory;
    std::shared_ptr<Configs::IAnalyticsConfig> _configData;
    // Empty optional means the list has not been built yet; an engaged but empty vector means
    // there are no sources. The two must stay distinct, because only the first calls for _early.
    std::optional<std::vector<std::shared_ptr<SourceSlot>>> _analyticSources;
    // Events sent before the source list exists.
    std::deque<Call> _early;
    bool _startupEnded = false;
    // One flag for the whole facade, not one for each queue.
    bool _overflowLogged = false;
    bool _isInited = false;
    // Declared after _userDataEventListener, so it is destroyed before the facade lets go of the
    // listener.
    Engine::Reactive::Event<const User::CurrencyData&>::Subscription _currencySubscription;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    // A start-up still waiting when the facade goes checks this before going on.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
