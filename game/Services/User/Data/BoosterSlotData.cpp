/*
 * Keeps the player's booster slots in memory and converts them to and from the saved record.
 * Construction and the reading of a JSON object both end in Init, which fills an empty list with
 * the defaults. Unlocking a slot and replacing the list from live-ops data raise the change event,
 * while loading from JSON raises none.
 */
#include "game/Services/User/Data/BoosterSlotData.h"

#include <algorithm>

#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::DeviceData::Booster {

void to_json(User::Data::Json& j, const BoosterSlot& s) {
    j = User::Data::Json::object();
    j["_id"] = s._id;
    j["_isOpen"] = s._isOpen;
}

void from_json(const User::Data::Json& j, BoosterSlot& s) {
    namespace RecordJson = User::Data::RecordJson;
    // Anything but an object leaves the slot as the caller made it.
    if (!RecordJson::IsObject(j, "BoosterSlot")) return;
    RecordJson::Member(j, "BoosterSlot", "_id", s._id);
    RecordJson::Member(j, "BoosterSlot", "_isOpen", s._isOpen);
}

}  // namespace QuorvexGames::Ramfold::Services::DeviceData::Booster

namespace QuorvexGames::Ramfold::Services::User::Data {

BoosterSlotData::BoosterSlotData() { Init(); }

void BoosterSlotData::Init() {
    if (_boosterSlots.empty()) InitBoosterSlots();
}

void BoosterSlotData::InitBoosterSlots() {
    _boosterSlots.clear();
    for (int id = 0; id < DEFAULT_SLOT_COUNT; ++id) _boosterSlots.push_back(std::make_shared<BoosterSlot>(id));
}

void BoosterSlotData::UnlockSlot(std::int32_t slotId) {
    const auto it = std::find_if(_boosterSlots.begin(), _boosterSlots.end(),
                                 [slotId](const auto& slot) { return slot->ID() == slotId; });
    // An unknown id changes nothing, so listeners are not notified.
    if (it == _boosterSlots.end()) return;
    (*it)->UnlockSlot();
    _boosterSlotsChanged.Raise();
}

// Replaces the whole list with new slot objects. Pointers taken from the earlier list keep their
// slots alive, but those slots no longer belong to this data.
void BoosterSlotData::InitBoosterSlotsFromKinoa(const std::vector<LiveOps::IPlayerData::BoosterSlot>& slots) {
    _boosterSlots.clear();
    for (const auto& slot : slots) _boosterSlots.push_back(std::make_shared<BoosterSlot>(slot.Id, slot.IsOpen));
    _boosterSlotsChanged.Raise();
}

void to_json(Json& j, const BoosterSlotData& d) {
    Json slots = Json::array();
    for (const auto& slot : d._boosterSlots) slots.push_back(*slot);
    j = Json::object();
    j["BoosterSlots"] = std::move(slots);
}

void from_json(const Json& j, BoosterSlotData& d) {
    if (!RecordJson::IsObject(j, "BoosterSlotData")) return;
    // Collected aside and swapped in at the end, so a record without the list keeps the current
    // slots, which are the three closed defaults in a new instance.
    std::vector<std::shared_ptr<BoosterSlotData::BoosterSlot>> slots;
    const bool present = RecordJson::Array<BoosterSlotData::BoosterSlot>(j, "BoosterSlotData", "BoosterSlots",
                                                                          [&slots](const Json& element) {
        auto slot = std::make_shared<BoosterSlotData::BoosterSlot>();
        from_json(element, *slot);
        slots.push_back(std::move(slot));
    });
    if (present) d._boosterSlots = std::move(slots);
    // A saved empty list would leave the player without slots for good: it reads like a missing one.
    d.Init();
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
