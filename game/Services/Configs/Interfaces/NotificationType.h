#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Kinds of local notification; the value doubles as the rule id, so 0 is unused.
enum class NotificationType : int {
    FlockRefilled = 1,
    DailyReward = 2,
    UserNotPlayed = 3,
    TestNotification = 4,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<NotificationType>, 4> NotificationTypeNames{{
    {"FlockRefilled", NotificationType::FlockRefilled},
    {"DailyReward", NotificationType::DailyReward},
    {"UserNotPlayed", NotificationType::UserNotPlayed},
    {"TestNotification", NotificationType::TestNotification},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::NotificationType> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::NotificationTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
