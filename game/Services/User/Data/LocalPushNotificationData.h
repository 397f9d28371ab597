/*
 * Holds the permission flags and the notification records by id in memory, and lets the JSON
 * functions reach the fields directly as friends.
 */
#pragma once

#include <map>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/User/Data/ILocalPushNotificationData.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

class LocalPushNotificationData final : public ILocalPushNotificationData {
public:
    bool IsPermissionAsked() const override { return _isPermissionAsked; }
    void SetIsPermissionAsked(bool value) override { _isPermissionAsked = value; }
    bool IsNeedAskPermissionThisAppSession() const override { return _isNeedAskPermissionThisAppSession; }
    void SetIsNeedAskPermissionThisAppSession(bool value) override { _isNeedAskPermissionThisAppSession = value; }
    // Looking up a missing id inserts it, so use HasItem to test for one. The map is node-based:
    // the reference stays valid while other ids are added.
    Notification& Get(int id) override { return _notifications[id]; }
    void Set(int id, const Notification& notification) override { _notifications[id] = notification; }
    bool HasItem(int id) const override { return _notifications.contains(id); }

    // Read-only access for walking through the records without the insertion that Get can cause.
    const std::map<int, Notification>& Notifications() const { return _notifications; }

private:
    friend void to_json(Json& j, const LocalPushNotificationData& d);
    friend void from_json(const Json& j, LocalPushNotificationData& d);

    bool _isPermissionAsked = false;
    bool _isNeedAskPermissionThisAppSession = false;
    std::map<int, Notification> _notifications;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
