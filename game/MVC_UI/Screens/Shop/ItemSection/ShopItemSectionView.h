#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionModel.h"
#include "game/Services/User/Data/IShopItemLimitData.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

class ShopItemController;

// content/ui/ShopSection.json (and the special-offer panel of ShopView.json): a section's title and
// its item cards, made once, by the first drawing of a model that has items.
class ShopItemSectionView : public BaseUIView<ShopItemSectionModel> {
public:
    // Builds one item card under the parent, its services injected; null when that gives nothing.
    using ItemFactory = std::function<ShopItemController*(Engine::Scene::Node& parent)>;

    void Bind();
    void Initialize() override;
    void UpdateView(const ShopItemSectionModel& model) override;
    void Dispose() override;

    void SetItemFactory(ItemFactory factory) { _itemFactory = std::move(factory); }
    void SetUserService(std::shared_ptr<Services::User::IUserService> userService) { _userService = std::move(userService); }

    // Whether the section makes a card for the item: a bought-out record, or an item never
    // offered (availability 0) without a record, gets none.
    static bool IsItemOffered(Services::User::Data::IShopItemLimitData* limits, const Services::Configs::IShopItem& item);

    const std::vector<Engine::Scene::ComponentRef<ShopItemController>>& Items() const { return _shopItems; }
    Engine::Scene::Node* ItemsParent() const { return _itemsParent.Get(); }

private:
    void UpdateShopItems(const ShopItemSectionModel& model);

    Engine::Scene::ComponentRef<Engine::UI::Text> _title;
    Engine::Scene::NodeRef _itemsParent;
    ItemFactory _itemFactory;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::vector<Engine::Scene::ComponentRef<ShopItemController>> _shopItems;
    bool _bound = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
