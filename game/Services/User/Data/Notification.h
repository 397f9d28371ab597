#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/NotificationType.h"
#include "game/Services/User/Data/DateTime.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// The stored state of one notification rule; unset dates hold the default date-time.
struct Notification {
    Configs::NotificationType NotificationType{};
    std::int32_t AmountSeen = 0;
    DateTime LastSent;
    DateTime ScheduledTo;

    bool operator==(const Notification&) const = default;
};

void to_json(Json& j, const Notification& n);
void from_json(const Json& j, Notification& n);

}  // namespace QuorvexGames::Ramfold::Services::User::Data
