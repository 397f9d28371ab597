#pragma once

#include <memory>
#include <vector>

#include "game/Services/IInitialize.h"
#include "game/Services/User/Data/BoosterItem.h"

namespace QuorvexGames::Ramfold::Services::Inventory {

// The player's booster stacks; every change is written to the device.
class IInventory : public IInitialize {
public:
    ~IInventory() override = default;

    virtual void AddItem(int id) = 0;
    virtual void AddItem(int id, int stackSize) = 0;
    // One less, never below 0.
    virtual void RemoveItem(int id) = 0;
    // The stacks themselves (shared with the profile), in list order.
    virtual std::vector<std::shared_ptr<User::Data::BoosterItem>> GetAllBoosters() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Inventory
