#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "game/Services/Boosters/Data/BoosterSelection.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/IInitialize.h"
#include "game/Services/User/Data/BoosterItem.h"

namespace QuorvexGames::Ramfold::Services::Boosters {

// The booster slots of the next match, filled from the inventory.
class IBoosterService : public IInitialize {
public:
    using BoostersData = Configs::Providers::LocalConfig::ScriptableData::BoostersData;
    using SelectionPtr = std::shared_ptr<Data::BoosterSelection>;
    using BoosterItemPtr = std::shared_ptr<User::Data::BoosterItem>;
    static constexpr int ALL_SLOTS = -1;

    ~IBoosterService() override = default;

    // The slot id whose contents changed; ALL_SLOTS for every slot.
    virtual Engine::Reactive::Event<int>& SlotBoosterChanged() = 0;
    virtual Engine::Reactive::Event<>& SlotUnlocked() = 0;

    virtual bool TryUnlockNextSlot() = 0;
    virtual const std::vector<SelectionPtr>& GetBoosterSelection() const = 0;
    virtual SelectionPtr GetBoosterSelectionBySlotId(int slotId) const = 0;
    virtual SelectionPtr GetBoosterSelectionByBoosterId(int boosterId) const = 0;
    virtual bool IsFirstBoosterSlotLocked() const = 0;
    virtual std::shared_ptr<const BoostersData> GetBoosterData() const = 0;
    virtual void AddBoosterToInventory(int id, int amount) = 0;
    // One booster less.
    virtual void RemoveBoosterFromInventory(int id) = 0;
    // Refills every slot from the stacks.
    virtual void EquipBoosters() = 0;
    virtual std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const = 0;
    virtual BoosterItemPtr GetBoosterFromInventoryById(int id) const = 0;
    virtual std::optional<std::string> GetBoosterNameByID(int id) const = 0;
    virtual void AddBoosterToSlot(int boosterID, int amount) = 0;
    virtual void RemoveBoosterFromSlot(int slotId) = 0;
    // The stack's amount not equipped in a slot.
    virtual int GetBoosterInventoryAmount(int boosterId) const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Boosters
