/*
 * Describes when one type of local notification may be shown, with the times kept in whole hours.
 * The record only carries the values to and from JSON; it applies no limit itself.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One local-notification rule.
class LiveConfigLocalPushNotifications final : public FeatureConfigurationRecord<LiveConfigLocalPushNotifications> {
public:
    static constexpr std::string_view KEY = "local_push_notification_config";
    static constexpr std::uint16_t VERSION = 1;

    std::string NotificationType;
    // A fractional value such as 1.5 hours makes the read throw, while 2.0 is taken as 2.
    int CooldownInHours = 0;
    int DayLimit = 0;
    int NotificationDelayHours = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("NotificationType", record.NotificationType);
        // The JSON name has no "In", unlike the field.
        visit("CooldownHours", record.CooldownInHours);
        visit("DayLimit", record.DayLimit);
        visit("NotificationDelayHours", record.NotificationDelayHours);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
