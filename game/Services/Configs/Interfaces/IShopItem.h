#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sdk/ProductType.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Interfaces/IShopPrice.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One shop item (item interface).
class IShopItem {
public:
    virtual ~IShopItem() = default;

    virtual int Id() const = 0;  // its decimal text keys the saved purchase limits
    virtual int SectionId() const = 0;
    virtual int Level() const = 0;  // level from which it is offered
    virtual std::string ItemName() const = 0;
    virtual std::string ProductId() const = 0;  // "-" when not sold for money
    virtual Engine::Sdk::ProductType ProductType() const = 0;
    virtual const std::vector<std::shared_ptr<const IReward>>& Rewards() const = 0;  // one to three
    virtual const IShopPrice& Price() const = 0;
    virtual int Availability() const = 0;  // purchases allowed in total
    virtual int AvailabilityPerDay() const = 0;
    virtual int Priority() const = 0;
    virtual float Cooldown() const = 0;  // seconds between purchases
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
