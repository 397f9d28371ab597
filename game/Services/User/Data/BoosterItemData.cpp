/*
 * Changes the booster stacks and converts them to and from the saved JSON record. AddItem and
 * RemoveItem find the stack by id, change it and then raise the change event. Loading through
 * from_json or InitBoosterItemFromKinoa replaces the list without raising it, and whoever still
 * holds an old stack no longer sees later changes.
 */
#include "game/Services/User/Data/BoosterItemData.h"

#include <algorithm>
#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

void to_json(Json& j, const BoosterItem& i) {
    j = Json::object();
    j["_id"] = i._id;
    j["_amount"] = i._amount;
}

void from_json(const Json& j, BoosterItem& i) {
    // A value that is not an object leaves the item untouched, so a new one stays at id 0, amount
    // 0.
    if (!RecordJson::IsObject(j, "BoosterItem")) return;
    RecordJson::Member(j, "BoosterItem", "_id", i._id);
    RecordJson::Member(j, "BoosterItem", "_amount", i._amount);
}

std::shared_ptr<BoosterItem> BoosterItemData::Find(std::int32_t boosterId) const {
    const auto it = std::find_if(_boosterItems.begin(), _boosterItems.end(),
                                 [boosterId](const auto& item) { return item->ID() == boosterId; });
    return it == _boosterItems.end() ? nullptr : *it;
}

void BoosterItemData::AddItem(std::int32_t boosterId, std::int32_t stackSize) {
    if (auto item = Find(boosterId)) {
        // Adding 2 to a stack of 3 makes 5 in the same object, so its holders see the new amount.
        item->AddToStack(stackSize);
    } else {
        _boosterItems.push_back(std::make_shared<BoosterItem>(boosterId, stackSize));
    }
    _boosterItemChanged.Raise();
}

void BoosterItemData::RemoveItem(std::int32_t boosterId) {
    auto item = Find(boosterId);
    if (!item) {
        DebugManager::WriteError("There is no item with ID = " + std::to_string(boosterId) + ". You can't remove it");
        return;
    }
    // A stack that reaches 0 stays in the list, and a later AddItem refills it in place.
    item->RemoveFromStack();
    _boosterItemChanged.Raise();
}

void BoosterItemData::InitBoosterItemFromKinoa(const std::vector<LiveOps::IPlayerData::BoosterItem>& items) {
    _boosterItems.clear();
    for (const auto& item : items) _boosterItems.push_back(std::make_shared<BoosterItem>(item.BoosterID, item.Amount));
}

void to_json(Json& j, const BoosterItemData& d) {
    Json items = Json::array();
    for (const auto& item : d._boosterItems) items.push_back(*item);
    j = Json::object();
    j["BoosterItems"] = std::move(items);
}

void from_json(const Json& j, BoosterItemData& d) {
    if (!RecordJson::IsObject(j, "BoosterItemData")) return;
    // Filled aside and moved in only when the array is reported present; otherwise the current
    // stacks remain.
    std::vector<std::shared_ptr<BoosterItem>> items;
    const bool present = RecordJson::Array<BoosterItem>(j, "BoosterItemData", "BoosterItems", [&items](const Json& e) {
        auto item = std::make_shared<BoosterItem>();
        from_json(e, *item);
        items.push_back(std::move(item));
    });
    if (present) d._boosterItems = std::move(items);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
