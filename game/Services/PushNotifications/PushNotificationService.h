/*
 * Owns the notification rules and ties them to the device, the application state, analytics and
 * the permission dialog. The constructor only builds the rule table; InitializeAsync creates the
 * provider and subscribes to the events that drive everything afterwards. Dispose ends those
 * subscriptions, so work happens between these two calls. The signal and application state
 * handlers share the same rules and provider.
 */
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DI/Hooks.h"
#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Sdk/Notifications.h"
#include "engine/Tasks/Cancellation.h"
#include "game/ApplicationStateFacade/ApplicationStateFacade.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/PushNotifications/IPushNotificationProvider.h"
#include "game/Services/PushNotifications/IPushNotificationService.h"
#include "game/Services/PushNotifications/Notifications/NotificationBase.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {

// Dialog and permission callbacks take weak references from enable_shared_from_this, so the
// service has to be owned by a shared_ptr. Otherwise those references are empty and the dialog's
// buttons have no effect.
class PushNotificationService final : public IPushNotificationService,
                                      public Engine::DI::IDisposable,
                                      public std::enable_shared_from_this<PushNotificationService> {
public:
    static constexpr std::string_view DIALOG_SOURCE = "push_notification";
    static constexpr std::string_view HEADER_TEXT = "Stay Updated";
    static constexpr std::string_view CONTEXT_TEXT =
        "Enable notifications to get updates on new levels, events, and exclusive rewards";
    static constexpr std::string_view ACCEPT_TEXT = "Allow";

    // `device`: the local notifications and permission of this machine.
    PushNotificationService(std::shared_ptr<ApplicationState::ApplicationStateFacade> applicationStateFacade,
                            std::shared_ptr<Timer::ITimerService> timerService,
                            std::shared_ptr<Configs::IConfigService> configService,
                            std::shared_ptr<Engine::DI::SignalBus> signalBus,
                            std::shared_ptr<User::IUserService> userService,
                            std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<UILoader::IUILoader> uiLoader,
                            std::shared_ptr<Engine::Sdk::Notifications::LocalNotifications> device =
                                Engine::Sdk::Notifications::LocalNotifications::Device());
    ~PushNotificationService() override;

    // Throws when Dispose cancels it midway, while a rule that fails to load is only logged.
    Engine::Tasks::Task<void> InitializeAsync() override;
    // The notifications are local to the device, so no connection is needed.
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "PushNotificationService"; }
    void Dispose() override;

    // The rules in the order every walk takes.
    const std::vector<std::pair<int, std::shared_ptr<Notifications::NotificationBase>>>& Rules() const {
        return _notifications;
    }

private:
    void ClearNotificationSaveDataIfNewDay();
    void CreatePushNotifications();
    void OnApplicationPauseStateChanged(bool paused);
    // Ignores ids that belong to no rule.
    void OnNotificationWasDelivered(int notificationId, DeviceNotificationStatus status);
    void CheckAndClear();
    void AskPushNotifications();
    void GetUserNotificationPermission();
    void SetPermissionAsked();
    // Null while the user data or profile is not available.
    std::shared_ptr<User::Data::ILocalPushNotificationData> Records() const;
    // A borrowed pointer, null for an unknown id.
    Notifications::NotificationBase* Rule(int id) const;

    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<Timer::ITimerService> _timerService;
    std::shared_ptr<Analytics::IAnalytics> _analytics;
    std::shared_ptr<UILoader::IUILoader> _uiLoader;
    std::shared_ptr<ApplicationState::ApplicationStateFacade> _applicationStateFacade;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Engine::Sdk::Notifications::LocalNotifications> _device;
    // A vector of pairs rather than a map, so the order is that of the constructor's list and not
    // that of the ids. Lookup by id is a linear search, which is enough for a table this short.
    std::vector<std::pair<int, std::shared_ptr<Notifications::NotificationBase>>> _notifications;
    // Null until InitializeAsync reaches its creation; CheckAndClear and CreatePushNotifications
    // test for that.
    std::shared_ptr<IPushNotificationProvider> _pushNotificationProvider;

    // Cancelled in Dispose and not renewed, so a disposed service cannot be initialised again.
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    // The handlers behind these subscriptions hold a raw this, which is why Dispose must release
    // them before the object goes.
    Engine::Reactive::Event<int, DeviceNotificationStatus>::Subscription _deliveredSubscription;
    Engine::Reactive::Event<>::Subscription _suspendSubscription;
    Engine::Reactive::Event<bool>::Subscription _pauseSubscription;
    Engine::Reactive::Disposable _permissionSignal;
};

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
