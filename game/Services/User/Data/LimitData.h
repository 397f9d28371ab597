#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// One shop item's purchase limits.
struct LimitData {
    std::int32_t Amount = 0;
    std::int32_t AmountPerDay = 0;
    // Whole seconds of cooldown left at the last save: a duration, not a point in time.
    std::int64_t CooldownTimestamp = 0;
    // Local midnight, in clock ticks, of the day the daily amount was last restored; 0 before
    // the first restore (records from older versions).
    std::int64_t DailyRestoreDay = 0;

    bool operator==(const LimitData&) const = default;
};

void to_json(Json& j, const LimitData& l);
void from_json(const Json& j, LimitData& l);

}  // namespace QuorvexGames::Ramfold::Services::User::Data
