/*
 * Each typed event becomes an event name with a flat list of named values, and all of them leave
 * through Log, which hands them to the engine's analytics SDK. Helpers turn enums, flags, rewards
 * and booster balances into such values. Log does not check whether the SDK is ready, so Init must
 * have ended before the first event. User data is read when an event is logged, so one that waited
 * in a queue carries the coins and level at delivery, not those at the time it was raised.
 */
#include "game/Services/Analytics/SdkEventSource.h"

#include <string>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/Services/Analytics/FirebaseSDK.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

// Searches the enum's name table from the start and returns the first match. A value without an
// entry is not an error: its number is returned as text, so 42 gives "42".
template <CoreUtilities::NamedEnum T>
std::string NameOf(T value) {
    for (const auto& entry : CoreUtilities::EnumNames<T>::Values) {
        if (entry.Value == value) return std::string(entry.Name);
    }
    return std::to_string(static_cast<int>(value));
}

// Flags are sent as the integers 1 and 0, so is_win and the like arrive as numbers.
std::int64_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

// A null listener is accepted; Log then falls back to default user data.
SdkEventSource::SdkEventSource(std::shared_ptr<User::IUserDataEventListener> userDataEventListener)
    : _userDataEventListener(std::move(userDataEventListener)) {}

Engine::Tasks::Task<void> SdkEventSource::Init() {
    // Waits for success only and has no time limit: if the SDK check fails, IsInited stays false
    // and this wait goes on until the caller gives up on it.
    auto ready = Engine::Tasks::WaitUntil([] { return FirebaseSDK::IsInited(); });
    co_await std::move(ready);
}

// Takes the parameters by value so that callers can move their list in and it can be moved on to
// the SDK.
void SdkEventSource::Log(std::string_view eventName, Params params, bool addDefaultParams) {
    if (addDefaultParams) {
        const auto user = _userDataEventListener ? _userDataEventListener->UserData() : User::CachedUserData{};
        // Common values come first and the event's own follow: an enriched click has five common
        // entries and then clicked_object and source, seven in all. Both ID keys carry the same
        // UserId, and sheep_balance is read from Energy.
        Params all{{"quorvex_user_id", user.UserId},
                   {"kinoa_user_id", user.UserId},
                   {"coins_balance", user.Coins},
                   {"sheep_balance", std::int64_t{user.Energy}},
                   {"player_level", std::int64_t{user.Level}}};
        // Appends without looking for equal keys, so an event parameter named like a common one
        // does not replace it; both stay in the list.
        for (auto& p : params) all.push_back(std::move(p));
        params = std::move(all);
    }
    Engine::Sdk::Analytics::LogEvent(eventName, std::move(params));
}

// Uses the reward type's name as the key and the amount as the value. An empty list adds nothing,
// and two rewards of the same type give two entries with the same key, because amounts are not
// summed.
void SdkEventSource::AddRewards(Params& params, const BoughtItems& items) {
    for (const auto& item : items) {
        // Null entries are skipped, so one missing reward does not stop the event.
        if (item) params.emplace_back(NameOf(item->RewardType()), item->RewardAmount());
    }
}

// One entry for each booster, keyed by its name and in the map's sorted order. Names share the
// list with fixed keys such as slot_id, so a booster must not be called like one of those.
void SdkEventSource::AddBalance(Params& params, const BoostersBalance& balance) {
    for (const auto& [name, amount] : balance) params.emplace_back(name, amount);
}

void SdkEventSource::TutorialStepStarted(std::string_view stepName, int stepId) {
    // The signature has no flag, so common parameters are always added for tutorial events.
    Log("tutorial_step_started", {{"step_name", std::string(stepName)}, {"step_id", stepId}}, true);
}

void SdkEventSource::TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) {
    // The name that is sent says "completed" where the method says "Ended"; reports have to look
    // for the sent name.
    Log("tutorial_step_completed",
        {{"step_name", std::string(stepName)}, {"step_id", stepId},
         {"duration_seconds", static_cast<double>(stepDurationSeconds)}},
        true);
}

void SdkEventSource::TutorialCompleted() { Log("full_tutorial_completed", {}, true); }

void SdkEventSource::RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price,
                                       bool isSuccessful, std::string_view source, Configs::PriceType currency,
                                       std::string_view transactionId, std::string_view reason,
                                       bool enrichWithDefault) {
    Params p;
    // Rewards go in first, so the number of entries before product_id depends on the purchase.
    AddRewards(p, boughtItem);
    p.emplace_back("product_id", std::string(productId));
    p.emplace_back("currency", NameOf(currency));
    // Widening keeps the float's rounding: a price of 4.99f is sent as about 4.98999977, not as
    // 4.99.
    p.emplace_back("price", static_cast<double>(price));
    p.emplace_back("is_successful", Flag(isSuccessful));
    p.emplace_back("source", std::string(source));
    p.emplace_back("transaction_id", std::string(transactionId));
    // Sent for successful purchases too, with whatever text the caller passed.
    p.emplace_back("failure_reason", std::string(reason));
    Log("purchase_rm", std::move(p), enrichWithDefault);
}

// Carries no outcome and no transaction ID, in contrast to purchase_rm.
void SdkEventSource::PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                                     std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) {
    Params p;
    AddRewards(p, boughtItem);
    p.emplace_back("product_id", std::string(productId));
    p.emplace_back("price", static_cast<double>(price));
    p.emplace_back("currency", NameOf(currency));
    p.emplace_back("source", std::string(source));
    Log("purchase_attempt", std::move(p), enrichWithDefaults);
}

// Sends the same fields in the same order as PurchaseAttempt even though the arguments arrive in
// another order; the event name tells them apart.
void SdkEventSource::InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                            const BoughtItems& boughtItem, std::string_view source, float price,
                                            bool enrichWithDefaults) {
    Params p;
    AddRewards(p, boughtItem);
    p.emplace_back("product_id", std::string(productId));
    p.emplace_back("price", static_cast<double>(price));
    p.emplace_back("currency", NameOf(currency));
    p.emplace_back("source", std::string(source));
    Log("purchase_ig", std::move(p), enrichWithDefaults);
}

// Has no parameters of its own: the level comes from player_level among the common ones, so the
// user data must already hold the new level when this is called.
void SdkEventSource::UserLevelUp() { Log("level_up", {}, true); }

void SdkEventSource::SettingsToggled(std::string_view settingName, bool newValue, bool enrichWithDefaults) {
    Log("SettingsToggled", {{"setting_name", std::string(settingName)}, {"new_value", Flag(newValue)}},
        enrichWithDefaults);
}

void SdkEventSource::SettingsPopUpShown(std::string_view source, bool enrichWithDefaults) {
    // The sent name has a small "u" in "Popup", unlike the method name.
    Log("SettingsPopupShown", {{"source", std::string(source)}}, enrichWithDefaults);
}

void SdkEventSource::PreGameScreenShown(int unlockedBoosterSlots, int unlockedBoosters,
                                        const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    // The two fixed counts come first, then one entry for each booster in the balance. With an
    // empty map only the counts are sent.
    Params p{{"unlocked_booster_slots", unlockedBoosterSlots}, {"unlocked_boosters", unlockedBoosters}};
    AddBalance(p, boostersBalance);
    Log("PreGameScreenShown", std::move(p), enrichWithDefaults);
}

void SdkEventSource::BoosterSelected(std::string_view selectedBooster, int slotId,
                                     const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    // Names the booster and its slot, followed by the whole balance and not just the amount of the
    // selected booster.
    Params p{{"booster", std::string(selectedBooster)}, {"slot_id", slotId}};
    AddBalance(p, boostersBalance);
    Log("BoosterSelected", std::move(p), enrichWithDefaults);
}

void SdkEventSource::BoosterRefilled(std::string_view refilledBooster, int boostersBought, std::int64_t coinsPaid,
                                     bool enrichWithDefaults) {
    Log("PlayButtonClicked",
        {{"booster", std::string(refilledBooster)}, {"boosters_bought", boostersBought}, {"coins_paid", coinsPaid}},
        enrichWithDefaults);
}

void SdkEventSource::NotEnoughCoinsForBooster(std::string_view refilledBooster, int boostersBought,
                                              std::int64_t requiredCoins, bool enrichWithDefaults) {
    // The coins are the price that was asked, not the player's balance; that is found in
    // coins_balance when common parameters are added.
    Log("NotEnoughCoinsForBooster",
        {{"booster", std::string(refilledBooster)},
         {"boosters_bought", boostersBought},
         {"required_coins", requiredCoins}},
        enrichWithDefaults);
}

// Calls that come through the facade arrive with the flag set, but it is still respected here for
// direct callers. The same holds for BoosterSlotLimitReached.
void SdkEventSource::BoosterRemovedFromSlot(std::string_view removedBooster, int slotId,
                                            const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    Params p{{"booster", std::string(removedBooster)}, {"slot_id", slotId}};
    AddBalance(p, boostersBalance);
    Log("BoosterRemovedFromSlot", std::move(p), enrichWithDefaults);
}

void SdkEventSource::BoosterSlotLimitReached(std::string_view booster, int slotId,
                                             const BoostersBalance& boostersBalance, bool enrichWithDefaults) {
    Params p{{"booster", std::string(booster)}, {"slot_id", slotId}};
    AddBalance(p, boostersBalance);
    Log("BoosterSlotLimitReached", std::move(p), enrichWithDefaults);
}

// With no arguments at all, the common parameters are the whole content of this event and of
// ShuffleClicked.
void SdkEventSource::BackButtonClicked() { Log("BackButtonClicked", {}, true); }
void SdkEventSource::ShuffleClicked() { Log("ShuffleClicked", {}, true); }

void SdkEventSource::Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) {
    // The context is sent under the key "source", as in Click, so both can be grouped by the same
    // field.
    Log("impression", {{"shown_object", std::string(shownObject)}, {"source", std::string(context)}},
        enrichWithDefault);
}

void SdkEventSource::Click(std::string_view clickedObject, std::string_view context, bool enrichWithDefault) {
    Log("click", {{"clicked_object", std::string(clickedObject)}, {"source", std::string(context)}},
        enrichWithDefault);
}

void SdkEventSource::BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                                    User::BalanceChangeReason reason, std::string_view source,
                                    bool enrichWithDefault) {
    // The balance type is sent by name but the reason as its number, so renumbering
    // BalanceChangeReason changes the meaning of the reported values.
    Log("balance_change",
        {{"balance_type", NameOf(balanceType)},
         {"added_value", addedValue},
         {"new_value", newValue},
         {"reason", static_cast<int>(reason)},
         {"source", std::string(source)}},
        enrichWithDefault);
}

void SdkEventSource::AdInitiated(std::string_view source, bool enrichWithDefault) {
    Log("ad_initiated", {{"source", std::string(source)}}, enrichWithDefault);
}

void SdkEventSource::AdCompleted(std::string_view source, bool enrichWithDefault) {
    // Same single field as ad_initiated; nothing in the event links it to the start it belongs to.
    Log("ad_completed", {{"source", std::string(source)}}, enrichWithDefault);
}

void SdkEventSource::GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart,
                               int sheepLost, int survivingSheep, int moves, int hittingMoves,
                               std::string_view opponentId, int battleDuration, int formations, int coinsGained,
                               int starsAwarded, std::string_view matchId, bool didPlayerStart,
                               bool wasStartCalloutShown, int trimmerStrikeBoosterUsed,
                               int trimmerStrikeBoosterAvailable, int trimmerStrikeBoosterCap,
                               int bladeRunnerBoosterUsed, int bladeRunnerBoosterAvailable, int bladeRunnerBoosterCap,
                               int mowMentumBoosterUsed, int mowMentumBoosterAvailable, int mowMentumBoosterCap,
                               bool enrichWithDefaults) {
    // Each key is paired with its argument by hand and most values are ints, so a mix-up compiles
    // without complaint. Booster keys are shorter than the parameter names:
    // trimmerStrikeBoosterUsed is sent as trimmer_strike_used. The ID texts are copied from their
    // views.
    Log("endgame",
        {{"is_win", Flag(isWin)},
         {"free_tiles", freeTiles},
         {"required_sheep", requiredSheep},
         {"total_tiles", totalTiles},
         {"sheep_balance_start", sheepBalanceStart},
         {"sheep_lost", sheepLost},
         {"surviving_sheep", survivingSheep},
         {"moves", moves},
         {"hitting_moves", hittingMoves},
         {"opponent_id", std::string(opponentId)},
         {"battle_duration", battleDuration},
         {"formations", formations},
         {"coins_gained", coinsGained},
         {"stars_awarded", starsAwarded},
         {"match_id", std::string(matchId)},
         {"did_player_start", Flag(didPlayerStart)},
         {"was_start_callout_shown", Flag(wasStartCalloutShown)},
         {"trimmer_strike_used", trimmerStrikeBoosterUsed},
         {"trimmer_strike_available", trimmerStrikeBoosterAvailable},
         {"trimmer_strike_cap", trimmerStrikeBoosterCap},
         {"blade_runner_used", bladeRunnerBoosterUsed},
         {"blade_runner_available", bladeRunnerBoosterAvailable},
         {"blade_runner_cap", bladeRunnerBoosterCap},
         {"mow_mentum_used", mowMentumBoosterUsed},
         {"mow_mentum_available", mowMentumBoosterAvailable},
         {"mow_mentum_cap", mowMentumBoosterCap}},
        enrichWithDefaults);
}

void SdkEventSource::InternetPopupClosed(double durationInSeconds) {
    // The duration is already a double and is passed on without rounding.
    Log("no_connection_closed", {{"duration_seconds", durationInSeconds}}, true);
}

void SdkEventSource::BoosterRealMoneyPurchase(std::string_view rewardType, int rewardAmount,
                                              std::string_view source) {
    // Shares its event name with RealMoneyPurchase but sends only the reward and the source, so
    // whoever reads purchase_rm must cope with a missing product_id, price and currency. The
    // reward type itself is the key: type "coins" with amount 3 gives the entry coins = 3.
    Log("purchase_rm", {{std::string(rewardType), rewardAmount}, {"source", std::string(source)}}, true);
}

void SdkEventSource::BoosterInGameCurrencyPurchase(std::string_view rewardType, int rewardAmount,
                                                   std::string_view source) {
    // Shares purchase_ig with InGameCurrencyPurchase in the same way, without product, price or
    // currency.
    Log("purchase_ig", {{std::string(rewardType), rewardAmount}, {"source", std::string(source)}}, true);
}

}  // namespace QuorvexGames::Ramfold::Services::Analytics
