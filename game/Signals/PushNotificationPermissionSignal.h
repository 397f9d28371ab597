#pragma once

namespace QuorvexGames::Ramfold::Signals {

// Time to ask the player for permission to send notifications.
class PushNotificationPermissionSignal {};

}  // namespace QuorvexGames::Ramfold::Signals
