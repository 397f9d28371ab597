/*
 * Runs the booster inventory popup, feeding the coin balance and the inventory stacks from the
 * services into the model that the view draws. InitializeAsync links the view's close event, the
 * wallet's change event and the entries once the base setup is done. Show then refreshes the
 * balance and the stacks, and later wallet changes touch the balance alone. Hide stops the entries
 * listening for coin purchases, and Dispose ends the two subscriptions.
 */
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectController.h"

#include <utility>
#include <vector>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Engine::Tasks::Task;

namespace {
constexpr const char* LOG_HEADER = "[BoosterInventorySelectController] :";
}

BoosterInventorySelectController::BoosterInventorySelectController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::User::IUserService> userService,
    std::shared_ptr<Services::UILoader::IUILoader> uiLoader, std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
    std::shared_ptr<Services::LevelStars::ILevelService> levelService, std::weak_ptr<Engine::DI::DiContainer> container)
    : PopupFoundAs(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::BoosterInventory),
      _userService(std::move(userService)),
      _boosterService(std::move(boosterService)),
      _levelService(std::move(levelService)),
      _container(std::move(container)) {}

Task<std::shared_ptr<BoosterInventorySelectModel>> BoosterInventorySelectController::CreateModelAsync() {
    co_return std::make_shared<BoosterInventorySelectModel>();
}

Task<BoosterInventorySelectView*> BoosterInventorySelectController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    BoosterInventorySelectView* view = co_await std::move(load);
    // The slots on the popup draw from the scene's services.
    if (view != nullptr) {
        // When the container is already gone, the injection is skipped and the view is still
        // returned.
        if (const auto container = _container.lock()) {
            ComponentPanels::BoosterSelection::InjectBoosterSlotPanels(view->GetNode(), container);
        }
    }
    co_return view;
}

Task<void> BoosterInventorySelectController::InitializeAsync() {
    auto base = BasePopupController::InitializeAsync();
    co_await std::move(base);
    BoosterInventorySelectView* view = View();
    // The steps below all need the view, so without one the setup ends here, and no wallet
    // subscription is made either.
    if (view == nullptr) co_return;
    _closeSubscription = view->ClosePopup.Subscribe([this] { ClosePopup(); });
    if (const auto coins = CoinsWallet()) {
        _coinsSubscription = coins->OnChange().Subscribe([this] { CoinsAmountChanged(); });
    } else {
        DebugManager::WriteError("There is no coins wallet; the balance is not shown", LOG_HEADER);
    }
    for (auto* entry : view->BoosterButtons()) {
        // The entries come from the template without services, so each is given them here before
        // its Init is started.
        entry->Construct(nullptr, _uiLoader, _userService, _analytics, _userDataEventListener);
        // Init is not awaited: this method may finish before an entry's Init has.
        Engine::Tasks::Forget(entry->Init(_boosterService, _userService, _levelService, _userDataEventListener));
    }
}

// Follows the chain from service to data to profile to coins and gives null at the first missing
// link, so callers must check the result.
std::shared_ptr<Services::User::Wallets::WalletLong> BoosterInventorySelectController::CoinsWallet() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->Coins() : nullptr;
}

void BoosterInventorySelectController::Show(const std::string& source) {
    if (const auto& model = Model()) {
        const auto coins = CoinsWallet();
        // Without a wallet the balance is set to 0, so an amount from an earlier showing does not
        // stay on screen.
        model->CoinsAmount(coins ? coins->GetAmount() : 0);
    }
    BasePopupController::Show(source);
    // The stacks are read again on each showing, which picks up changes made while the popup was
    // closed. This comes before CaptureAnalytic so that the entries are refreshed first.
    InitBoosterInventoryData();
    if (BoosterInventorySelectView* view = View()) {
        for (auto* entry : view->BoosterButtons()) entry->CaptureAnalytic();
    }
}

// Pairs each stack's ID with the amount the booster service reports for it, skipping null stacks.
// Without a booster service the model gets an empty list.
void BoosterInventorySelectController::InitBoosterInventoryData() {
    const auto& model = Model();
    if (!model) return;
    std::vector<BoosterInventoryData> items;
    if (_boosterService) {
        for (const auto& stack : _boosterService->GetAllBoostersFromInventory()) {
            if (stack) items.emplace_back(stack->ID(), _boosterService->GetBoosterInventoryAmount(stack->ID()));
        }
    }
    // The flag's setter raises no update, but the data's setter does, and the view reads the flag
    // during that redraw. It must therefore be up before the data is written, and down afterwards
    // so that a later coin change does not reset the entries.
    model->IsNeedUpdateBoosterInventory(true);
    model->BoostersInventoryData(std::move(items));
    model->IsNeedUpdateBoosterInventory(false);
}

void BoosterInventorySelectController::CoinsAmountChanged() {
    const auto coins = CoinsWallet();
    // A missing wallet leaves the last amount in place, unlike Show, which writes 0.
    if (const auto& model = Model(); model && coins) model->CoinsAmount(coins->GetAmount());
}

void BoosterInventorySelectController::Hide() {
    // Coins bought after this showing are no longer any entry's to celebrate.
    if (BoosterInventorySelectView* view = View()) {
        for (auto* entry : view->BoosterButtons()) entry->StopListeningToCoinPurchase();
    }
    BasePopupController::Hide();
}

void BoosterInventorySelectController::Dispose() {
    // The close event is a member of the view, so its subscription is touched only while there is
    // a view. The wallet's event does not depend on the view and is released in either case.
    if (View() != nullptr) _closeSubscription.Dispose();
    _coinsSubscription.Dispose();
    BasePopupController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
