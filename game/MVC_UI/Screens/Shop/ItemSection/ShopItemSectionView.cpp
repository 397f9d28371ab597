/*
 * Draws a shop section and creates its item cards. UpdateView sets the section's visibility and
 * title, then UpdateShopItems asks the injected factory for a card per offered item and hands each
 * card's controller a filled model. Cards are made once: later updates leave them alone, and it is
 * the card's own model that changes. The factory and user service should be set before a model
 * with items is drawn.
 */
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionView.h"

#include <string>

#include "engine/Scene/TemplateBinder.h"
#include "game/MVC_UI/Screens/Shop/Item/ShopItemController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

void ShopItemSectionView::Bind() {
    if (_bound) return;
    _bound = true;
    Engine::Scene::TemplateBinder binder(GetNode(), "ShopItemSectionView");
    // The title is optional; its text sits on the title node or on its label.
    Engine::Scene::Node* title = binder.Optional("Title/Label");
    if (title == nullptr) title = binder.Optional("Title");
    if (title != nullptr) _title = title->GetComponent<Engine::UI::Text>();
    if (Engine::Scene::Node* items = binder.RequireNode("Items")) _itemsParent = items->Ref();
}

void ShopItemSectionView::Initialize() {
    BaseUIView::Initialize();
    Bind();
    _shopItems.clear();
}

// The player's record outranks the catalogue: an item with availability 1 but a recorded amount of
// 0 is not offered. Only zero means none left, so a negative amount still gets a card.
bool ShopItemSectionView::IsItemOffered(Services::User::Data::IShopItemLimitData* limits,
                                        const Services::Configs::IShopItem& item) {
    const std::string key = std::to_string(item.Id());
    if (limits != nullptr && limits->HasItem(key)) {
        return limits->Get(key).Amount != 0;
    }
    return item.Availability() != 0;
}

void ShopItemSectionView::UpdateView(const ShopItemSectionModel& model) {
    GetNode().SetActive(model.IsAnyItemOpenedByLevel());
    if (auto* title = _title.Get()) title->SetText(model.Name());
    UpdateShopItems(model);
    // Every item bought out (the one-time special offer, say): an empty panel has nothing to offer.
    if (model.Items() && !model.Items()->empty() && _shopItems.empty()) GetNode().SetActive(false);
}

void ShopItemSectionView::UpdateShopItems(const ShopItemSectionModel& model) {
    // While the factory or the items are missing nothing is made, and a later update tries again.
    // Existing cards end the method, which prevents duplicates on each redraw.
    if (!_itemFactory || !model.Items() || !_shopItems.empty()) return;
    Engine::Scene::Node* parent = _itemsParent.Get();
    if (parent == nullptr) return;
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    const auto limits = profile ? profile->ShopItems() : nullptr;
    for (const auto& item : *model.Items()) {
        // Without a profile limits is null, and the item's own availability decides.
        if (!item || !IsItemOffered(limits.get(), *item)) continue;
        ShopItemController* controller = _itemFactory(*parent);
        if (controller == nullptr) continue;
        auto itemModel = std::make_shared<ShopItemModel>();
        itemModel->ID(item->Id());
        itemModel->ItemName(item->ItemName());
        itemModel->Reward(ShopItemModel::RewardList(item->Rewards().begin(), item->Rewards().end()));
        itemModel->Price(ShopPrice{item->Price().Type(), item->Price().Price()});
        itemModel->Availability(item->Availability());
        itemModel->AvailabilityPerDay(item->AvailabilityPerDay());
        itemModel->Priority(item->Priority());
        itemModel->ProductId(item->ProductId());
        itemModel->Cooldown(item->Cooldown());
        itemModel->IsItemAvailableByTimer(true);
        itemModel->Level(item->Level());
        // Handed over only when every field is set, so the controller never sees a half-filled
        // item.
        controller->SetModel(std::move(itemModel));
        _shopItems.emplace_back(controller);
    }
}

void ShopItemSectionView::Dispose() { BaseUIView::Dispose(); }

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
