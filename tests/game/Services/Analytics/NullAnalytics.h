/*
 * Stands in for the analytics facade in tests of other code: it records each impression in order
 * and ignores every other event. It reports itself as initialised from the start and its
 * InitializeAsync is already complete, so a test can use it without running a loop.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Tasks/Task.h"
#include "game/Services/Analytics/IAnalytics.h"

namespace RamfoldTests {
namespace AnalyticsFakes {
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace User = QuorvexGames::Ramfold::Services::User;

// An analytics facade that only keeps the impressions; screens' tests read them.
class NullAnalytics : public QuorvexGames::Ramfold::Services::Analytics::IAnalytics {
public:
    // One recorded impression. It owns its strings, because the views passed to Impression may
    // point to text that is gone by the time a test reads it.
    struct Shown {
        std::string shownObject;
        std::string context;
        bool enrich = false;
        // Compares all three fields, so a test can check the whole impressions vector against an
        // expected one, including the enrich flag.
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    void Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) override {
        // Appends without filtering, so an object shown twice gives two entries.
        impressions.push_back({std::string(shownObject), std::string(context), enrichWithDefault});
    }
    // True even before InitializeAsync is called, so code that checks this first never takes its
    // waiting path with this class.
    bool IsInited() const override { return true; }
    // The task is finished when it is returned, so awaiting it needs no frame to pass.
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    std::string_view ClassName() const override { return "NullAnalytics"; }
    // Keeps callers from treating this service as one that needs a connection.
    bool IsNeedCheckInternet() const override { return false; }
    void AdInitiated(std::string_view, bool) override {}
    void AdCompleted(std::string_view, bool) override {}
    void BalanceChanged(Configs::RewardTypeId, std::int64_t, std::int64_t, User::BalanceChangeReason, std::string_view, bool) override {}
    void BoosterRealMoneyPurchase(std::string_view, int, std::string_view) override {}
    void BoosterInGameCurrencyPurchase(std::string_view, int, std::string_view) override {}
    void Click(std::string_view, std::string_view, bool) override {}
    void GameEnded(bool, int, int, int, int, int, int, int, int, std::string_view, int, int, int, int, std::string_view, bool, bool, int, int, int, int, int, int, int, int, int, bool) override {}
    void StartLevel(std::string_view) override {}
    void FinishLevel(std::string_view) override {}
    // Does nothing, whereas the Analytics facade throws std::logic_error from ProgressLevel and
    // SkipLevel. A test using this class will not notice a call to either.
    void ProgressLevel(std::string_view, float) override {}
    void SkipLevel(std::string_view) override {}
    void InternetPopupClosed(double) override {}
    void PreGameScreenShown(int, int, const BoostersBalance&, bool) override {}
    void BoosterSelected(std::string_view, int, const BoostersBalance&, bool) override {}
    void BoosterRefilled(std::string_view, int, std::int64_t, bool) override {}
    void NotEnoughCoinsForBooster(std::string_view, int, std::int64_t, bool) override {}
    void BoosterRemovedFromSlot(std::string_view, int, const BoostersBalance&, bool) override {}
    void BoosterSlotLimitReached(std::string_view, int, const BoostersBalance&, bool) override {}
    void BackButtonClicked() override {}
    void ShuffleClicked() override {}
    void SettingsToggled(std::string_view, bool, bool) override {}
    void SettingsPopUpShown(std::string_view, bool) override {}
    void RealMoneyPurchase(std::string_view, const BoughtItems&, float, bool, std::string_view, Configs::PriceType, std::string_view, std::string_view, bool) override {}
    void PurchaseAttempt(std::string_view, const BoughtItems&, float, std::string_view, Configs::PriceType, bool) override {}
    void InGameCurrencyPurchase(std::string_view, Configs::PriceType, const BoughtItems&, std::string_view, float, bool) override {}
    void TutorialStepStarted(std::string_view, int) override {}
    void TutorialStepEnded(std::string_view, int, float) override {}
    void TutorialCompleted() override {}
    void SheepAmountChanged(int, int, User::BalanceChangeReason, bool) override {}
    // Returns no value, as the Analytics facade does in its own test, so callers have to handle
    // the empty optional.
    std::optional<DefaultParams> GetDefaultParams() override { return {}; }

    // Public so that tests can read it directly. Nothing here clears it, so a test with several
    // stages has to do that itself or expect the earlier entries too.
    std::vector<Shown> impressions;
};

}  // namespace AnalyticsFakes
using AnalyticsFakes::NullAnalytics;
}  // namespace RamfoldTests
