#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Reactive/Event.h"
#include "game/Services/LiveOps/IPlayerData.h"
#include "game/Services/User/Data/BoosterSlot.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// The profile's booster slots, in list order.
class BoosterSlotData {
public:
    using BoosterSlot = DeviceData::Booster::BoosterSlot;
    static constexpr int DEFAULT_SLOT_COUNT = 3;

    // Three closed slots 0, 1, 2.
    BoosterSlotData();
    BoosterSlotData(const BoosterSlotData&) = delete;
    BoosterSlotData& operator=(const BoosterSlotData&) = delete;

    // An absent or empty list becomes the three default slots.
    void Init();
    void UnlockSlot(std::int32_t slotId);
    const std::vector<std::shared_ptr<BoosterSlot>>& GetBoosterSlots() const { return _boosterSlots; }
    void InitBoosterSlotsFromKinoa(const std::vector<LiveOps::IPlayerData::BoosterSlot>& slots);
    Engine::Reactive::Event<>& BoosterSlotsChanged() { return _boosterSlotsChanged; }

private:
    friend void to_json(Json& j, const BoosterSlotData& d);
    friend void from_json(const Json& j, BoosterSlotData& d);

    void InitBoosterSlots();

    std::vector<std::shared_ptr<BoosterSlot>> _boosterSlots;
    Engine::Reactive::Event<> _boosterSlotsChanged;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
