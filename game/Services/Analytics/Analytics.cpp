/*
 * Passes each analytics event on to the configured sources. An event method packs its arguments
 * into a call object and gives it to Send, which runs it on started sources, queues it for those
 * still starting and skips those left out. InitializeAsync reads the config, builds the sources,
 * starts them in turn and then begins to forward currency changes. Events sent before the source
 * list exists wait in a shared early queue that is copied to each source. The coroutines check a
 * shared alive flag after their waits, since the service may be destroyed meanwhile.
 */
#include "game/Services/Analytics/Analytics.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/Sources/AppsFlyerSource.h"
#include "game/Services/Analytics/Sources/FirebaseSource.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {
constexpr const char* TAG = "[Analytics] ";
}

// Only stores its collaborators; no source exists until InitializeAsync runs. An empty factory is
// allowed and yields no sources, and a null listener means no currency events are forwarded.
Analytics::Analytics(std::shared_ptr<Configs::IConfigService> configService,
                     std::shared_ptr<User::IUserDataEventListener> userDataEventListener, SourceFactory sourceFactory)
    : _configService(std::move(configService)),
      _userDataEventListener(std::move(userDataEventListener)),
      _sourceFactory(std::move(sourceFactory)) {}

// Suspended coroutines keep their own reference to the flag and test it before they touch members.
// It is cleared before the cancel, so a coroutine that the cancel resumes already sees that the
// service is gone.
Analytics::~Analytics() {
    *_alive = false;
    _cancellationTokenSource.Cancel();
}

// A value without a source here gives null, which the start-up code logs and skips.
Analytics::SourceFactory Analytics::DefaultSourceFactory() {
    return [](AnalyticsSourceEnum value,
              const std::shared_ptr<User::IUserDataEventListener>& listener) -> std::shared_ptr<IAnalyticSource> {
        if (value == AnalyticsSourceEnum::Firebase) return std::make_shared<FirebaseSource>(listener);
        if (value == AnalyticsSourceEnum::AppsFlyer) return std::make_shared<AppsFlyerSource>(listener);
        return nullptr;
    };
}

Engine::Tasks::Task<void> Analytics::InitializeAsync() {
    // Copied into the coroutine, so the flag can still be read after a wait during which the
    // service was destroyed; reading _alive itself would then touch freed memory.
    auto alive = _alive;
    auto request = _configService->GetConfig<Configs::IAnalyticsConfig>(0);
    auto config = co_await std::move(request);
    if (!*alive) co_return;
    _configData = std::move(config);

    auto sources = InitAnalyticSourcesAsync();
    co_await std::move(sources);
    if (!*alive) co_return;

    // Subscribed only after the sources have had their start, so currency changes during start-up
    // are not forwarded from here. Other events sent in that time are queued.
    if (_userDataEventListener) {
        _currencySubscription = _userDataEventListener->CurrencyChanged().Subscribe(
            [this](const User::CurrencyData& data) { CurrencyChange(data); });
    }
    // Reached even when there are no sources or when each one was left out, so it says that
    // start-up ended, not that events are delivered.
    _isInited = true;
}

Engine::Tasks::Task<void> Analytics::InitAnalyticSourcesAsync() {
    auto alive = _alive;
    // Without a config the source list stays as it was, which on a first start means unset. A
    // config with an empty list is different: the list is then set but empty, and no error is
    // logged below.
    if (_configData) {
        std::vector<AnalyticsSourceEnum> seen;
        std::vector<std::shared_ptr<SourceSlot>> list;
        for (const auto value : _configData->AnalyticServicesList()) {
            // A repeated value is taken once, at its first place: Firebase, AppsFlyer, Firebase
            // gives two slots, so no event is sent twice to one service.
            if (std::find(seen.begin(), seen.end(), value) != seen.end()) continue;
            seen.push_back(value);
            // Other values are passed over without a log line and do not reach the factory.
            if (value != AnalyticsSourceEnum::Firebase && value != AnalyticsSourceEnum::AppsFlyer) continue;
            auto source = _sourceFactory ? _sourceFactory(value, _userDataEventListener) : nullptr;
            if (!source) {
                DebugManager::WriteLog(std::string(TAG) + "no source for value " +
                                       std::to_string(static_cast<int>(value)) + " in this build");
                continue;
            }
            auto slot = std::make_shared<SourceSlot>();
            slot->source = std::move(source);
            slot->pending = _early;  // every source gets what was sent before it existed
            list.push_back(std::move(slot));
        }
        // Assigned only when complete, so Send does not see a half-built list. From here on events
        // go to the slots and no longer to _early.
        _analyticSources = std::move(list);
    }
    // Each slot already has its own copy of these events. If no list was built, they are discarded
    // here.
    _early.clear();
    if (!_analyticSources) {
        // Tells Send to drop events from now on; otherwise they would go on collecting in _early
        // for sources that will not come.
        _startupEnded = true;
        DebugManager::WriteError("Wrong init, Do not have analytic sources");
        co_return;
    }
    // One after the other, in list order; a copy, since the list may be replaced meanwhile.
    const auto slots = *_analyticSources;
    // A source that hangs holds up those behind it for at most the start timeout, so two hanging
    // sources cost twice that time. Events for the waiting ones collect in their slots. A start
    // that fails with a standard exception is handled in StartSource and does not stop the loop.
    for (const auto& slot : slots) {
        auto start = StartSource(slot);
        co_await std::move(start);
        if (!*alive) co_return;
    }
}

// Takes shared ownership of the slot, so it survives the waits even if the source list is
// replaced.
Engine::Tasks::Task<void> Analytics::StartSource(std::shared_ptr<SourceSlot> slot) {
    auto alive = _alive;
    std::string failure;
    std::size_t winner = 0;
    // Linked to the service's own token, so the timer ends either with the service or through the
    // cancel after the race.
    auto limit = Engine::Tasks::CancellationTokenSource::CreateLinked(_cancellationTokenSource.Token());
    try {
        auto init = slot->source->Init();
        auto timeout = Engine::Tasks::Delay(SOURCE_START_TIMEOUT_MS, limit.Token(), Engine::Loop::TimeBase::Unscaled);
        std::vector<Engine::Tasks::Task<void>> racers;
        // The order gives the result its meaning: index 0 is the source's start and index 1 the
        // timeout, which is tested below as winner == 1.
        racers.push_back(std::move(init));
        racers.push_back(std::move(timeout));
        auto first = Engine::Tasks::WhenAny(std::move(racers));
        winner = co_await std::move(first);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        failure = "its start was cancelled";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!*alive) co_return;
    // Stops the timer when the source won. Init received no token, so after a timeout this does
    // not stop it; a late finish does not bring the source back, because the slot is then marked
    // as left out.
    limit.Cancel();
    if (failure.empty() && winner == 1) {
        // Integer division shows whole seconds: 2500 ms would read as 2 s.
        failure = "it did not start within " + std::to_string(SOURCE_START_TIMEOUT_MS / 1000) + " s";
    }
    if (!failure.empty()) {
        LeaveOut(*slot, failure);
        co_return;
    }
    // In order; anything sent while this runs queues behind.
    while (!slot->pending.empty()) {
        // Taken off the queue before it runs. The call may send new events, and Buffer may then
        // drop the front of a full queue, which must not be the call in progress. If it throws,
        // only this event is lost and the rest still go out.
        auto call = std::move(slot->pending.front());
        slot->pending.pop_front();
        try {
            call(*slot->source);
        } catch (const std::exception& e) {
            DebugManager::WriteError(std::string(TAG) + std::string(slot->source->Name()) +
                                     " rejected a waiting event: " + e.what());
        }
    }
    // Set only once the queue is empty, which keeps the order. With A and B waiting, an event C
    // sent while A runs still finds the slot starting and queues behind B, giving A, B, C.
    slot->state = SourceState::Started;
}

// The count is taken before the queue is cleared, for the log line. It leaves out events that
// Buffer had already dropped. After this Send skips the slot, so its queue does not grow again.
void Analytics::LeaveOut(SourceSlot& slot, const std::string& why) {
    const auto dropped = slot.pending.size();
    slot.pending.clear();
    slot.state = SourceState::LeftOut;
    DebugManager::WriteError(std::string(TAG) + std::string(slot.source->Name()) + " is left out: " + why + "; " +
                             std::to_string(dropped) + " waiting events dropped");
}

// Limits each queue separately: when one already holds MAX_BUFFERED_EVENTS, its oldest event makes
// room for the new one and the size stays the same. The log flag is shared by all queues, so only
// the first overflow is reported, whichever queue it happens in.
void Analytics::Buffer(std::deque<Call>& queue, Call call) {
    if (queue.size() >= MAX_BUFFERED_EVENTS) {
        queue.pop_front();
        if (!_overflowLogged) {
            _overflowLogged = true;
            DebugManager::WriteError(std::string(TAG) + "more than " + std::to_string(MAX_BUFFERED_EVENTS) +
                                     " events wait for a source; the oldest are dropped");
        }
    }
    queue.push_back(std::move(call));
}

// Single way out for events. Until the list exists they go to _early, unless start-up has ended
// without sources; then they are dropped. Afterwards each slot's state decides.
void Analytics::Send(Call call) {
    if (!_analyticSources) {
        if (!_startupEnded) Buffer(_early, std::move(call));
        return;
    }
    // A copy: a handler may rebuild the list.
    const auto slots = *_analyticSources;
    for (const auto& slot : slots) {
        switch (slot->state) {
            case SourceState::Started: call(*slot->source); break;
            // The call is copied here, not moved, because later slots in the loop still need it.
            case SourceState::Starting: Buffer(slot->pending, call); break;
            case SourceState::LeftOut: break;
        }
    }
}

void Analytics::CurrencyChange(const User::CurrencyData& data) {
    // A change of zero is no event. Losses pass with their sign: an added amount of -50 with a new
    // amount of 150 is sent as it stands.
    if (data.AddedAmount == 0) return;
    BalanceChanged(data.RewardTypeId, data.AddedAmount, data.NewAmount, data.Reason, data.Source, true);
}

// Deliberately sends nothing to the sources, so calling it has no effect.
void Analytics::SheepAmountChanged(int, int, User::BalanceChangeReason, bool) {}

std::optional<IAnalytics::DefaultParams> Analytics::GetDefaultParams() { return std::nullopt; }

// As in the other event methods, text is copied into an owned string. The call may wait in a queue
// until a source has started, and by then the caller's string_view could point at freed memory.
void Analytics::TutorialStepStarted(std::string_view stepName, int stepId) {
    Send([name = std::string(stepName), stepId](IAnalyticSource& s) { s.TutorialStepStarted(name, stepId); });
}

void Analytics::TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) {
    Send([name = std::string(stepName), stepId, stepDurationSeconds](IAnalyticSource& s) {
        s.TutorialStepEnded(name, stepId, stepDurationSeconds);
    });
}

void Analytics::TutorialCompleted() {
    Send([](IAnalyticSource& s) { s.TutorialCompleted(); });
}

void Analytics::Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) {
    Send([shown = std::string(shownObject), ctx = std::string(context), enrichWithDefault](IAnalyticSource& s) {
        s.Impression(shown, ctx, enrichWithDefault);
    });
}

void Analytics::Click(std::string_view clickedObject, std::string_view context, bool enrichWithDefault) {
    Send([clicked = std::string(clickedObject), ctx = std::string(context), enrichWithDefault](IAnalyticSource& s) {
        s.Click(clicked, ctx, enrichWithDefault);
    });
}

void Analytics::StartLevel(std::string_view levelID) {
    Send([id = std::string(levelID)](IAnalyticSource& s) { s.StartLevel(id); });
}

void Analytics::FinishLevel(std::string_view levelID) {
    Send([id = std::string(levelID)](IAnalyticSource& s) { s.FinishLevel(id); });
}

// Throws at once and sends nothing, unlike the level start and finish events, so callers cannot
// use it as a harmless report.
void Analytics::ProgressLevel(std::string_view, float) {
    throw std::logic_error("Analytics::ProgressLevel is not implemented");
}

void Analytics::SkipLevel(std::string_view) { throw std::logic_error("Analytics::SkipLevel is not implemented"); }

void Analytics::RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price,
                                  bool isSuccessful, std::string_view source, Configs::PriceType currency,
                                  std::string_view transactionId, std::string_view reason, bool enrichWithDefault) {
    // The bought items are copied as well, since the reference may no longer be valid when a
    // queued call runs.
    Send([product = std::string(productId), items = boughtItem, price, isSuccessful, src = std::string(source),
          currency, transaction = std::string(transactionId), why = std::string(reason),
          enrichWithDefault](IAnalyticSource& s) {
        s.RealMoneyPurchase(product, items, price, isSuccessful, src, currency, transaction, why, enrichWithDefault);
    });
}

void Analytics::PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                                std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) {
    Send([product = std::string(productId), items = boughtItem, price, src = std::string(source), currency,
          enrichWithDefaults](IAnalyticSource& s) {
        s.PurchaseAttempt(product, items, price, src, currency, enrichWithDefaults);
    });
}

void Analytics::InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                       const BoughtItems& boughtItem, std::string_view source, float price,
                                       bool enrichWithDefaults) {
    Send([product = std::string(productId), currency, items = boughtItem, src = std::string(source), price,
          enrichWithDefaults](IAnalyticSource& s) {
        s.InGameCurrencyPurchase(product, currency, items, src, price, enrichWithDefaults);
    });
}

void Analytics::SettingsToggled(std::string_view settingName, bool newValue, bool enrichWithDefaults) {
    Send([name = std::string(settingName), newValue, enrichWithDefaults](IAnalyticSource& s) {
        s.SettingsToggled(name, newValue, enrichWithDefaults);
    });
}

void Analytics::SettingsPopUpShown(std::string_view source, bool enrichWithDefaults) {
    Send([src = std::string(source), enrichWithDefaults](IAnalyticSource& s) {
        s.SettingsPopUpShown(src, enrichWithDefaults);
    });
}

void Analytics::PreGameScreenShown(int unlockedBoosterSlots, int unlockedBoosters,
                                   const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    Send([unlockedBoosterSlots, unlockedBoosters, balance = boostersBalance, enrichWithDefaults](IAnalyticSource& s) {
        s.PreGameScreenShown(unlockedBoosterSlots, unlockedBoosters, balance, enrichWithDefaults);
    });
}

void Analytics::BoosterSelected(std::string_view selectedBooster, int slotId, const BoostersBalance& boostersBalance,
                                bool enrichWithDefaults) {
    Send([booster = std::string(selectedBooster), slotId, balance = boostersBalance,
          enrichWithDefaults](IAnalyticSource& s) { s.BoosterSelected(booster, slotId, balance, enrichWithDefaults); });
}

void Analytics::BoosterRefilled(std::string_view refilledBooster, int boostersBought, std::int64_t coinsPaid,
                                bool enrichWithDefaults) {
    Send([booster = std::string(refilledBooster), boostersBought, coinsPaid, enrichWithDefaults](IAnalyticSource& s) {
        s.BoosterRefilled(booster, boostersBought, coinsPaid, enrichWithDefaults);
    });
}

void Analytics::NotEnoughCoinsForBooster(std::string_view refilledBooster, int boostersBought,
                                         std::int64_t requiredCoins, bool enrichWithDefaults) {
    Send([booster = std::string(refilledBooster), boostersBought, requiredCoins,
          enrichWithDefaults](IAnalyticSource& s) {
        s.NotEnoughCoinsForBooster(booster, boostersBought, requiredCoins, enrichWithDefaults);
    });
}

void Analytics::BoosterRemovedFromSlot(std::string_view removedBooster, int slotId,
                                       const BoostersBalance& boostersBalance, bool) {
    // The caller's last argument is unnamed and unused: sources are given true whatever was
    // passed. The slot limit event below does the same, while BoosterSelected passes its flag on.
    Send([booster = std::string(removedBooster), slotId, balance = boostersBalance](IAnalyticSource& s) {
        s.BoosterRemovedFromSlot(booster, slotId, balance, true);
    });
}

void Analytics::BoosterSlotLimitReached(std::string_view booster, int slotId, const BoostersBalance& boostersBalance,
                                        bool) {
    Send([name = std::string(booster), slotId, balance = boostersBalance](IAnalyticSource& s) {
        s.BoosterSlotLimitReached(name, slotId, balance, true);
    });
}

void Analytics::BackButtonClicked() {
    Send([](IAnalyticSource& s) { s.BackButtonClicked(); });
}

void Analytics::ShuffleClicked() {
    Send([](IAnalyticSource& s) { s.ShuffleClicked(); });
}

void Analytics::BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                               User::BalanceChangeReason reason, std::string_view source, bool enrichWithDefault) {
    // Reached both by direct callers and through CurrencyChange. Nothing here removes duplicates,
    // so a change reported by both ways is sent twice.
    Send([balanceType, addedValue, newValue, reason, src = std::string(source), enrichWithDefault](IAnalyticSource& s) {
        s.BalanceChanged(balanceType, addedValue, newValue, reason, src, enrichWithDefault);
    });
}

void Analytics::AdInitiated(std::string_view source, bool enrichWithDefault) {
    Send([src = std::string(source), enrichWithDefault](IAnalyticSource& s) { s.AdInitiated(src, enrichWithDefault); });
}

void Analytics::AdCompleted(std::string_view source, bool enrichWithDefault) {
    Send([src = std::string(source), enrichWithDefault](IAnalyticSource& s) { s.AdCompleted(src, enrichWithDefault); });
}

void Analytics::GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart,
                          int sheepLost, int survivingSheep, int moves, int hittingMoves, std::string_view opponentId,
                          int battleDuration, int formations, int coinsGained, int starsAwarded,
                          std::string_view matchId, bool didPlayerStart, bool wasStartCalloutShown,
                          int trimmerStrikeBoosterUsed, int trimmerStrikeBoosterAvailable, int trimmerStrikeBoosterCap,
                          int bladeRunnerBoosterUsed, int bladeRunnerBoosterAvailable, int bladeRunnerBoosterCap,
                          int mowMentumBoosterUsed, int mowMentumBoosterAvailable, int mowMentumBoosterCap,
                          bool enrichWithDefaults) {
    // The default capture copies just the variables that the body uses. The body names opponent
    // and match, so the two string_view parameters are not captured; using opponentId or matchId
    // inside would store a view that may dangle in the queue. The many neighbouring ints convert
    // freely, so a swapped pair still compiles: keep the order, which for each booster is used,
    // available, cap.
    Send([=, opponent = std::string(opponentId), match = std::string(matchId)](IAnalyticSource& s) {
        s.GameEnded(isWin, freeTiles, requiredSheep, totalTiles, sheepBalanceStart, sheepLost, survivingSheep, moves,
                    hittingMoves, opponent, battleDuration, formations, coinsGained, starsAwarded, match,
                    didPlayerStart, wasStartCalloutShown, trimmerStrikeBoosterUsed, trimmerStrikeBoosterAvailable,
                    trimmerStrikeBoosterCap, bladeRunnerBoosterUsed, bladeRunnerBoosterAvailable,
                    bladeRunnerBoosterCap, mowMentumBoosterUsed, mowMentumBoosterAvailable, mowMentumBoosterCap,
                    enrichWithDefaults);
    });
}

void Analytics::InternetPopupClosed(double durationInSeconds) {
    Send([durationInSeconds](IAnalyticSource& s) { s.InternetPopupClosed(durationInSeconds); });
}

// This event and the next one have no enrichment flag, so that choice is not passed to the source.
void Analytics::BoosterRealMoneyPurchase(std::string_view rewardType, int rewardAmount, std::string_view source) {
    Send([type = std::string(rewardType), rewardAmount, src = std::string(source)](IAnalyticSource& s) {
        s.BoosterRealMoneyPurchase(type, rewardAmount, src);
    });
}

void Analytics::BoosterInGameCurrencyPurchase(std::string_view rewardType, int rewardAmount, std::string_view source) {
    Send([type = std::string(rewardType), rewardAmount, src = std::string(source)](IAnalyticSource& s) {
        s.BoosterInGameCurrencyPurchase(type, rewardAmount, src);
    });
}

}  // namespace QuorvexGames::Ramfold::Services::Analytics
