/*
 * Declares the shop screen's controller, which pairs a ShopModel with a ShopView and can also be
 * found as IShopController. Model and view come from two asynchronous overrides, and showing,
 * hiding and disposal are overridden as well. Purchase blocking arrives from outside as a
 * ShopBlockSignal, with an optional id standing for the subscription.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/DI/SignalBus.h"
#include "game/MVC_UI/Base/BaseUIController.h"
#include "game/MVC_UI/Base/ControllerInterfaceEntry.h"
#include "game/MVC_UI/Screens/Shop/IShopController.h"
#include "game/MVC_UI/Screens/Shop/ShopModel.h"
#include "game/MVC_UI/Screens/Shop/ShopView.h"
#include "game/Signals/ShopBlockSignal.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// The shop screen: the special offer and one section per catalogue section, all made once at
// the start of the main scene. The item being bought blocks the whole screen until its claim ends.
class ShopController final : public PopupFoundAs<BaseUIController<ShopModel, ShopView>, IShopController> {
public:
    // ShopView::UpdateView compares section ids with a literal 0 for the offer and lists only ids
    // above 0, so a change here has to be made there too.
    static constexpr int SPECIAL_OFFER_SECTION_ID = 0;

    ShopController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                   std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                   std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                   std::shared_ptr<Services::Configs::IConfigService> configService,
                   std::shared_ptr<Services::User::IUserService> userService,
                   std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                   std::shared_ptr<Engine::DI::SignalBus> signalBus, std::weak_ptr<Engine::DI::DiContainer> container);

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;

    void OnShopBlockSignal(const Signals::ShopBlockSignal& signal);

protected:
    Engine::Tasks::Task<std::shared_ptr<ShopModel>> CreateModelAsync() override;
    Engine::Tasks::Task<ShopView*> CreateViewAsync() override;

private:
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    // Held weakly, so the screen does not keep the container alive; it has to be locked, and the
    // result checked, before use.
    std::weak_ptr<Engine::DI::DiContainer> _container;
    // Empty means no subscription is held, so no id value has to be reserved for that.
    std::optional<Engine::DI::SignalSubscriptionId> _blockSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
