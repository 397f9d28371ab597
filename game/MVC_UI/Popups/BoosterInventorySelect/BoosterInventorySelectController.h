/*
 * Ties the popup's model and view to the user, booster and level services. InitializeAsync makes
 * the subscriptions and Dispose ends them; between the two, Show and Hide may alternate, each
 * showing starting from fresh data.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/DI/DiContainer.h"
#include "engine/Reactive/Event.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Base/ControllerInterfaceEntry.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/IBoosterInventorySelectController.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectModel.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectView.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// The booster inventory before a match: the coin balance, one entry per inventory stack (equip one
// booster per tap, or buy the refill pack once the stack is used up) and the slots they fill.
class BoosterInventorySelectController final
    : public PopupFoundAs<BasePopupController<BoosterInventorySelectModel, BoosterInventorySelectView>,
                          ComponentPanels::BoosterSelection::IBoosterInventorySelectController> {
public:
    // container: the scene's, for the booster slots on the popup; may be empty (no slots drawn).
    BoosterInventorySelectController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::User::IUserService> userService,
                                     std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                     std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                     std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                     std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                     std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                                     std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                     std::weak_ptr<Engine::DI::DiContainer> container = {});


    Engine::Tasks::Task<void> InitializeAsync() override;
    // `source` goes to the base class unchanged; the balance is set before that call and the
    // stacks after it.
    void Show(const std::string& source) override;
    void Hide() override;
    // Both subscriptions have callbacks that hold a plain `this`, so they are ended here before
    // the base class is disposed.
    void Dispose() override;

    // Replaces the model's whole list instead of merging, so a stack that has left the inventory
    // drops out.
    void InitBoosterInventoryData();
    void CoinsAmountChanged();
    // Goes through Hide, so closing by the view's event also stops the entries' purchase
    // listening.
    void ClosePopup() { Hide(); }

protected:
    // The new model has a balance of 0 and no stacks until Show fills it.
    Engine::Tasks::Task<std::shared_ptr<BoosterInventorySelectModel>> CreateModelAsync() override;
    // A null view is passed on as it is, and InitializeAsync then stops early.
    Engine::Tasks::Task<BoosterInventorySelectView*> CreateViewAsync() override;

private:
    // Looked up on each call and not cached; null while the user data or the profile is missing.
    std::shared_ptr<Services::User::Wallets::WalletLong> CoinsWallet() const;

    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    // The popup does not use this itself; it only hands it to each entry's Init.
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    // Weak, so the popup does not keep the scene's container alive; it is locked only while the
    // view is created.
    std::weak_ptr<Engine::DI::DiContainer> _container;

    Engine::Reactive::Event<>::Subscription _closeSubscription;
    // Made on the wallet found during InitializeAsync, and left empty if there was none.
    Engine::Reactive::Event<>::Subscription _coinsSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
