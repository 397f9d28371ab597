/*
 * Reports game events through the engine's analytics SDK as a name with an ordered list of typed
 * parameters. Init waits for the SDK to settle and logs an error if it does not become ready. Each
 * event method builds its list and ends in LogFireBaseEvent, which drops the event while the SDK
 * is not ready, puts the player's common parameters in front if asked, and makes the SDK call. The
 * exceptions are the four level methods, which throw. Text is lowered in some events and kept as
 * given in others, so a change of case changes what is received.
 */
#include "game/Services/Analytics/Sources/FirebaseSource.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/Analytics/Sources/AnalyticsText.h"
#include "game/Services/Analytics/Sources/FirebaseEventNames.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

using Names = FirebaseEventNames;
using Text::Lower;
using Text::NameOf;
using Text::Truth;

// Cuts the name to MAX_STEP_NAME bytes, counted as bytes and not as characters. A shorter name, or
// an empty one, passes whole.
std::string StepName(std::string_view name) {
    return std::string(name.substr(0, std::min(name.size(), FirebaseSource::MAX_STEP_NAME)));
}

// Like ActionName below, it spells out the members by hand and gives the number for a value
// outside the list. Without a default, compilers can point out a member that was added later.
std::string Reachability(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return std::to_string(static_cast<int>(value));
}

// The returned texts end up in "action_taken" with this exact case, so renaming a member need not
// change them, but editing a text does.
std::string ActionName(NotEnoughSheepActions value) {
    switch (value) {
        case NotEnoughSheepActions::Close: return "Close";
        case NotEnoughSheepActions::BuyWithCoins: return "BuyWithCoins";
        case NotEnoughSheepActions::WatchAd: return "WatchAd";
    }
    return std::to_string(static_cast<int>(value));
}

// Seconds from the current frame loop, or 0 when there is none. The time limit in Init therefore
// only runs down while a frame loop is current.
double UnscaledNow() {
    const auto* loop = Engine::Loop::FrameLoop::Current();
    return loop ? loop->UnscaledTime() : 0.0;
}

}  // namespace

FirebaseSource::FirebaseSource(std::shared_ptr<User::IUserDataEventListener> userDataEventListener)
    : _userDataEventListener(std::move(userDataEventListener)) {}

// Finishes normally whether or not the SDK started, so awaiting it does not prove that events will
// go out; that is decided again for each event.
Engine::Tasks::Task<void> FirebaseSource::Init() {
    // The limit is in milliseconds and the clock in seconds. Dividing by 1000.0 keeps the
    // fraction: a limit of 2500 would add 2.5 seconds.
    const double deadline = UnscaledNow() + START_LIMIT_MS / 1000.0;
    // Three things end the wait: the SDK is ready, it has failed, or the deadline has come.
    // Without the last, an SDK that never answers would hold Init forever. The deadline is
    // captured by value, so the condition carries its own copy.
    auto settled = Engine::Tasks::WaitUntil([deadline] {
        return FirebaseSDK::IsInited() || FirebaseSDK::HasFailed() || UnscaledNow() >= deadline;
    });
    co_await std::move(settled);
    // The wait does not say why it ended, so the state is read again. An SDK that became ready
    // just as the time ran out still counts as started.
    if (FirebaseSDK::IsInited()) co_return;
    // The message separates a reported failure from a time-out, since only the latter can still
    // turn into a working SDK later.
    DebugManager::WriteError(std::string("[Analytics] FirebaseSource: the analytics SDK ") +
                             (FirebaseSDK::HasFailed() ? "failed to start"
                                                       : "did not start within " +
                                                             std::to_string(START_LIMIT_MS / 1000) + " s") +
                             "; its events are dropped");
}

// Builds a new list with the five common parameters first and the event's own after them, in their
// old order. Nothing looks for repeated names: an event parameter with one of these names would
// appear beside the common one, where the attribution source would overwrite it.
void FirebaseSource::AddDefaultParams(Params& parameters) const {
    // Without a listener, default user values are used and the five parameters are still added.
    const auto user = _userDataEventListener ? _userDataEventListener->UserData() : User::CachedUserData{};
    Params all{{"quorvex_user_id", user.UserId},
               {"kinoa_user_id", user.UserId},
               {"coins_balance", user.Coins},
               {"sheep_balance", std::int64_t{user.Energy}},
               {"player_level", std::int64_t{user.Level}}};
    // Makes room for both parts at once, so an event with 3 parameters gets space for 8 and the
    // loop below does not reallocate.
    all.reserve(all.size() + parameters.size());
    for (auto& p : parameters) all.push_back(std::move(p));
    // The old list holds only moved-from entries by now, so it must be replaced and not read
    // again.
    parameters = std::move(all);
}

void FirebaseSource::LogFireBaseEvent(std::string_view eventName, Params parameters, bool addDefaultParams) {
    // Said once by Init; a late-ready SDK gets the events from then on.
    if (!FirebaseSDK::IsInited()) return;
    // Comes after the readiness check, so the user data is not read for an event that will be
    // dropped.
    if (addDefaultParams) AddDefaultParams(parameters);
    Engine::Sdk::Analytics::LogEvent(eventName, std::move(parameters));
}

// Uses the reward type's name as the parameter name and the amount as its value. Two items of the
// same type give two parameters with the same name; amounts are not added up.
void FirebaseSource::AddRewards(Params& params, const BoughtItems& items) {
    for (const auto& item : items) {
        // Empty entries in the list are skipped, as reading the type through a null pointer would
        // be undefined behaviour.
        if (item) params.emplace_back(NameOf(item->RewardType()), item->RewardAmount());
    }
}

// Booster names from the balance become parameter names unchanged, in the order in which the
// balance is walked. An empty balance adds nothing.
void FirebaseSource::AddBalance(Params& params, const BoostersBalance& balance) {
    for (const auto& [name, amount] : balance) params.emplace_back(name, amount);
}

// Has no enrich flag, so the common parameters are always asked for. The step name is shortened by
// StepName, and the id goes whole, so it still tells apart two long names that are cut to the same
// text.
void FirebaseSource::TutorialStepStarted(std::string_view stepName, int stepId) {
    LogFireBaseEvent(Names::TutorialStepStarted, {{"step_name", StepName(stepName)}, {"step_id", stepId}}, true);
}

// Uses the same "step_name" and "step_id" as the start event, with the same shortening, so that
// the two can be matched. Keep both in step.
void FirebaseSource::TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) {
    LogFireBaseEvent(Names::TutorialStepFinished,
                     {{"step_name", StepName(stepName)},
                      {"step_id", stepId},
                      {"duration_seconds", static_cast<double>(stepDurationSeconds)}},
                     true);
}

void FirebaseSource::TutorialCompleted() { LogFireBaseEvent(Names::TutorialCompleted, {}, true); }

// Both texts are lowered, so "Shop" and "shop" count as one object. The context is sent under the
// name "source", as in Click.
void FirebaseSource::Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) {
    LogFireBaseEvent(Names::Impression, {{"shown_object", Lower(shownObject)}, {"source", Lower(context)}},
                     enrichWithDefault);
}

void FirebaseSource::Click(std::string_view clickedObject, std::string_view context, bool enrichWithDefault) {
    LogFireBaseEvent(Names::Click, {{"clicked_object", Lower(clickedObject)}, {"source", Lower(context)}},
                     enrichWithDefault);
}

// Throws whether or not the SDK is ready, because the check in LogFireBaseEvent is never reached.
// Callers that pass events to several sources must keep the level calls away from this one.
void FirebaseSource::StartLevel(std::string_view) {
    throw std::logic_error("FirebaseSource::StartLevel is not implemented");
}
void FirebaseSource::FinishLevel(std::string_view) {
    throw std::logic_error("FirebaseSource::FinishLevel is not implemented");
}
void FirebaseSource::ProgressLevel(std::string_view, float) {
    throw std::logic_error("FirebaseSource::ProgressLevel is not implemented");
}
void FirebaseSource::SkipLevel(std::string_view) {
    throw std::logic_error("FirebaseSource::SkipLevel is not implemented");
}

// The bought items come first and the fixed parameters after them. Currency and source are lowered
// for grouping, while the product and transaction ids keep their case, since an id with changed
// case may no longer match.
void FirebaseSource::RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price,
                                       bool isSuccessful, std::string_view source, Configs::PriceType currency,
                                       std::string_view transactionId, std::string_view reason,
                                       bool enrichWithDefault) {
    Params p;
    AddRewards(p, boughtItem);
    p.emplace_back("product_id", std::string(productId));
    p.emplace_back("currency", Lower(NameOf(currency)));
    // Sent as a number, so the float's rounding shows: 1.99f widens to about 1.9900000095. The
    // attribution source sends the text "1.99" instead.
    p.emplace_back("price", static_cast<double>(price));
    // Lowered to "true" or "false", unlike the other yes-or-no parameters in these events, which
    // read "True" or "False".
    p.emplace_back("is_successful", Lower(Truth(isSuccessful)));
    p.emplace_back("source", Lower(source));
    p.emplace_back("transaction_id", std::string(transactionId));
    // Added for successful purchases too, with whatever text the caller gave, so its presence
    // alone does not mean failure.
    p.emplace_back("failure_reason", std::string(reason));
    LogFireBaseEvent(Names::RealMoneyPurchase, std::move(p), enrichWithDefault);
}

// Carries no outcome, transaction id or reason, as it describes the attempt only; the result comes
// through RealMoneyPurchase.
void FirebaseSource::PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                                     std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) {
    Params p;
    AddRewards(p, boughtItem);
    p.emplace_back("product_id", std::string(productId));
    p.emplace_back("price", static_cast<double>(price));
    p.emplace_back("currency", Lower(NameOf(currency)));
    p.emplace_back("source", Lower(source));
    LogFireBaseEvent(Names::PurchaseAttempt, std::move(p), enrichWithDefaults);
}

// The currency argument is left unnamed and does not reach the event.
void FirebaseSource::InGameCurrencyPurchase(std::string_view productId, Configs::PriceType,
                                            const BoughtItems& boughtItem, std::string_view source, float price,
                                            bool enrichWithDefaults) {
    Params p;
    AddRewards(p, boughtItem);
    p.emplace_back("product_id", std::string(productId));
    p.emplace_back("price", static_cast<double>(price));
    p.emplace_back("source", Lower(source));
    LogFireBaseEvent(Names::InGameCurrencyPurchase, std::move(p), enrichWithDefaults);
}

// Takes its name from the SDK's own constant and not from FirebaseEventNames, and goes out with no
// parameters at all, the common ones included.
void FirebaseSource::UserLevelUp() { LogFireBaseEvent(Engine::Sdk::Analytics::EVENT_LEVEL_UP, {}, false); }

void FirebaseSource::SettingsToggled(std::string_view settingName, bool newValue, bool enrichWithDefaults) {
    // The setting name keeps its case, and the new value is sent as the text "True" or "False",
    // not as a number.
    LogFireBaseEvent(Names::SettingsToggled, {{"setting", std::string(settingName)}, {"new_value", Truth(newValue)}},
                     enrichWithDefaults);
}

// The source keeps its case here, where the ad, click and purchase events lower theirs.
void FirebaseSource::SettingsPopUpShown(std::string_view source, bool enrichWithDefaults) {
    LogFireBaseEvent(Names::SettingsPopUpShown, {{"source", std::string(source)}}, enrichWithDefaults);
}

void FirebaseSource::PreGameScreenShown(int unlockedBoosterSlots, int unlockedBoosters,
                                        const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    // The pipeline reads these two keys this way round.
    Params p{{"booster_id", unlockedBoosterSlots}, {"slot", unlockedBoosters}};
    AddBalance(p, boostersBalance);
    LogFireBaseEvent(Names::PreGameScreenShown, std::move(p), enrichWithDefaults);
}

// The balance goes in after the fixed pair, one parameter per booster. BoosterRemovedFromSlot and
// BoosterSlotLimitReached build the same list, so only the event name tells the three apart.
void FirebaseSource::BoosterSelected(std::string_view selectedBooster, int slotId,
                                     const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    Params p{{"booster_id", std::string(selectedBooster)}, {"slot", slotId}};
    AddBalance(p, boostersBalance);
    LogFireBaseEvent(Names::BoosterSelected, std::move(p), enrichWithDefaults);
}

void FirebaseSource::BoosterRefilled(std::string_view refilledBooster, int boostersBought, std::int64_t coinsPaid,
                                     bool enrichWithDefaults) {
    LogFireBaseEvent(Names::PlayButtonClicked,
                     {{"booster_id", std::string(refilledBooster)},
                      {"amount_bought", boostersBought},
                      {"coins_paid", coinsPaid}},
                     enrichWithDefaults);
}

void FirebaseSource::NotEnoughCoinsForBooster(std::string_view refilledBooster, int boostersBought,
                                              std::int64_t requiredCoins, bool enrichWithDefaults) {
    // Here "amount_bought" comes with "required_coins", the price that could not be met, in place
    // of coins paid.
    LogFireBaseEvent(Names::NotEnoughCoinsForBooster,
                     {{"booster_id", std::string(refilledBooster)},
                      {"amount_bought", boostersBought},
                      {"required_coins", requiredCoins}},
                     enrichWithDefaults);
}

void FirebaseSource::BoosterRemovedFromSlot(std::string_view removedBooster, int slotId,
                                            const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    Params p{{"booster_id", std::string(removedBooster)}, {"slot", slotId}};
    AddBalance(p, boostersBalance);
    LogFireBaseEvent(Names::BoosterRemovedFromSlot, std::move(p), enrichWithDefaults);
}

void FirebaseSource::BoosterSlotLimitReached(std::string_view booster, int slotId,
                                             const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    Params p{{"booster_id", std::string(booster)}, {"slot", slotId}};
    AddBalance(p, boostersBalance);
    LogFireBaseEvent(Names::BoosterSlotLimitReached, std::move(p), enrichWithDefaults);
}

void FirebaseSource::BackButtonClicked() { LogFireBaseEvent(Names::BackButtonClicked, {}, true); }
void FirebaseSource::ShuffleClicked() { LogFireBaseEvent(Names::ShuffleClicked, {}, true); }

// Currency and reason are lowered enum names without separators: PaidWithCoins becomes
// "paidwithcoins". The source keeps its case. The amount is signed, so a decrease can be sent as a
// negative number.
void FirebaseSource::BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                                    User::BalanceChangeReason reason, std::string_view source,
                                    bool enrichWithDefault) {
    LogFireBaseEvent(Names::BalanceChanged,
                     {{"currency", Lower(NameOf(balanceType))},
                      {"added_amount", addedValue},
                      {"new_value", newValue},
                      {"reason", Lower(NameOf(reason))},
                      {"source", std::string(source)}},
                     enrichWithDefault);
}

// Like AdCompleted, it lowers the source, so the two events can be compared by the same text.
void FirebaseSource::AdInitiated(std::string_view source, bool enrichWithDefault) {
    LogFireBaseEvent(Names::AdInitiated, {{"source", Lower(source)}}, enrichWithDefault);
}

void FirebaseSource::AdCompleted(std::string_view source, bool enrichWithDefault) {
    LogFireBaseEvent(Names::AdCompleted, {{"source", Lower(source)}}, enrichWithDefault);
}

// Builds 17 fixed parameters, then up to three for each of three boosters, so 17 to 26 before the
// common five. The list does not follow the argument order: required_sheep comes before
// free_tiles. Match values by name when editing, since swapped ints compile without complaint.
void FirebaseSource::GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart,
                               int sheepLost, int survivingSheep, int moves, int hittingMoves,
                               std::string_view opponentId, int battleDuration, int formations, int coinsGained,
                               int starsAwarded, std::string_view matchId, bool didPlayerStart,
                               bool wasStartCalloutShown, int trimmerStrikeBoosterUsed,
                               int trimmerStrikeBoosterAvailable, int trimmerStrikeBoosterCap,
                               int bladeRunnerBoosterUsed, int bladeRunnerBoosterAvailable, int bladeRunnerBoosterCap,
                               int mowMentumBoosterUsed, int mowMentumBoosterAvailable, int mowMentumBoosterCap,
                               bool enrichWithDefaults) {
    Params p{{"required_sheep", requiredSheep},
             {"free_tiles", freeTiles},
             {"total_tiles", totalTiles},
             {"is_win", Truth(isWin)},
             {"sheep_balance_start", sheepBalanceStart},
             {"sheep_balance_lost", sheepLost},
             {"surviving_sheep", survivingSheep},
             {"moves", moves},
             {"hitting_moves", hittingMoves},
             {"opponent_id", std::string(opponentId)},
             {"duration", battleDuration},
             {"formations", formations},
             {"coins_gained", coinsGained},
             {"stars_awarded", starsAwarded},
             {"match_id", std::string(matchId)},
             {"is_first_turn_start", Truth(didPlayerStart)},
             {"is_game_start_callout", Truth(wasStartCalloutShown)}};
    // Appends to p by reference, so its calls must come before p is moved into LogFireBaseEvent.
    const auto group = [&p](const char* prefix, int used, int available, int cap) {
        // A cap below 1 leaves the whole group out, even if the other two values are not zero.
        // With used 1, available 4 and cap 2, the first call adds trimmer_strike_booster_used 1,
        // trimmer_strike_booster_available 4 and trimmer_strike_booster_cap 2; with cap 0 it adds
        // none of them.
        if (cap < 1) return;
        const std::string key(prefix);
        p.emplace_back(key + "_booster_used", used);
        p.emplace_back(key + "_booster_available", available);
        p.emplace_back(key + "_booster_cap", cap);
    };
    group("trimmer_strike", trimmerStrikeBoosterUsed, trimmerStrikeBoosterAvailable, trimmerStrikeBoosterCap);
    group("blade_runner", bladeRunnerBoosterUsed, bladeRunnerBoosterAvailable, bladeRunnerBoosterCap);
    // This prefix is a single word, so its names start with "mowmentum_booster_", without a
    // further underscore.
    group("mowmentum", mowMentumBoosterUsed, mowMentumBoosterAvailable, mowMentumBoosterCap);
    LogFireBaseEvent(Names::GameEnded, std::move(p), enrichWithDefaults);
}

// The duration is already a double and goes out in seconds, unrounded.
void FirebaseSource::InternetPopupClosed(double durationInSeconds) {
    LogFireBaseEvent(Names::NoConnectionClosed, {{"duration_seconds", durationInSeconds}}, true);
}

// Shares its event name with RealMoneyPurchase but sends rewardType and rewardAmount in place of
// the product, price and outcome. Whoever reads the event has to expect both shapes.
void FirebaseSource::BoosterRealMoneyPurchase(std::string_view rewardType, int rewardAmount,
                                              std::string_view source) {
    LogFireBaseEvent(Names::RealMoneyPurchase,
                     {{"rewardType", std::string(rewardType)},
                      {"rewardAmount", rewardAmount},
                      {"source", std::string(source)}},
                     true);
}

// Has the same shape as the real-money version above, under the name InGameCurrencyPurchase uses;
// the event name alone shows how the booster was paid for.
void FirebaseSource::BoosterInGameCurrencyPurchase(std::string_view rewardType, int rewardAmount,
                                                   std::string_view source) {
    LogFireBaseEvent(Names::InGameCurrencyPurchase,
                     {{"rewardType", std::string(rewardType)},
                      {"rewardAmount", rewardAmount},
                      {"source", std::string(source)}},
                     true);
}

void FirebaseSource::LobbyEntered(std::string_view playerId, NetworkReachability reachability,
                                  bool enrichWithDefault) {
    LogFireBaseEvent(Names::PlayButtonClicked,
                     {{"player_id", std::string(playerId)}, {"connection_type", Reachability(reachability)}},
                     enrichWithDefault);
}

void FirebaseSource::ProgressViewed(int currentStarsInBar, int totalStarsRequiredToFinishBar,
                                    bool enrichWithDefault) {
    LogFireBaseEvent(Names::PlayButtonClicked,
                     {{"current_stars_amount", currentStarsInBar},
                      {"stars_required", std::to_string(totalStarsRequiredToFinishBar)}},
                     enrichWithDefault);
}

// The reason keeps its member case here, so ByTimer is sent as "ByTimer", while BalanceChanged
// sends "bytimer".
void FirebaseSource::SheepAmountChanged(int maxSheep, User::BalanceChangeReason updateReason, int sheepPriceCoins,
                                        bool enrichWithDefault) {
    LogFireBaseEvent(Names::SheepInFlockAmountChanged,
                     {{"max_flock_size", maxSheep},
                      {"change_source", NameOf(updateReason)},
                      {"sheep_price_coins", sheepPriceCoins}},
                     enrichWithDefault);
}

// Sent whether or not the player has enough sheep; has_enough_sheep carries that as "True" or
// "False".
void FirebaseSource::PlayButtonClicked(int sheepCost, bool hasEnoughSheep, bool enrichWithDefault) {
    LogFireBaseEvent(Names::PlayButtonClicked, {{"sheep_cost", sheepCost}, {"has_enough_sheep", Truth(hasEnoughSheep)}},
                     enrichWithDefault);
}

// Each unlocked content type gets its own numbered parameter after stars_spent.
void FirebaseSource::ContentUnlockPopupShown(const std::vector<Configs::UnlockContentType>& contentTypes,
                                             int starsSpent, bool enrichWithDefault) {
    Params p{{"stars_spent", starsSpent}};
    for (std::size_t i = 0; i < contentTypes.size(); ++i) {
        // Numbers start at 1: two types give content_type_1 and content_type_2, in list order. An
        // empty list leaves stars_spent as the event's only own parameter.
        p.emplace_back("content_type_" + std::to_string(i + 1), NameOf(contentTypes[i]));
    }
    LogFireBaseEvent(Names::ContentUnlockPopupShown, std::move(p), enrichWithDefault);
}

void FirebaseSource::NotEnoughSheepPopupShown(int sheepMissing, bool enrichWithDefault) {
    LogFireBaseEvent(Names::NotEnoughSheepPopupShown, {{"sheep_shortfall", sheepMissing}}, enrichWithDefault);
}

// Repeats sheep_shortfall from the event for showing the popup, so the answer can be compared with
// what was asked. The outcome reads "True" or "False".
void FirebaseSource::NotEnoughSheepPopupAction(int sheepMissing, NotEnoughSheepActions actionTaken,
                                               bool isSuccessful, bool enrichWithDefault) {
    LogFireBaseEvent(Names::NotEnoughSheepPopupAction,
                     {{"sheep_shortfall", sheepMissing},
                      {"action_taken", ActionName(actionTaken)},
                      {"is_successful", Truth(isSuccessful)}},
                     enrichWithDefault);
}

// Has no parameters of its own, so with the flag false it goes out with an empty list.
void FirebaseSource::CoinBalanceClicked(bool enrichWithDefault) {
    LogFireBaseEvent(Names::CoinBalanceClicked, {}, enrichWithDefault);
}

// A separate event from AdInitiated, with its own name, and the source keeps its case here.
void FirebaseSource::AdWatchInitiated(std::string_view source, bool enrichWithDefault) {
    LogFireBaseEvent(Names::AdWatchInitiated, {{"source", std::string(source)}}, enrichWithDefault);
}

}  // namespace QuorvexGames::Ramfold::Services::Analytics
