#pragma once

#include <optional>
#include <string>

#include "game/Services/User/Data/DateTime.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {

// One notification to schedule; the empty value (every field unset) means none.
struct PushNotificationData {
    std::optional<int> Id;
    std::optional<std::string> Title;  // absent or empty: nothing to schedule
    std::optional<std::string> Description;
    std::optional<std::string> IconSmall;
    std::optional<std::string> IconLarge;
    std::optional<User::Data::DateTime> NotificationDate;  // on the game clock

    PushNotificationData() = default;
    PushNotificationData(int id, std::string title, std::string description, User::Data::DateTime notificationDate,
                         std::string iconSmall, std::string iconLarge)
        : Id(id),
          Title(std::move(title)),
          Description(std::move(description)),
          IconSmall(std::move(iconSmall)),
          IconLarge(std::move(iconLarge)),
          NotificationDate(notificationDate) {}

    bool IsEmpty() const { return !Title || Title->empty(); }
    bool operator==(const PushNotificationData&) const = default;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
