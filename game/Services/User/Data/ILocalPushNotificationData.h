#pragma once

#include "game/Services/User/Data/Notification.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

class ILocalPushNotificationData {
public:
    virtual ~ILocalPushNotificationData() = default;
    virtual bool IsPermissionAsked() const = 0;
    virtual void SetIsPermissionAsked(bool value) = 0;
    // Not saved: false at every start.
    virtual bool IsNeedAskPermissionThisAppSession() const = 0;
    virtual void SetIsNeedAskPermissionThisAppSession(bool value) = 0;
    // An id without a record gets an empty one, which is saved from then on.
    virtual Notification& Get(int id) = 0;
    virtual void Set(int id, const Notification& notification) = 0;
    virtual bool HasItem(int id) const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
