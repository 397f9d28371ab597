/*
 * Fills the model from the flock wallet, the board configuration and the sheep price, keeps it
 * current through subscriptions, and tops up the flock for free or for coins. Handlers write to
 * the model and then call Render to announce the change. Taps arrive in ButtonClicked; both offers
 * pass through CanOffer, which reads the wallet again, and end in GoToPreGameIfEnough. Wallet
 * changes and taps are heard only once InitializeAsync has subscribed to them. InitializeAsync and
 * the price read begun by Show check the shared _alive flag after waiting, since the controller
 * may be gone by then.
 */
#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepController.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/Reactive/Interval.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
#include "game/MVC_UI/Screens/Shop/IShopController.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/SheepConfigRead.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Engine::Tasks::Task;
using Services::Configs::ISheepConfig;
using Services::Configs::RewardTypeId;
using Services::User::BalanceChangeReason;

namespace {
constexpr const char* TAG = "[NotEnoughSheepController] : ";
}  // namespace

NotEnoughSheepController::NotEnoughSheepController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::Audio::IAudioService> audioService,
    std::shared_ptr<Services::User::IUserService> userService, std::shared_ptr<Services::LevelStars::ILevelService> levelService,
    std::shared_ptr<Services::UILoader::IUILoader> uiLoader, std::shared_ptr<Services::Configs::IConfigService> configService,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader, std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Not_Enough_Sheep),
      _audioService(std::move(audioService)),
      _userService(std::move(userService)),
      _levelService(std::move(levelService)),
      _configService(std::move(configService)),
      _disposable(std::make_unique<Engine::Reactive::CompositeDisposable>()) {}

// Clears the flag here too, so that a waiting coroutine holding its own copy stops even if Dispose
// was not called first.
NotEnoughSheepController::~NotEnoughSheepController() { *_alive = false; }

// The screen name given to the base constructor; it labels clicks, balance changes and the screens
// opened from here.
std::string NotEnoughSheepController::Source() const {
    return std::string(Services::Analytics::ContextScreenName(_contextScreen));
}

// Null when the service, its data or the profile is missing, so callers test the result before
// reaching for a wallet.
std::shared_ptr<Services::User::Data::IUserProfile> NotEnoughSheepController::Profile() const {
    const auto user = _userService ? _userService->GetData() : nullptr;
    return user ? user->Profile() : nullptr;
}

// Without a board the need is 0, so MissingSheep is 0 or below and CanOffer hides the popup
// instead of selling anything.
int NotEnoughSheepController::BoardSheepAmount() const {
    const auto board = _levelService ? _levelService->GetBoardConfig() : nullptr;
    if (!board) {
        DebugManager::WriteError(std::string(TAG) + "no board configuration; a match is taken to need 0 sheep.");
        return 0;
    }
    return board->SheepAmount();
}

// False until the view exists, which lets wallet handlers ask at any time.
bool NotEnoughSheepController::IsShown() const {
    const NotEnoughSheepView* view = View();
    return view != nullptr && view->GetNode().ActiveSelf();
}

// The model's fields are plain values that announce nothing themselves, so a change is announced
// only by this call. Before the model exists it does nothing.
void NotEnoughSheepController::Render() {
    if (const auto& model = Model()) model->ModelUpdated();
}

// The model is held by value, and nothing after the wait uses this, so the read can finish even
// when the controller has been destroyed.
Task<void> NotEnoughSheepController::ReadPrice(std::shared_ptr<NotEnoughSheepModel> model) {
    auto request = Services::Configs::ReadSheepConfig(_configService, TAG);
    const std::shared_ptr<ISheepConfig> config = co_await std::move(request);
    if (!config) {
        DebugManager::WriteError(std::string(TAG) + "no sheep are sold.");
        // The earlier numbers stay in the model; this flag alone stops BuySheepByCoins from using
        // them.
        model->IsPriceKnown = false;
        co_return;
    }
    model->SheepAmountForAds = config->SheepAmountForAds();
    model->CoinsForSheep = config->CoinsForSheep();
    // The coin value is stored even when SheepCoinPrice yields no price, so the flag has to be
    // tested before a sale.
    model->IsPriceKnown = Services::Configs::SheepCoinPrice(*config, TAG).has_value();
}

Task<std::shared_ptr<NotEnoughSheepModel>> NotEnoughSheepController::CreateModelAsync() {
    auto model = std::make_shared<NotEnoughSheepModel>();
    auto read = ReadPrice(model);
    co_await std::move(read);
    const auto profile = Profile();
    // Without a flock the model keeps its defaults: 0 sheep and a limit of -1, which means no
    // limit.
    if (const auto flock = profile ? profile->Energy() : nullptr) {
        model->CurrentSheepAmount = flock->GetAmount();
        model->LimitSheepAmount = flock->GetLimit();
    }
    model->GameSheepAmount = BoardSheepAmount();
    model->IsAdsButtonActive = false;
    const auto freeTaken = profile ? profile->IsUserGotFreeSheeps() : nullptr;
    // The free offer needs a profile flag that exists and is still false; a missing flag means no
    // offer.
    model->IsOneTimeOfferActive = freeTaken && !freeTaken->Value();
    co_return model;
}

Task<NotEnoughSheepView*> NotEnoughSheepController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    co_return co_await std::move(load);
}

Task<void> NotEnoughSheepController::InitializeAsync() {
    // This copy lives in the coroutine's frame, so it can be read after the wait even if the
    // controller, and its own pointer with it, is gone.
    const std::shared_ptr<bool> alive = _alive;
    auto init = BasePopupController::InitializeAsync();
    co_await std::move(init);
    if (!*alive) co_return;
    // Subscribing comes after the wait and the check, because the handlers capture this. Dispose
    // ends these subscriptions.
    if (_levelService) {
        _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });
    }
    const auto profile = Profile();
    if (!profile) DebugManager::WriteError(std::string(TAG) + "there is no user profile; the popup offers nothing.");
    if (const auto flock = profile ? profile->Energy() : nullptr) {
        _disposable->Add(flock->Value()->Subscribe([this](const int& amount) { OnSheepAmountChanged(amount); }));
        _disposable->Add(flock->Limit()->Subscribe([this](const int& limit) {
            if (const auto& model = Model()) model->LimitSheepAmount = limit;
            Render();
        }));
    }
    if (const auto ads = profile ? profile->AdsLobby() : nullptr) {
        _disposable->Add(ads->Value()->Subscribe([this](const int&) {
            if (const auto& model = Model()) model->IsAdsButtonActive = false;
            Render();
        }));
    }
    if (const auto freeTaken = profile ? profile->IsUserGotFreeSheeps() : nullptr) {
        _disposable->Add(freeTaken->Subscribe([this](const bool& taken) {
            if (const auto& model = Model()) model->IsOneTimeOfferActive = !taken;
            Render();
        }));
    }
    if (NotEnoughSheepView* view = View()) {
        _buttonClicked = view->ButtonClicked.Subscribe([this](ButtonActions action) { ButtonClicked(action); });
    }
}

// A new board can change how many sheep a match needs. If the flock cannot be read, its old
// numbers stay and the need is still updated.
void NotEnoughSheepController::OnConfigurationsUpdated() {
    const auto& model = Model();
    if (!model) return;
    ReadFlock();
    model->GameSheepAmount = BoardSheepAmount();
    Render();
}

void NotEnoughSheepController::OnSheepAmountChanged(int amount) {
    const auto& model = Model();
    if (!model) return;
    model->CurrentSheepAmount = amount;
    Render();
    // A hidden popup only updates its numbers. With 5 sheep needed, a change from 4 to 5 while
    // shown closes it, whatever brought the sheep.
    if (model->MissingSheep() <= 0 && IsShown()) Hide();
}

void NotEnoughSheepController::Show(const std::string& source) {
    const std::shared_ptr<bool> alive = _alive;
    if (const auto& model = Model()) {
        model->IsAdsButtonActive = false;
        // The price as the configuration says it now, not as it was when the scene began.
        auto read = [](NotEnoughSheepController* self, std::shared_ptr<bool> living,
                       std::shared_ptr<NotEnoughSheepModel> target) -> Task<void> {
            auto price = self->ReadPrice(target);
            co_await std::move(price);
            if (*living) self->Render();
        };
        // The lambda captures nothing: its arguments are kept in the coroutine's frame, while
        // captures would be lost with the lambda object when this block ends. Show does not wait
        // for the price, so the render below may still use the previous one.
        Engine::Tasks::Forget(read(this, alive, model));
        Render();
    }
    // A second Show without a Hide between them would otherwise leave the earlier timer in place
    // until its owner was replaced.
    if (_adsCheckDisposable) _adsCheckDisposable->Dispose();
    _adsCheckDisposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    _adsCheckDisposable->Add(Engine::Reactive::Interval(1.0, [this] {
        if (const auto& model = Model()) model->IsAdsButtonActive = false;
        Render();
    }));
    BasePopupController::Show(source);
}

void NotEnoughSheepController::Hide() {
    // The disposed object is kept, so IsCheckingAds reports false until Show makes a new one. Hide
    // can run before the first Show, hence the null test.
    if (_adsCheckDisposable) _adsCheckDisposable->Dispose();
    BasePopupController::Hide();
}

void NotEnoughSheepController::ButtonClicked(ButtonActions buttonAction) {
    switch (buttonAction) {
        case ButtonActions::SheepByCoins: BuySheepByCoins(); return;
        case ButtonActions::SheepByAds: return;
        case ButtonActions::Close:
            _analytics->Click("close_button", Source(), true);
            Hide();
            return;
        case ButtonActions::SheepByFree: TakeFreeSheep(); return;
    }
    // Each case returns, so only a value that matches none of them gets here.
    throw std::out_of_range("buttonAction: " + std::to_string(static_cast<int>(buttonAction)));
}

// Refreshes the model straight from the wallet, so an offer is not worked out from numbers a
// subscription has yet to deliver. On failure the model is left as it was.
bool NotEnoughSheepController::ReadFlock() {
    const auto& model = Model();
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    if (!model || !flock) {
        DebugManager::WriteError(std::string(TAG) + "there is no flock wallet; nothing is added.");
        return false;
    }
    model->CurrentSheepAmount = flock->GetAmount();
    model->LimitSheepAmount = flock->GetLimit();
    return true;
}

bool NotEnoughSheepController::CanOffer() {
    if (!ReadFlock()) return false;
    const auto& model = Model();
    if (model->MissingSheep() <= 0) {
        // Enough already (a refill came first): nothing to add, nothing spent.
        Hide();
        return false;
    }
    // Sheep are missing but there is no room: with 4 sheep, a limit of 4 and a need of 5, one is
    // missing and the offer is 0. The popup stays open.
    if (model->SheepOnOffer() <= 0) {
        DebugManager::WriteError(std::string(TAG) + "the flock is at its limit of " +
                                 std::to_string(model->LimitSheepAmount) + " sheep and a match needs " +
                                 std::to_string(model->GameSheepAmount) + "; no sheep can be added.");
        return false;
    }
    return true;
}

// The order matters: CanOffer refreshes the amounts from which Price is computed, and it also
// proves that the profile and flock exist, so they are used below without a test.
void NotEnoughSheepController::BuySheepByCoins() {
    _analytics->Click("buy_sheep_with_coin", Source(), true);
    if (!CanOffer()) return;
    const auto& model = Model();
    if (!model->IsPriceKnown) {
        DebugManager::WriteError(std::string(TAG) + "there is no sheep price; nothing is sold.");
        return;
    }
    const auto profile = Profile();
    const auto coins = profile->Coins();
    const auto flock = profile->Energy();
    // Only the sheep the flock can take are charged for.
    const std::int64_t offer = model->SheepOnOffer();
    // With 3 sheep, a need of 5, a limit of 4 and 10 coins a sheep, the offer is 1 and the price
    // 10. Too few coins lead to the shop, and the popup closes even if the scene has none.
    if (!coins || !coins->TrySubtract(model->Price())) {
        GoToShop();
        Hide();
        return;
    }
    if (flock->TryAdd(static_cast<std::int32_t>(offer)) && _userDataEventListener) {
        _userDataEventListener->BalanceChanged(RewardTypeId::Sheep, BalanceChangeReason::PaidWithCoins, Source());
    }
    if (_userDataEventListener) {
        _userDataEventListener->BalanceChanged(RewardTypeId::Coins, BalanceChangeReason::PaidWithCoins, Source());
    }
    GoToPreGameIfEnough();
}

void NotEnoughSheepController::TakeFreeSheep() {
    // The one-time offer stays until it actually added sheep.
    if (!CanOffer()) return;
    const auto& model = Model();
    const auto profile = Profile();
    // Taken before TryAdd, since a change in the flock's value makes OnSheepAmountChanged rewrite
    // the amount this is computed from.
    const std::int64_t offer = model->SheepOnOffer();
    if (profile->Energy()->TryAdd(static_cast<std::int32_t>(offer)) && _userDataEventListener) {
        _userDataEventListener->BalanceChanged(RewardTypeId::Sheep, BalanceChangeReason::Free, Source());
    }
    GoToPreGameIfEnough();
    if (const auto freeTaken = profile->IsUserGotFreeSheeps()) freeTaken->SetValue(true);
}

void NotEnoughSheepController::GoToPreGameIfEnough() {
    const auto profile = Profile();
    const auto& model = Model();
    const auto flock = profile ? profile->Energy() : nullptr;
    // After a top-up cut short by the limit the flock may still lack sheep; then no screen is
    // opened and this call does not hide the popup.
    if (!flock || !model || !flock->IsEnough(model->GameSheepAmount)) return;
    _uiLoader->ShowScreen<Screens::PreGame::PreGameScreenController>(Source());
    Hide();
}

void NotEnoughSheepController::GoToShop() {
    // Asking the loader for a screen this scene lacks would hide the current one.
    if (_uiLoader->GetPopup<Screens::Shop::IShopController>() == nullptr) {
        DebugManager::WriteError(std::string(TAG) + "there is no screen typeof = " +
                                 Services::UILoader::ControllerType::Of<Screens::Shop::IShopController>().FullName() +
                                 " in this scene; the current screen stays.");
        return;
    }
    _uiLoader->ShowScreen<Screens::Shop::IShopController>(Source());
}

void NotEnoughSheepController::Dispose() {
    *_alive = false;
    // The subscriptions and the timer call back into this object, so they end before the base
    // class is disposed.
    if (_disposable) _disposable->Dispose();
    if (_adsCheckDisposable) _adsCheckDisposable->Dispose();
    _configurationsUpdated.Dispose();
    _buttonClicked.Dispose();
    BasePopupController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
