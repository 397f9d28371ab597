/*
 * Connects the shop's components to the template system and to the dependency container.
 * Registration attaches views and controllers to nodes and defers their wiring; injection, a
 * separate and later step, hands each controller its services. InjectShopWidgets serves widgets
 * already in a tree, while CreateShopSection and CreateShopItem build one from a template and
 * inject it at once. A section's view receives a factory that leads back to CreateShopItem, so
 * cards made later get their services in the same way.
 */
#include "game/MVC_UI/Screens/Shop/ShopComponentTypes.h"

#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/Screens/Shop/Item/ShopItemController.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionController.h"
#include "game/MVC_UI/Screens/Shop/ShopTemplates.h"
#include "game/Services/Audio/IAudioService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

namespace {

using Engine::DI::DiContainer;
using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

// The view is looked up in a deferred step because the node's components may be added in either
// order. The lambda holds references to the node and the context, so both must still exist when it
// runs. A missing view is reported as a template error, and the controller is left without one.
template <typename Controller, typename View>
void DeferOwnView(Controller& controller, Node& n, TemplateContext& ctx, const char* viewType) {
    Controller* self = &controller;
    ctx.Defer([self, &n, &ctx, viewType] {
        if (auto* view = n.GetComponent<View>()) {
            self->SetView(view);
        } else {
            ctx.Error(n, std::string("the node has no ") + viewType + " for its controller");
        }
    });
}

// The order matters: base services first, then the view's user service and card factory, and last
// the section's own Construct, because that one starts the initialisation.
void InjectSection(ShopItemSectionController& section, const std::shared_ptr<DiContainer>& container) {
    DiContainer& di = *container;
    // The qualified name picks the base class's five-argument Construct, not the section's
    // overload that takes the level service.
    section.ShopItemSectionController::BaseComponentController::Construct(
        di.TryResolve<Services::Audio::IAudioService>(), di.TryResolve<Services::UILoader::IUILoader>(),
        di.TryResolve<Services::User::IUserService>(), di.TryResolve<Services::Analytics::IAnalytics>(),
        di.TryResolve<Services::User::IUserDataEventListener>());
    if (ShopItemSectionView* view = section.SectionView()) {
        // Makes sure the nodes are bound before the view is used; if the deferred step already did
        // it, this does nothing.
        view->Bind();
        view->SetUserService(di.TryResolve<Services::User::IUserService>());
        // A weak pointer keeps the view from holding the container alive. Once the container is
        // gone the factory returns null, and UpdateShopItems skips that item.
        std::weak_ptr<DiContainer> weak = container;
        view->SetItemFactory([weak](Node& parent) -> ShopItemController* {
            const auto locked = weak.lock();
            return locked ? CreateShopItem(parent, locked) : nullptr;
        });
    }
    section.Construct(di.TryResolve<Services::LevelStars::ILevelService>());
}

// As for a section, the base services come before the item's own. Services are asked for with
// TryResolve, so one that is not registered does not stop the rest from being handed over.
void InjectItem(ShopItemController& item, const std::shared_ptr<DiContainer>& container) {
    DiContainer& di = *container;
    item.ShopItemController::BaseComponentController::Construct(
        di.TryResolve<Services::Audio::IAudioService>(), di.TryResolve<Services::UILoader::IUILoader>(),
        di.TryResolve<Services::User::IUserService>(), di.TryResolve<Services::Analytics::IAnalytics>(),
        di.TryResolve<Services::User::IUserDataEventListener>());
    ShopItemController::Services_ services;
    services.ShopSpritesDatabase = di.TryResolve<Services::Rewards::Data::ShopSpritesDatabase>();
    services.UserService = di.TryResolve<Services::User::IUserService>();
    services.RewardService = di.TryResolve<Services::Rewards::IRewardService>();
    services.IAPService = di.TryResolve<Services::Purchases::IIAPService>();
    services.TimerService = di.TryResolve<Services::Timer::ITimerService>();
    services.SignalBus = di.TryResolve<Engine::DI::SignalBus>();
    services.LevelService = di.TryResolve<Services::LevelStars::ILevelService>();
    services.BoostersData = di.TryResolve<ShopItemController::BoostersData>();
    services.LiveOpsService = di.TryResolve<Services::LiveOps::ILiveOpsService>();
    services.BoosterService = di.TryResolve<Services::Boosters::IBoosterService>();
    services.Templates = di.TryResolve<ShopTemplates>();
    item.Construct(std::move(services));
}

}  // namespace

// The names given here are the ones templates use. Each view defers its Bind until the tree is
// built, since Bind looks up child nodes.
void RegisterShopComponents(Engine::Scene::ComponentRegistry& registry) {
    registry.Register("ShopItemSectionView", [](Node& n, const json&, TemplateContext& ctx) {
        auto& view = n.AddComponent<ShopItemSectionView>();
        auto* self = &view;
        ctx.Defer([self] { self->Bind(); });
    });
    registry.Register("ShopItemSectionController", [](Node& n, const json&, TemplateContext& ctx) {
        auto& controller = n.AddComponent<ShopItemSectionController>();
        DeferOwnView<ShopItemSectionController, ShopItemSectionView>(controller, n, ctx, "ShopItemSectionView");
    });
    registry.Register("ShopItemView", [](Node& n, const json&, TemplateContext& ctx) {
        auto& view = n.AddComponent<ShopItemView>();
        auto* self = &view;
        ctx.Defer([self] { self->Bind(); });
    });
    registry.Register("ShopItemController", [](Node& n, const json&, TemplateContext& ctx) {
        auto& controller = n.AddComponent<ShopItemController>();
        DeferOwnView<ShopItemController, ShopItemView>(controller, n, ctx, "ShopItemView");
    });
}

void InjectShopWidgets(Node& root, const std::shared_ptr<DiContainer>& container) {
    if (!container) return;
    std::vector<ShopItemSectionController*> sections;
    // The true flag asks for inactive nodes too; sections and cards can be hidden at this point
    // and still need their services.
    root.GetComponentsInChildren<ShopItemSectionController>(sections, true);
    for (auto* section : sections) InjectSection(*section, container);
    std::vector<ShopItemController*> items;
    root.GetComponentsInChildren<ShopItemController>(items, true);
    for (auto* item : items) InjectItem(*item, container);
}

// A missing container, template or controller gives null. InjectSection dereferences the
// container, which is sound here because a section can only exist if the container supplied the
// templates.
ShopItemSectionController* CreateShopSection(Node& parent, const std::shared_ptr<DiContainer>& container) {
    const auto templates = container ? container->TryResolve<ShopTemplates>() : nullptr;
    Node* root = templates ? templates->Create(ShopTemplates::SECTION_TEMPLATE, &parent) : nullptr;
    auto* section = root != nullptr ? root->GetComponent<ShopItemSectionController>() : nullptr;
    if (section == nullptr) return nullptr;
    InjectSection(*section, container);
    return section;
}

// Follows the same steps as CreateShopSection. The result has services but no model yet; the
// section view sets that next.
ShopItemController* CreateShopItem(Node& parent, const std::shared_ptr<DiContainer>& container) {
    const auto templates = container ? container->TryResolve<ShopTemplates>() : nullptr;
    Node* root = templates ? templates->Create(ShopTemplates::ITEM_TEMPLATE, &parent) : nullptr;
    auto* item = root != nullptr ? root->GetComponent<ShopItemController>() : nullptr;
    if (item == nullptr) return nullptr;
    InjectItem(*item, container);
    return item;
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
