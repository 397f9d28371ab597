#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Reactive/Event.h"
#include "game/Services/LiveOps/IPlayerData.h"
#include "game/Services/User/Data/BoosterItem.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// The profile's booster stacks, one per booster id, in list order. Also saved alone as "InventoryData".
class BoosterItemData {
public:
    BoosterItemData() = default;
    BoosterItemData(const BoosterItemData&) = delete;
    BoosterItemData& operator=(const BoosterItemData&) = delete;

    void AddItem(std::int32_t boosterId) { AddItem(boosterId, 1); }
    // A booster without a stack gets a new one of `stackSize` at the end.
    void AddItem(std::int32_t boosterId, std::int32_t stackSize);
    // Never below 0; an id without a stack is logged and raises nothing.
    void RemoveItem(std::int32_t boosterId);
    void InitBoosterItemFromKinoa(const std::vector<LiveOps::IPlayerData::BoosterItem>& items);

    const std::vector<std::shared_ptr<BoosterItem>>& BoosterItems() const { return _boosterItems; }
    std::shared_ptr<BoosterItem> Find(std::int32_t boosterId) const;
    Engine::Reactive::Event<>& BoosterItemChanged() { return _boosterItemChanged; }

private:
    friend void to_json(Json& j, const BoosterItemData& d);
    friend void from_json(const Json& j, BoosterItemData& d);

    std::vector<std::shared_ptr<BoosterItem>> _boosterItems;
    Engine::Reactive::Event<> _boosterItemChanged;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
