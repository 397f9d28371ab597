/*
 * Runs the shop popup: loads the catalogue into a model, creates the view with its services, and
 * shows or hides the blocking panel on a signal. CreateModelAsync also writes a limit record for
 * each catalogue item the player has none for, and the section views later read those records to
 * decide which cards to make. CreateViewAsync injects the widgets already in the loaded tree and
 * gives the view a factory for further sections. The container is held weakly, so it is locked at
 * each use.
 */
#include "game/MVC_UI/Screens/Shop/ShopController.h"

#include <exception>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderComponents.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionController.h"
#include "game/MVC_UI/Screens/Shop/ShopComponentTypes.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

using Engine::Tasks::Task;

ShopController::ShopController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                               std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                               std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                               std::shared_ptr<Services::Configs::IConfigService> configService,
                               std::shared_ptr<Services::User::IUserService> userService,
                               std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                               std::shared_ptr<Engine::DI::SignalBus> signalBus, std::weak_ptr<Engine::DI::DiContainer> container)
    : PopupFoundAs(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                   std::move(userDataEventListener), Services::Analytics::ContextScreen::Shop),
      _configService(std::move(configService)),
      _userService(std::move(userService)),
      _signalBus(std::move(signalBus)),
      _container(std::move(container)) {}

Task<void> ShopController::InitializeAsync() {
    auto init = BaseUIController::InitializeAsync();
    co_await std::move(init);
    // Subscribes after the base initialisation, and only if there is no subscription yet, so a
    // repeated call does not handle the signal twice.
    if (_signalBus && !_blockSubscription) {
        _blockSubscription =
            _signalBus->Subscribe<Signals::ShopBlockSignal>([this](const Signals::ShopBlockSignal& s) { OnShopBlockSignal(s); });
    }
}

void ShopController::Show(const std::string& source) {
    BaseUIController::Show(source);
    // Each showing starts unblocked, whatever the last signal left on the panel.
    if (ShopView* view = View()) view->SetShopBlockPanelActiveStatus(false);
}

void ShopController::Hide() { BaseUIController::Hide(); }

void ShopController::Dispose() {
    // The handler captures this, so it is removed from the bus before the base class is disposed;
    // the reset makes a second call skip the removal.
    if (_signalBus && _blockSubscription) _signalBus->Unsubscribe<Signals::ShopBlockSignal>(*_blockSubscription);
    _blockSubscription.reset();
    BaseUIController::Dispose();
}

void ShopController::OnShopBlockSignal(const Signals::ShopBlockSignal& signal) {
    // A signal that arrives while there is no view is dropped, not remembered.
    if (ShopView* view = View()) view->SetShopBlockPanelActiveStatus(signal.IsBlocked());
}

// A catalogue that fails to load or is absent gives an empty model, so the shop can still open
// without sections.
Task<std::shared_ptr<ShopModel>> ShopController::CreateModelAsync() {
    std::shared_ptr<Services::Configs::IShopContent> shop;
    if (_configService) {
        try {
            auto request = _configService->GetConfig<Services::Configs::IShopContent>(0);
            // Awaited inside the try block, so an error raised during loading is caught as well as
            // one from the call itself.
            shop = co_await std::move(request);
        } catch (const std::exception& e) {
            DebugManager::WriteError(std::string("The shop catalogue could not be read: ") + e.what(), "[ShopController] :");
        }
    }
    if (!shop) co_return std::make_shared<ShopModel>();
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    const auto limits = profile ? profile->ShopItems() : nullptr;
    if (limits) {
        for (const auto& section : shop->ShopSections()) {
            if (!section) continue;
            for (const auto& item : section->ShopItems()) {
                if (!item) continue;
                const std::string key = std::to_string(item->Id());
                // An existing record holds what the player has left and must not be refilled. An
                // item with availability 1 starts with Amount 1; once that has dropped to 0, the
                // next load leaves it at 0.
                if (limits->HasItem(key)) continue;
                // Taken by reference, so the two assignments change the player's stored record and
                // not a copy.
                auto& record = limits->Get(key);
                record.Amount = item->Availability();
                record.AmountPerDay = item->AvailabilityPerDay();
            }
        }
    }
    co_return std::make_shared<ShopModel>(ShopSections(shop->ShopSections().begin(), shop->ShopSections().end()));
}

Task<ShopView*> ShopController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    ShopView* view = co_await std::move(load);
    if (view == nullptr) co_return nullptr;
    // If the container is already gone, the view is returned without injected services or a
    // section factory.
    if (const auto container = _container.lock()) {
        ComponentPanels::UserHeader::InjectUserHeaders(view->GetNode(), *container);
        InjectShopWidgets(view->GetNode(), container);
        std::weak_ptr<Engine::DI::DiContainer> weak = container;
        view->SetSectionFactory([weak](Engine::Scene::Node& parent) -> ShopItemSectionController* {
            const auto locked = weak.lock();
            return locked ? CreateShopSection(parent, locked) : nullptr;
        });
    }
    co_return view;
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
