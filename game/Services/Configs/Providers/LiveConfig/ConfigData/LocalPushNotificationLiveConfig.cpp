/*
 * Reads the whole list of notification records, not one per level, into rules that are looked up
 * by id or by kind. Each record must first name a defined kind; its numbers are then held to their
 * ranges and the rule is appended in record order. Both lookups scan that list from the front and
 * give a null pointer when nothing matches.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LocalPushNotificationLiveConfig.h"

#include <string>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLocalPushNotifications.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {
constexpr int MAX_HOURS = 365 * 24;
}  // namespace

void LocalPushNotificationLiveConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    using Record = Providers::LiveConfig::LiveConfigLocalPushNotifications;
    const auto records = service.GetConfigurationCollection<Record>();
    // No collection is accepted quietly: the list gains nothing and _missingData stays empty.
    if (!records) return;
    using Providers::LiveConfig::LiveConfigText;
    // Counts from 1 and includes skipped records, so the number in an error line is the position
    // in the downloaded list.
    int number = 0;
    for (const auto& record : *records) {
        ++number;
        Configs::NotificationType type{};
        if (!LiveConfigText::TryParseStrict(record->NotificationType, type)) {
            LiveConfigText::ReportRecordField(LiveConfigText::RecordNumber(Record::KEY, number), "NotificationType",
                                              "\"" + record->NotificationType +
                                                  "\" names no reminder kind; the record is skipped");
            continue;
        }
        // Hours far past a year are no reminder anyone waits for.
        const std::string where = LiveConfigText::RecordNumber(Record::KEY, number);
        // The kind is passed as itself and as its number. Only the delay may go down to -1; a
        // cooldown of 9000 hours is reported and held to 8760.
        _notifications.push_back(std::make_shared<const ConfigNotification>(
            type, static_cast<int>(type),
            LiveConfigText::Checked(where, "CooldownHours", record->CooldownInHours, 0, MAX_HOURS),
            LiveConfigText::Checked(where, "DayLimit", record->DayLimit, 0, LiveConfigText::AMOUNT_LIMIT),
            LiveConfigText::Checked(where, "NotificationDelayHours", record->NotificationDelayHours, -1, MAX_HOURS)));
    }
}

std::shared_ptr<const IConfigNotification> LocalPushNotificationLiveConfig::GetNotificationConfigById(int id) const {
    for (const auto& rule : _notifications) {
        // With duplicate ids the earliest record wins.
        if (rule->Id() == id) return rule;
    }
    return nullptr;
}

std::shared_ptr<const IConfigNotification> LocalPushNotificationLiveConfig::GetNotificationConfigByType(
    Configs::NotificationType notificationType) const {
    for (const auto& rule : _notifications) {
        if (rule->NotificationType() == notificationType) return rule;
    }
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
