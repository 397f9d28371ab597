/*
 * Stores the five values of one notification rule and hands them out through the
 * IConfigNotification getters, with no setters.
 */
#pragma once

#include "game/Services/Configs/Interfaces/IConfigNotification.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One notification rule, set once.
class ConfigNotification : public IConfigNotification {
public:
    // Values are stored as given, without range checks. The four int arguments stand side by side,
    // so a swapped pair still compiles.
    ConfigNotification(Configs::NotificationType notificationType, int id, int cooldownInHours, int dayLimit,
                       int notificationDelayHours)
        : _notificationType(notificationType),
          _id(id),
          _cooldownInHours(cooldownInHours),
          _dayLimit(dayLimit),
          _notificationDelayHours(notificationDelayHours) {}

    // The type needs its Configs:: prefix because inside the class the bare name means this
    // method.
    Configs::NotificationType NotificationType() const override { return _notificationType; }
    int Id() const override { return _id; }
    int CooldownInHours() const override { return _cooldownInHours; }
    int DayLimit() const override { return _dayLimit; }
    int NotificationDelayHours() const override { return _notificationDelayHours; }

private:
    Configs::NotificationType _notificationType;
    int _id;
    int _cooldownInHours;
    int _dayLimit;
    int _notificationDelayHours;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
