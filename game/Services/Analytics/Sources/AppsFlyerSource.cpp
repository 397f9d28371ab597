/*
 * Sends a small set of game events to the attribution SDK, each as a name and a map of texts. The
 * methods that report something build their values and pass them to LogAppsFlyerEvent, which adds
 * the player's common values if asked and makes the one SDK call. The remaining interface methods
 * have empty bodies, so a caller can hand this source any event. Nothing here waits for the SDK or
 * checks that it is ready, so the application has to start it before events matter.
 */
#include "game/Services/Analytics/Sources/AppsFlyerSource.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/Sdk/Attribution.h"
#include "game/Services/Analytics/Sources/AnalyticsText.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

using Text::NameOf;
using Text::Truth;

AppsFlyerSource::AppsFlyerSource(std::shared_ptr<User::IUserDataEventListener> userDataEventListener)
    : _userDataEventListener(std::move(userDataEventListener)) {}

// Completes without waiting for anything, so a finished Init says nothing about whether the SDK is
// running.
Engine::Tasks::Task<void> AppsFlyerSource::Init() { co_return; }

// Infinity and NaN become "0", so the receiving side gets a number and not "inf" or "nan".
std::string AppsFlyerSource::PriceText(float price) {
    if (!std::isfinite(price)) return "0";
    // to_chars ignores the locale, and the shortest form keeps 1.99f as "1.99".
    char buffer[64];
    // With no format given, to_chars picks the shorter of plain and exponent notation, so 100000
    // comes out as "1e+05". Passing the float itself matters: widened to double first, 1.99f would
    // print as 1.9900000095367432.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    if (result.ec != std::errc{}) return "0";
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

// Writes by key, so a value the event already set under one of these five names is replaced by the
// player's own.
void AppsFlyerSource::AddDefaultParams(Values& parameters) const {
    // With no listener a default CachedUserData stands in, and the event still goes out with all
    // five keys. The copy means that the values come from a single read of the user data.
    const auto user = _userDataEventListener ? _userDataEventListener->UserData() : User::CachedUserData{};
    parameters["quorvex_user_id"] = user.UserId;
    // The same id goes out under two keys; change both together.
    parameters["kinoa_user_id"] = user.UserId;
    parameters["coins_balance"] = std::to_string(user.Coins);
    parameters["sheep_balance"] = std::to_string(user.Energy);
    parameters["player_level"] = std::to_string(user.Level);
}

// No parameters and an empty map end up the same: without the common values, either one sends an
// empty map. The map is taken by value, so adding to it leaves the caller's data alone.
void AppsFlyerSource::LogAppsFlyerEvent(std::string_view eventName, std::optional<Values> parameters,
                                        bool addDefaultParams) {
    if (addDefaultParams) {
        // The optional must hold a map before AddDefaultParams can write into it; dereferencing an
        // empty one is undefined behaviour.
        if (!parameters) parameters.emplace();
        AddDefaultParams(*parameters);
    }
    Engine::Sdk::Attribution::SendEvent(eventName, parameters ? *parameters : Values{});
}

// The level id is not passed on, so the event says only that this player started some level.
void AppsFlyerSource::StartLevel(std::string_view) { LogAppsFlyerEvent("level_started", std::nullopt, true); }

// The caller's enrich flag is ignored here: the common values go along even when it is false.
void AppsFlyerSource::AdCompleted(std::string_view source, bool) {
    LogAppsFlyerEvent("ad_watched", Values{{"source", std::string(source)}}, true);
}

// Failed purchases are sent under the same event name as completed ones, so "status", holding
// "True" or "False", is what tells them apart. The bought items, transaction id and reason are
// left out. Unlike the other events here, this one follows the caller's enrich flag.
void AppsFlyerSource::RealMoneyPurchase(std::string_view productId, const BoughtItems&, float price,
                                        bool isSuccessful, std::string_view source, Configs::PriceType currency,
                                        std::string_view, std::string_view, bool enrichWithDefault) {
    LogAppsFlyerEvent("purchase",
                      Values{{"source", std::string(source)},
                             {"product_id", std::string(productId)},
                             {"status", Truth(isSuccessful)},
                             {"currency", NameOf(currency)},
                             {"price", PriceText(price)}},
                      enrichWithDefault);
}

// Has no "status" key, since the call carries no outcome, and adds the common values whatever the
// flag says.
void AppsFlyerSource::InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                             const BoughtItems&, std::string_view source, float price, bool) {
    LogAppsFlyerEvent("soft_purchase",
                      Values{{"source", std::string(source)},
                             {"product_id", std::string(productId)},
                             {"currency", NameOf(currency)},
                             {"price", PriceText(price)}},
                      true);
}

// Counts a finished match and nothing more: the result, the figures and the ids are dropped, and a
// win and a loss send the same event.
void AppsFlyerSource::GameEnded(bool, int, int, int, int, int, int, int, int, std::string_view, int, int, int, int,
                                std::string_view, bool, bool, int, int, int, int, int, int, int, int, int, bool) {
    LogAppsFlyerEvent("game_played", std::nullopt, true);
}

void AppsFlyerSource::TutorialCompleted() { LogAppsFlyerEvent("tutorial_completed", std::nullopt, true); }

// Not attribution events.
void AppsFlyerSource::TutorialStepStarted(std::string_view, int) {}
void AppsFlyerSource::TutorialStepEnded(std::string_view, int, float) {}
// An attempt sends nothing; a purchase reaches this back end only through the two purchase methods
// above.
void AppsFlyerSource::PurchaseAttempt(std::string_view, const BoughtItems&, float, std::string_view,
                                      Configs::PriceType, bool) {}
void AppsFlyerSource::FinishLevel(std::string_view) {}
void AppsFlyerSource::ProgressLevel(std::string_view, float) {}
void AppsFlyerSource::SkipLevel(std::string_view) {}
void AppsFlyerSource::UserLevelUp() {}
void AppsFlyerSource::SettingsToggled(std::string_view, bool, bool) {}
void AppsFlyerSource::SettingsPopUpShown(std::string_view, bool) {}
void AppsFlyerSource::PreGameScreenShown(int, int, const BoostersBalance&, bool) {}
void AppsFlyerSource::BoosterSelected(std::string_view, int, const BoostersBalance&, bool) {}
void AppsFlyerSource::BoosterRefilled(std::string_view, int, std::int64_t, bool) {}
void AppsFlyerSource::NotEnoughCoinsForBooster(std::string_view, int, std::int64_t, bool) {}
void AppsFlyerSource::BoosterRemovedFromSlot(std::string_view, int, const BoostersBalance&, bool) {}
void AppsFlyerSource::BoosterSlotLimitReached(std::string_view, int, const BoostersBalance&, bool) {}
void AppsFlyerSource::BackButtonClicked() {}
void AppsFlyerSource::ShuffleClicked() {}
void AppsFlyerSource::Impression(std::string_view, std::string_view, bool) {}
void AppsFlyerSource::Click(std::string_view, std::string_view, bool) {}
void AppsFlyerSource::BalanceChanged(Configs::RewardTypeId, std::int64_t, std::int64_t, User::BalanceChangeReason,
                                     std::string_view, bool) {}
// Only a completed ad is reported, by AdCompleted; its start is not.
void AppsFlyerSource::AdInitiated(std::string_view, bool) {}
void AppsFlyerSource::InternetPopupClosed(double) {}
void AppsFlyerSource::BoosterRealMoneyPurchase(std::string_view, int, std::string_view) {}
void AppsFlyerSource::BoosterInGameCurrencyPurchase(std::string_view, int, std::string_view) {}

}  // namespace QuorvexGames::Ramfold::Services::Analytics
