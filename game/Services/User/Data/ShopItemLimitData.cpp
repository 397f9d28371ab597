/*
 * Converts the shop's purchase limits to and from JSON, as one object per item id inside
 * "_limits". Reading merges into the map: an id found in the record replaces its entry, and other
 * ids already held stay.
 */
#include "game/Services/User/Data/ShopItemLimitData.h"

#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

void to_json(Json& j, const LimitData& l) {
    j = Json::object();
    j["Amount"] = l.Amount;
    j["AmountPerDay"] = l.AmountPerDay;
    j["CooldownTimestamp"] = l.CooldownTimestamp;
    j["DailyRestoreDay"] = l.DailyRestoreDay;
}

void from_json(const Json& j, LimitData& l) {
    if (!RecordJson::IsObject(j, "LimitData")) return;
    RecordJson::Member(j, "LimitData", "Amount", l.Amount);
    RecordJson::Member(j, "LimitData", "AmountPerDay", l.AmountPerDay);
    RecordJson::Member(j, "LimitData", "CooldownTimestamp", l.CooldownTimestamp);
    RecordJson::Member(j, "LimitData", "DailyRestoreDay", l.DailyRestoreDay);
}

void to_json(Json& j, const ShopItemLimitData& d) {
    Json limits = Json::object();
    for (const auto& [id, limit] : d._limits) limits[id] = limit;
    j = Json::object();
    j["_limits"] = std::move(limits);
}

void from_json(const Json& j, ShopItemLimitData& d) {
    if (!RecordJson::IsObject(j, "ShopItemLimitData")) return;
    const auto it = j.find("_limits");
    // A missing or null list counts as no limits and is not logged.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        RecordJson::LogWrongType("ShopItemLimitData", "_limits", *it);
        return;
    }
    for (const auto& [id, value] : it->items()) {
        // Checked before the entry is read, because from_json would just return on a wrong type
        // and an all-zero limit would then be stored for the item.
        if (!value.is_object()) {
            RecordJson::LogWrongType("ShopItemLimitData", "_limits", value);
            continue;
        }
        LimitData limit;
        from_json(value, limit);
        d._limits[id] = limit;
    }
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
