#pragma once

#include "game/Services/Configs/Interfaces/NotificationType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One local-notification rule (item interface).
class IConfigNotification {
public:
    virtual ~IConfigNotification() = default;

    virtual Configs::NotificationType NotificationType() const = 0;
    virtual int Id() const = 0;  // always the numeric value of the kind
    virtual int CooldownInHours() const = 0;
    virtual int DayLimit() const = 0;
    virtual int NotificationDelayHours() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
