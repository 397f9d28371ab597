#pragma once

#include <memory>

#include "game/Services/Boosters/Data/Booster.h"
#include "game/Services/User/Data/BoosterSlot.h"

namespace QuorvexGames::Ramfold::Services::Boosters::Data {

// One booster slot for the next match: the profile's own slot object and the booster it holds.
class BoosterSelection {
public:
    using BoosterSlot = DeviceData::Booster::BoosterSlot;

    explicit BoosterSelection(std::shared_ptr<BoosterSlot> slot) : Slot(std::move(slot)) {}

    // False for a locked slot, a full slot, or a sum cut at the cap.
    bool TrySetBoosterToSlot(int id, int amount, int boosterCap) {
        if (!Slot->IsOpen()) return false;
        if (!Booster) {
            Booster = std::make_shared<Data::Booster>(id, amount, boosterCap);
            return true;
        }
        return Booster->TryAddAmount(amount);
    }
    void RemoveBoosterFromSlot() { Booster.reset(); }
    void UnlockSlot() { Slot->UnlockSlot(); }
    bool IsBoosterInSlot() const { return Booster != nullptr; }
    void UpdateBoosterCapAmount(int newCap) {
        if (Booster) Booster->SetBoosterCapAmount(newCap);
    }

    std::shared_ptr<BoosterSlot> Slot;
    std::shared_ptr<Data::Booster> Booster;  // none: the slot is empty
};

}  // namespace QuorvexGames::Ramfold::Services::Boosters::Data
