/*
 * Holds the shop catalogue as read-only sections, each with its items, and each item with its
 * price and rewards. Values are gathered in a ShopItemValues, moved into a ShopItem and from then
 * on read only through the interface getters. Sections, items and rewards are shared pointers to
 * const, so a caller can keep one after the catalogue itself is gone. AcquireData has to run
 * before ShopSections has anything to return.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RewardValue.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"
#include "game/Services/Configs/Interfaces/IShopPrice.h"
#include "game/Services/Configs/Interfaces/IShopSection.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The shop catalogue from the item and section records. An item record whose
// price type, product kind or a reward type names nothing is left out with
// an error; the rest of the shop stays.
class Shop : public IShopContent, public Providers::LiveConfig::ILiveConfig {
public:
    // Pairs the amount with its price type, since the number alone does not tell what it is paid
    // in.
    class ShopPrice : public IShopPrice {
    public:
        ShopPrice(PriceType type, float price) : _type(type), _price(price) {}
        PriceType Type() const override { return _type; }
        float Price() const override { return _price; }

    private:
        PriceType _type;
        float _price;
    };

    using ShopReward = RewardValue;

    // Mutable staging form of an item: ReadItem fills it field by field and may abandon it
    // halfway, so a ShopItem is built only from a record that passed its checks.
    struct ShopItemValues {
        int Id = 0;
        int SectionId = 0;
        int Level = 0;
        std::string ItemName;
        std::string ProductId;
        Engine::Sdk::ProductType ProductType = Engine::Sdk::ProductType::Consumable;
        // In column order with unused columns left out, so an index here need not match the column
        // number: if only the second column counts, its reward is at index 0.
        std::vector<std::shared_ptr<const IReward>> Rewards;
        PriceType PriceKind = PriceType::None;
        // ReadItem lets through only values from 0 to LiveConfigText::AMOUNT_LIMIT.
        float Price = 0.0F;
        int Availability = 0;
        int AvailabilityPerDay = 0;
        int Priority = 0;
        // In seconds; ReadItem limits it to between 0 and one year.
        float Cooldown = 0.0F;
    };

    class ShopItem : public IShopItem {
    public:
        // The price is built from _values and not from the parameter, which has already been moved
        // from by then.
        explicit ShopItem(ShopItemValues values)
            : _values(std::move(values)), _price(_values.PriceKind, _values.Price) {}

        // Whether a reward column counts: neither empty nor "-".
        static bool ValidReward(std::string_view text) { return !text.empty() && text != "-"; }

        int Id() const override { return _values.Id; }
        int SectionId() const override { return _values.SectionId; }
        int Level() const override { return _values.Level; }
        std::string ItemName() const override { return _values.ItemName; }
        std::string ProductId() const override { return _values.ProductId; }
        Engine::Sdk::ProductType ProductType() const override { return _values.ProductType; }
        // Returns a reference into this item, as Price does, so the item must be kept alive while
        // the result is in use.
        const std::vector<std::shared_ptr<const IReward>>& Rewards() const override { return _values.Rewards; }
        const IShopPrice& Price() const override { return _price; }
        int Availability() const override { return _values.Availability; }
        int AvailabilityPerDay() const override { return _values.AvailabilityPerDay; }
        int Priority() const override { return _values.Priority; }
        float Cooldown() const override { return _values.Cooldown; }

    private:
        // Must stay declared before _price: members are initialised in declaration order, and
        // _price reads its type and amount from here.
        ShopItemValues _values;
        ShopPrice _price;
    };

    // Keeps the items in the order it is given; AcquireData sorts them by priority before building
    // the section.
    class ShopSection : public IShopSection {
    public:
        ShopSection(int id, std::string name, int priority, std::vector<std::shared_ptr<const IShopItem>> shopItems)
            : _id(id), _name(std::move(name)), _priority(priority), _shopItems(std::move(shopItems)) {}
        int Id() const override { return _id; }
        std::string Name() const override { return _name; }
        int Priority() const override { return _priority; }
        const std::vector<std::shared_ptr<const IShopItem>>& ShopItems() const override { return _shopItems; }

    private:
        int _id;
        std::string _name;
        int _priority;
        std::vector<std::shared_ptr<const IShopItem>> _shopItems;
    };

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // Refers to the member itself, so a later AcquireData call changes what the caller sees
    // through it; copy the pointers to keep a fixed view.
    const std::vector<std::shared_ptr<const IShopSection>>& ShopSections() const override { return _shopSections; }

private:
    // Sorted by ascending priority, with record order kept for ties.
    std::vector<std::shared_ptr<const IShopSection>> _shopSections;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
