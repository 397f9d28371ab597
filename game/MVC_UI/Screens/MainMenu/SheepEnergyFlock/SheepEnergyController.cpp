/*
 * Keeps the flock panel in step with the player's wallets and sells the missing sheep. Construct
 * stores the services and starts Initialize, which waits for the base set-up and then subscribes
 * to the wallets, the countdown, configuration updates and the view's buttons; changes then pass
 * through handlers into the model, whose setters redraw. A second path runs on enable:
 * EnableSequence tops up the ad views when a new day is due and restarts a one-second timer that
 * OnDisable stops. Both paths are coroutines that can resume after Dispose, so they check _alive
 * and _disposed after waiting.
 */
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/Device/Clock.h"
#include "engine/Reactive/Interval.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"
#include "game/MVC_UI/Screens/Shop/IShopController.h"
#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/SheepConfigRead.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

using Engine::Tasks::Task;
using Services::Configs::ISheepConfig;
using Services::Configs::RewardTypeId;
using Services::User::BalanceChangeReason;

namespace {
constexpr const char* TAG = "[SheepEnergyController] : ";
// The place reported to the user data listener with both balance changes of a purchase.
constexpr const char* LOBBY = "Lobby";
}  // namespace

void SheepEnergyController::Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                                      std::shared_ptr<Services::User::IUserService> userService,
                                      std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                      std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                      std::shared_ptr<Services::SheepRegenerator::IItemRegenerator> itemRegenerator,
                                      std::shared_ptr<Services::Configs::IConfigService> configService,
                                      std::shared_ptr<Services::Timer::ITimerService> timerService,
                                      std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                      std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener) {
    // The base takes the loader before the user service, unlike this method's own parameter list.
    // Treat these parameters as moved from afterwards and use the members instead.
    BaseComponentController::Construct(std::move(audioService), std::move(uiLoader), std::move(userService),
                                       std::move(analytics), std::move(userDataEventListener));
    _levelService = std::move(levelService);
    _itemRegenerator = std::move(itemRegenerator);
    _configService = std::move(configService);
    _timerService = std::move(timerService);
    // Has to exist before Initialize starts, which adds the wallet subscriptions to it.
    _disposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    // Set before the OnEnable call below, which returns at once while this is false.
    _constructed = true;
    Engine::Tasks::Forget(Initialize());
    // Made while the menu was already showing: the enable sequence had nothing to work with.
    if (GetNode().ActiveInHierarchy()) OnEnable();
}

// Looks the profile up afresh on each call and gives null when the service, its data or the
// profile is absent. Callers test the result before they reach for a wallet.
std::shared_ptr<Services::User::Data::IUserProfile> SheepEnergyController::Profile() const {
    const auto user = _dataService ? _dataService->GetData() : nullptr;
    return user ? user->Profile() : nullptr;
}

Task<std::shared_ptr<ISheepConfig>> SheepEnergyController::SheepConfig() {
    return Services::Configs::ReadSheepConfig(_configService, TAG);
}

// Reads the refill size from the level service's sheep configuration, not from the record that
// SheepConfig loads for the price and the ad amount. Without one it logs and returns 0, so the
// panel can still be drawn.
int SheepEnergyController::TimerSheepAmount() const {
    const auto config = _levelService ? _levelService->GetSheepConfig() : nullptr;
    if (!config) {
        DebugManager::WriteError(std::string(TAG) + "no sheep configuration for the level; a refill shows +0.");
        return 0;
    }
    return config->TimerSheepAmount();
}

// Builds the model from whatever can be read instead of failing. Without the configuration the
// price stays empty, which makes the view hide the coins button and BuySheepsByCoins refuse the
// sale.
Task<std::shared_ptr<SheepEnergyModel>> SheepEnergyController::CreateModelAsync() {
    auto request = SheepConfig();
    const auto config = co_await std::move(request);
    std::optional<int> price;
    int forAds = 0;
    if (config) {
        forAds = config->SheepAmountForAds();
        price = Services::Configs::SheepCoinPrice(*config, TAG);
    } else {
        DebugManager::WriteError(std::string(TAG) + "the panel shows the flock without a price.");
    }
    // Read after the configuration arrived: the flock may have moved meanwhile.
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    if (!flock) DebugManager::WriteError(std::string(TAG) + "there is no flock wallet; the panel shows 0/0.");
    // A missing wallet gives 0 of 0, which the view treats as a full flock: no buy buttons and no
    // countdown. The ads button starts switched off.
    co_return std::make_shared<SheepEnergyModel>(flock ? flock->GetAmount() : 0, flock ? flock->GetLimit() : 0,
                                                 TimerSheepAmount(), price, forAds, false);
}

// Subscribes after InitializeAsync has finished, so the handlers are not attached while the model
// is still being made. Services, view and wallets are each optional here; a missing one just
// leaves its subscription out.
Task<void> SheepEnergyController::Initialize() {
    // A copy kept in the coroutine frame, so the flag can still be read after the component is
    // gone.
    const std::shared_ptr<bool> alive = _alive;
    auto init = InitializeAsync();
    co_await std::move(init);
    // The order matters: _disposed is a member and may be read only once *alive has shown that the
    // component still exists.
    if (!*alive || _disposed) co_return;
    if (_itemRegenerator) {
        _timeUntilNextRegeneration = _itemRegenerator->TimeUntilNextRegenerationChanged().Subscribe(
            [this](Services::SheepRegenerator::Duration span) { OnTimeUntilNextRegenerationChanged(span); });
    }
    if (_levelService) {
        _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });
    }
    if (SheepEnergyView* view = View()) {
        _coinsButtonClicked = view->SheepCoinsButtonClicked.Subscribe([this] { BuySheepsByCoins(); });
        _adsButtonClicked = view->SheepAdsButtonClicked.Subscribe([this] { BuySheepsByAds(); });
    }
    const auto profile = Profile();
    if (const auto flock = profile ? profile->Energy() : nullptr) {
        // Wallet subscriptions are grouped in _disposable, while the countdown, configuration and
        // button subscriptions above have members of their own; Dispose has to release both kinds.
        _disposable->Add(flock->Value()->Subscribe([this](const int& amount) { SheepEnergyChanged(amount); }));
        _disposable->Add(flock->Limit()->Subscribe([this](const int& limit) { SheepLimitChanged(limit); }));
    }
    if (const auto ads = profile ? profile->AdsLobby() : nullptr) {
        _disposable->Add(ads->Value()->Subscribe([this](const int& amount) { AdsCounterChanged(amount); }));
    }
    // Set last, so IsInitialized reports true once the subscriptions are in place, and stays false
    // if the panel was disposed during the wait.
    _initialized = true;
}

// Cuts the span to whole seconds and splits them up. For example, 90061.7 seconds becomes 90061:
// 25 hours wrap to 1, 1501 minutes wrap to 1, and 1 second is left, giving "01:01:01". NaN and
// infinite spans give "00:00:00", as negative ones do.
std::string SheepEnergyController::FormatTimeLeft(Services::SheepRegenerator::Duration span) {
    const double seconds = span.count();
    // Whole seconds, as the countdown shows them; days are not part of the text.
    const auto total = std::isfinite(seconds) && seconds > 0
                           ? static_cast<std::int64_t>(std::min(seconds, 9.0e15))
                           : std::int64_t{0};
    const auto hours = (total / 3600) % 24;
    const auto minutes = (total / 60) % 60;
    const auto secs = total % 60;
    // The text needs 9 characters with its terminator, since the remainders above keep each part
    // at two digits.
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                  static_cast<int>(secs));
    return text;
}

void SheepEnergyController::OnTimeUntilNextRegenerationChanged(Services::SheepRegenerator::Duration span) {
    const auto& model = Model();
    if (!model) return;
    // Published every frame: redraw only when the shown second changes.
    std::string text = FormatTimeLeft(span);
    // Each setter call redraws the whole panel, so the formatted texts are compared first: 59.9
    // and 59.2 seconds both read "00:00:59" and cause one redraw, not two.
    if (text != model->TimeLeftFormatted()) model->SetTimeLeftFormatted(std::move(text));
}

// Copies the wallet's amount and limit and the refill size into the model again, since new
// configurations may change them together. Does nothing until both the model and the flock wallet
// exist.
void SheepEnergyController::OnConfigurationsUpdated() {
    const auto& model = Model();
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    if (!model || !flock) return;
    model->SetCurrentSheepAmount(flock->GetAmount());
    model->SetLimitSheepAmount(flock->GetLimit());
    model->SetSheepTimerGetAmount(TimerSheepAmount());
}

// Skips an amount the model already holds, for instance one that OnConfigurationsUpdated has just
// written, and so saves a redraw.
void SheepEnergyController::SheepEnergyChanged(int amount) {
    const auto& model = Model();
    if (model && model->CurrentSheepAmount() != amount) model->SetCurrentSheepAmount(amount);
}

void SheepEnergyController::SheepLimitChanged(int limit) {
    const auto& model = Model();
    if (model && model->LimitSheepAmount() != limit) model->SetLimitSheepAmount(limit);
}

void SheepEnergyController::AdsCounterChanged(int) {
    const auto& model = Model();
    if (model && model->IsAdsButtonActive()) model->SetIsAdsButtonActive(false);
}

// Sells exactly the sheep missing up to the limit, in one purchase. With a limit of 30, 12 sheep
// and a price of 100, 18 are missing and the charge is 1800 coins.
void SheepEnergyController::BuySheepsByCoins() {
    // Recorded before the checks, so taps that end up buying nothing are counted too.
    if (_analytics) {
        _analytics->Click("buy_sheep", Services::Analytics::ContextScreenName(_contextScreen), true);
    }
    const auto& model = Model();
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    const auto coins = profile ? profile->Coins() : nullptr;
    if (!model || !flock || !coins) {
        DebugManager::WriteError(std::string(TAG) + "buying sheep needs the flock and the coin wallets.");
        return;
    }
    if (!model->CoinsForSheep()) {
        DebugManager::WriteError(std::string(TAG) + "there is no sheep price; nothing is sold.");
        return;
    }
    // The wallet's own numbers at the moment of the tap, in 64 bits: the model may be a frame behind.
    const std::int64_t missing = static_cast<std::int64_t>(flock->GetLimit()) - flock->GetAmount();
    // A full flock, or one above its limit, buys nothing; going on would give a zero or negative
    // price.
    if (missing <= 0) return;
    const std::int64_t price = static_cast<std::int64_t>(*model->CoinsForSheep()) * missing;
    // The charge comes before the sheep: when the wallet refuses it, the flock stays untouched and
    // the dialog is shown instead.
    if (coins->TrySubtract(price)) {
        // TryAdd is given a 32-bit amount, while the gap can be wider: a limit of 2147483647 with
        // -1 sheep makes 2147483648. The cap keeps the cast from wrapping.
        const auto add = static_cast<std::int32_t>(std::min<std::int64_t>(missing, std::numeric_limits<std::int32_t>::max()));
        const bool withinLimit = flock->TryAdd(add);
        if (_userDataEventListener) {
            // The sheep change is reported only when TryAdd returns true; the coin change is
            // reported either way, because the coins have been taken by now.
            if (withinLimit) _userDataEventListener->BalanceChanged(RewardTypeId::Sheep, BalanceChangeReason::PaidWithCoins, LOBBY);
            _userDataEventListener->BalanceChanged(RewardTypeId::Coins, BalanceChangeReason::PaidWithCoins, LOBBY);
        }
        return;
    }
    ShowNotEnoughCoinsDialog();
}

// Offers the shop when the coin wallet refused the charge. If no popup can be shown, the tap ends
// with an error line and no balance changes.
void SheepEnergyController::ShowNotEnoughCoinsDialog() {
    auto* dialog = _uiLoader ? _uiLoader->ShowPopup<Popups::DefaultDialogController>(
                                   std::string(Services::Analytics::ContextScreenName(_contextScreen)))
                             : nullptr;
    if (dialog == nullptr) {
        DebugManager::WriteError(std::string(TAG) + "there is no dialog to say the coins are short.");
        return;
    }
    auto model = std::make_shared<Popups::DefaultDialogModel>();
    model->HeaderText = "Not enough coins";
    model->ContextText = "You don't have enough coins to complete this action";
    model->AcceptText = "Go to store";
    model->AcceptButtonColor = Services::Configs::ButtonColor::blue;
    model->SheepType = Popups::DefaultDialogModel::SheepHeaderType::Sad;
    // The accept action is kept in the dialog's model and may run after this panel is gone. It
    // therefore holds a component reference that is checked on use, not a bare this, and its own
    // copy of the analytics pointer, so the click is still recorded.
    Engine::Scene::ComponentRef<SheepEnergyController> self = this;
    const auto analytics = _analytics;
    model->AcceptAction = [self, analytics] {
        if (analytics) analytics->Click("shop", "Not_Enough_Coins", true);
        if (SheepEnergyController* panel = self.Get()) panel->GotoShop();
    };
    dialog->SetModel(std::move(model));
}

void SheepEnergyController::GotoShop() {
    if (!_uiLoader) return;
    // Asking the loader for a screen this scene lacks would hide the current one.
    if (_uiLoader->GetPopup<Screens::Shop::IShopController>() == nullptr) {
        DebugManager::WriteError(std::string(TAG) + "there is no screen typeof = " +
                                 Services::UILoader::ControllerType::Of<Screens::Shop::IShopController>().FullName() +
                                 " in this scene; the current screen stays.");
        return;
    }
    _uiLoader->ShowScreen<Screens::Shop::IShopController>("Not_Enough_Coins");
}

// An enable that comes before Construct is ignored here; Construct calls this itself when the node
// is already active, so that enable is not lost.
void SheepEnergyController::OnEnable() {
    if (!_constructed || _disposed) return;
    Engine::Tasks::Forget(EnableSequence());
}

void SheepEnergyController::OnDisable() {
    // The disposed object stays in place, which is why IsCheckingAds tests IsDisposed as well as
    // null. The next EnableSequence replaces it.
    if (_adsCheckDisposable) _adsCheckDisposable->Dispose();
}

// Runs on each enable: first the daily ad-view top-up if it is due, then the timer. On most
// enables the top-up is skipped and nothing is awaited.
Task<void> SheepEnergyController::EnableSequence() {
    const std::shared_ptr<bool> alive = _alive;
    if (_timerService && _timerService->IsNewDayStarted()) {
        // Reduced to the date, so that two moments of the same day compare equal.
        const std::int64_t day = Engine::Device::Clock::DatePart(_timerService->CurrentTimeTicks());
        // The new-day test holds until the game is paused or closed; the top-up is due once.
        if (_adsTopUpDay != day) {
            // Stored before the wait: if the menu is hidden and shown again while the
            // configuration loads, the second run finds the day taken and does not add the views
            // twice.
            _adsTopUpDay = day;
            DebugManager::WriteLog("New day started. Data for ADs is updated");
            auto request = SheepConfig();
            const auto config = co_await std::move(request);
            if (!*alive || _disposed) co_return;
            const auto profile = Profile();
            const auto ads = profile ? profile->AdsLobby() : nullptr;
            if (config && ads) {
                // The listener keeps coins and sheep only: the ad views have no balance of their own to
                // report, and calling it a sheep change would misreport the flock.
                const bool withinLimit = ads->TryAdd(config->MaxAdsPerDay());
                DebugManager::WriteLog(std::string(TAG) + "lobby ad views now " + std::to_string(ads->GetAmount()) +
                                       (withinLimit ? "" : " (capped at the limit)"));
            }
            // Hidden while the configuration was on its way: the timer lives from enable to disable only.
            if (!IsActiveAndEnabled()) co_return;
        }
    }
    // The model can still be missing here, because enabling does not wait for Initialize.
    if (const auto& model = Model()) model->SetIsAdsButtonActive(false);
    // Two runs can overlap when one of them waited for the configuration. Stopping the earlier
    // timer leaves a single one running, whichever run gets here last.
    if (_adsCheckDisposable) _adsCheckDisposable->Dispose();
    _adsCheckDisposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    // The callback holds a bare this, so the timer must not outlive the component; OnDisable and
    // Dispose both stop it.
    _adsCheckDisposable->Add(Engine::Reactive::Interval(1.0, [this] {
        const auto& model = Model();
        if (model && model->IsAdsButtonActive()) model->SetIsAdsButtonActive(false);
    }));
}

// Can be called repeatedly, and also before Construct, when the two composites are still null. The
// flags are set first so that a waiting coroutine stops on resuming; the subscriptions are
// released next, and the base is disposed last.
void SheepEnergyController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    *_alive = false;
    if (_disposable) _disposable->Dispose();
    if (_adsCheckDisposable) _adsCheckDisposable->Dispose();
    _timeUntilNextRegeneration.Dispose();
    _configurationsUpdated.Dispose();
    _coinsButtonClicked.Dispose();
    _adsButtonClicked.Dispose();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
