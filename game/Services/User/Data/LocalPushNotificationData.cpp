/*
 * Converts the notification state of the user record to and from JSON, with dates as ISO text and
 * the integer ids as object keys. Reading is tolerant: a malformed entry is logged and skipped,
 * and the entries after it still load.
 */
#include "game/Services/User/Data/LocalPushNotificationData.h"

#include <charconv>
#include <string>

#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

namespace {
// A missing date leaves out unchanged without a log line. A value that is not text, or text that
// does not parse, is logged and leaves it unchanged too.
void ReadDateTime(const Json& j, const char* name, DateTime& out) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_string()) {
        if (const auto parsed = DateTime::ParseIsoText(it->get_ref<const std::string&>())) {
            out = *parsed;
            return;
        }
    }
    RecordJson::LogWrongType("Notification", name, *it);
}
}  // namespace

void to_json(Json& j, const Notification& n) {
    j = Json::object();
    // Stored as the enum's number, so renumbering the enum would change what existing records
    // mean.
    j["NotificationType"] = static_cast<int>(n.NotificationType);
    j["AmountSeen"] = n.AmountSeen;
    j["LastSent"] = n.LastSent.ToIsoText();
    j["ScheduledTo"] = n.ScheduledTo.ToIsoText();
}

void from_json(const Json& j, Notification& n) {
    if (!RecordJson::IsObject(j, "Notification")) return;
    RecordJson::Member(j, "Notification", "NotificationType", n.NotificationType);
    RecordJson::Member(j, "Notification", "AmountSeen", n.AmountSeen);
    ReadDateTime(j, "LastSent", n.LastSent);
    ReadDateTime(j, "ScheduledTo", n.ScheduledTo);
}

void to_json(Json& j, const LocalPushNotificationData& d) {
    Json notifications = Json::object();
    // JSON keys are text, so id 12 is written under "12".
    for (const auto& [id, notification] : d._notifications) notifications[std::to_string(id)] = notification;
    j = Json::object();
    j["_isPermissionAsked"] = d._isPermissionAsked;
    j["_notifications"] = std::move(notifications);
}

void from_json(const Json& j, LocalPushNotificationData& d) {
    if (!RecordJson::IsObject(j, "LocalPushNotificationData")) return;
    RecordJson::Member(j, "LocalPushNotificationData", "_isPermissionAsked", d._isPermissionAsked);
    const auto it = j.find("_notifications");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        RecordJson::LogWrongType("LocalPushNotificationData", "_notifications", *it);
        return;
    }
    for (const auto& [key, value] : it->items()) {
        int id = 0;
        // The whole key must be a number that fits an int: "12" is accepted, while "12a" stops
        // early and is refused.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        if (error != std::errc() || end != key.data() + key.size() || !value.is_object()) {
            // The key is passed along with the value, so the report can tell which entry was
            // dropped.
            RecordJson::LogWrongType("LocalPushNotificationData", "_notifications", Json{{key, value}});
            continue;
        }
        // Starts from defaults, so fields the record lacks do not inherit values from an entry
        // already held under this id.
        Notification notification;
        from_json(value, notification);
        d._notifications[id] = notification;
    }
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
