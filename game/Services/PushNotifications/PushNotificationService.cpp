/*
 * Schedules device notifications when the game is suspended and clears them when it starts or
 * returns from a pause. A fixed table of rules decides what to announce, and the service gathers
 * their answers for a provider that InitializeAsync creates. Deliveries reported by that provider
 * go back to the rule with the same id, and those the rule accepts become analytics impressions. A
 * separate path answers a signal with a permission dialog and records in the player's profile that
 * the question was put. Before the provider exists, scheduling and clearing do nothing.
 */
#include "game/Services/PushNotifications/PushNotificationService.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Tasks.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Interfaces/NotificationType.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"
#include "game/Services/PushNotifications/DeviceNotificationProvider.h"
#include "game/Services/PushNotifications/Notifications/NotificationRules.h"
#include "game/Signals/PushNotificationPermissionSignal.h"

namespace QuorvexGames::Ramfold::Services::PushNotifications {
namespace {
constexpr const char* LOG_HEADER = "PushNotifications";
constexpr const char* IMPRESSION_CONTEXT = "push_notification";
constexpr const char* ALLOW_CLICK = "allow_push_notifications";
constexpr const char* NATIVE_POPUP_CONTEXT = "push_notification_native_popup";

// Finds the name by searching the table and lowercases it without adding separators, so a name
// "DailyReward" gives "dailyreward" and the impression "push_dailyreward". A value that is not in
// the table gives an empty string.
std::string LowerName(Configs::NotificationType type) {
    std::string name;
    for (const auto& entry : Configs::NotificationTypeNames) {
        if (entry.Value == type) name = entry.Name;
    }
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
}  // namespace

using namespace Notifications;

PushNotificationService::PushNotificationService(
    std::shared_ptr<ApplicationState::ApplicationStateFacade> applicationStateFacade,
    std::shared_ptr<Timer::ITimerService> timerService, std::shared_ptr<Configs::IConfigService> configService,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<User::IUserService> userService,
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<UILoader::IUILoader> uiLoader,
    std::shared_ptr<Engine::Sdk::Notifications::LocalNotifications> device)
    : _userService(userService),
      _timerService(timerService),
      _analytics(std::move(analytics)),
      _uiLoader(std::move(uiLoader)),
      _applicationStateFacade(std::move(applicationStateFacade)),
      _signalBus(std::move(signalBus)),
      _device(std::move(device)) {
    // The number of the configuration type doubles as the notification id that Rule later searches
    // for. The initialiser list copies timerService and userService instead of moving them because
    // the rules built here still need them.
    _notifications = {
        {static_cast<int>(Configs::NotificationType::DailyReward),
         std::make_shared<DailyRewardNotification>(timerService, userService, configService)},
        {static_cast<int>(Configs::NotificationType::UserNotPlayed),
         std::make_shared<UserNotPlayedNotification>(timerService, userService, configService)},
        {static_cast<int>(Configs::NotificationType::FlockRefilled),
         std::make_shared<FlockRefilledNotification>(timerService, userService, configService)},
    };
}

// The subscriptions capture a raw this, so they must be released before the members they reach are
// destroyed.
PushNotificationService::~PushNotificationService() { Dispose(); }

Engine::Tasks::Task<void> PushNotificationService::InitializeAsync() {
    const auto token = _cancellationTokenSource.Token();
    if (!Engine::Loop::FrameLoop::Main().IsMainThread()) co_await Engine::Tasks::SwitchToMainThread();
    // Dispose may have run while the switch of threads was pending; throwing here keeps a disposed
    // service from creating a provider and subscribing.
    token.ThrowIfCancellationRequested();

    _pushNotificationProvider = std::make_shared<DeviceNotificationProvider>(_device);
    co_await _pushNotificationProvider->Init();
    for (const auto& [id, rule] : _notifications) {
        // A rule whose configuration cannot be read stays without one and never notifies.
        try {
            co_await rule->Init();
        } catch (const std::exception& e) {
            DebugManager::WriteError("The configuration of notification " + std::to_string(id) +
                                         " could not be loaded: " + e.what(),
                                     LOG_HEADER);
        }
        // Checked outside the try block, so a cancellation ends the whole initialisation instead
        // of being logged as a configuration error.
        token.ThrowIfCancellationRequested();
    }
    ClearNotificationSaveDataIfNewDay();
    // Subscribed before CheckAndClear so that a delivery reported during its status check reaches
    // the rules, and after the new day check so that old cached data is already gone.
    _deliveredSubscription = _pushNotificationProvider->NotificationWasDelivered().Subscribe(
        [this](int id, DeviceNotificationStatus status) { OnNotificationWasDelivered(id, status); });
    CheckAndClear();
    if (_applicationStateFacade) {
        // Connected only once the rules are initialised and leftovers cleared; an earlier suspend
        // could ask a rule whose configuration is still loading.
        _suspendSubscription =
            _applicationStateFacade->ApplicationSuspendServices().Subscribe([this] { CreatePushNotifications(); });
        _pauseSubscription = _applicationStateFacade->ApplicationPauseStateChanged().Subscribe(
            [this](bool paused) { OnApplicationPauseStateChanged(paused); });
    }
    if (_signalBus) {
        _permissionSignal = _signalBus->SubscribeScoped<Signals::PushNotificationPermissionSignal>(
            [this](const Signals::PushNotificationPermissionSignal&) { AskPushNotifications(); });
    }
}

// Cancelling first makes an initialisation that is still suspended stop at its next token check.
// The destructor calls this too, so it may run twice on one service.
void PushNotificationService::Dispose() {
    _cancellationTokenSource.Cancel();
    _suspendSubscription.Dispose();
    _pauseSubscription.Dispose();
    _deliveredSubscription.Dispose();
    _permissionSignal.Dispose();
}

// Follows service, data and profile afresh on each call and gives null as soon as one of them is
// missing, so callers must test the result.
std::shared_ptr<User::Data::ILocalPushNotificationData> PushNotificationService::Records() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->LocalPushNotificationData() : nullptr;
}

// The pointer is borrowed from the table, which keeps ownership; an id outside the table gives
// null.
NotificationBase* PushNotificationService::Rule(int id) const {
    for (const auto& [ruleId, rule] : _notifications) {
        if (ruleId == id) return rule.get();
    }
    return nullptr;
}

void PushNotificationService::ClearNotificationSaveDataIfNewDay() {
    if (!_timerService || !_timerService->IsNewDayStarted()) return;
    for (const auto& [id, rule] : _notifications) rule->ClearCacheData();
}

// The status check runs while the rules still hold their schedule times, since a delivery it
// reports is judged by them. Forgetting those times has to stay the last step.
void PushNotificationService::CheckAndClear() {
    if (!_pushNotificationProvider) return;
    _pushNotificationProvider->CheckPushNotificationIntentStatus();
    _pushNotificationProvider->ClearPushNotifications();
    // A cancelled notification was never shown: its time must not count it as delivered later.
    for (const auto& [id, rule] : _notifications) rule->ForgetScheduleTime();
}

// Permission is read at each suspend, so a grant or refusal since the last one takes effect
// without a restart.
void PushNotificationService::CreatePushNotifications() {
    if (!_pushNotificationProvider || !_device || !_device->IsPermissionGranted()) return;
    // Runs while the game saves: whatever fails here, the others are still asked and the save goes on.
    std::vector<PushNotificationData> notifications;
    for (const auto& [id, rule] : _notifications) {
        try {
            notifications.push_back(rule->GetPushNotificationData());
        } catch (const std::exception& e) {
            DebugManager::WriteError("Notification " + std::to_string(id) + " could not be prepared: " + e.what(),
                                     LOG_HEADER);
            // Keeps one entry per rule: if the second of three rules throws, the list still has
            // three entries and the second is empty, which means nothing to schedule.
            notifications.emplace_back();
        }
    }
    try {
        _pushNotificationProvider->CreatePushNotifications(notifications);
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("The notifications could not be scheduled: ") + e.what(), LOG_HEADER);
    }
}

// Only the return from a pause acts here; scheduling hangs on the suspend event instead.
void PushNotificationService::OnApplicationPauseStateChanged(bool paused) {
    if (paused) return;
    CheckAndClear();
}

void PushNotificationService::OnNotificationWasDelivered(int notificationId, DeviceNotificationStatus status) {
    auto* rule = Rule(notificationId);
    if (rule == nullptr) return;
    // The rule has the final word on whether the status counts as a delivery, and a refusal leaves
    // no impression.
    if (!rule->NotificationDelivered(status)) return;
    if (_analytics) {
        _analytics->Impression("push_" + LowerName(rule->NotificationType()), IMPRESSION_CONTEXT, true);
    }
}

// Shows the dialog only when there are records to keep the answer in, the question was not put
// before, and this session is marked as needing it.
void PushNotificationService::AskPushNotifications() {
    const auto records = Records();
    if (!records || records->IsPermissionAsked() || !records->IsNeedAskPermissionThisAppSession()) return;
    if (!_uiLoader) return;
    auto* dialog = _uiLoader->ShowPopup<MVC::Popups::DefaultDialogController>(std::string(DIALOG_SOURCE));
    // Nothing is recorded as asked on this path, so a later signal can try again.
    if (dialog == nullptr) {
        DebugManager::WriteError("The notification permission dialog could not be shown", LOG_HEADER);
        return;
    }
    using Model = MVC::Popups::DefaultDialogModel;
    auto model = std::make_shared<Model>();
    model->HeaderText = std::string(HEADER_TEXT);
    model->ContextText = std::string(CONTEXT_TEXT);
    model->AcceptText = std::string(ACCEPT_TEXT);
    model->AcceptButtonColor = Configs::ButtonColor::blue;
    model->SheepType = Model::SheepHeaderType::PushNotification;
    model->HideCloseCross = false;
    // The dialog holds these actions, so a strong pointer would keep the service alive as long as
    // the dialog. With the weak one, a button pressed after the service is gone does nothing.
    const std::weak_ptr<PushNotificationService> weak = weak_from_this();
    model->AcceptAction = [weak] {
        if (const auto self = weak.lock()) self->GetUserNotificationPermission();
    };
    // Closing also counts as an answer: the question is marked as asked, but the system request is
    // not made.
    model->CloseAction = [weak] {
        if (const auto self = weak.lock()) self->SetPermissionAsked();
    };
    dialog->SetModel(std::move(model));
}

void PushNotificationService::GetUserNotificationPermission() {
    // Asked once the player chose: a quit before the system answers must not bring the dialog back.
    SetPermissionAsked();
    if (!_device) return;
    const std::weak_ptr<PushNotificationService> weak = weak_from_this();
    // Serves both the immediate and the later answer. A refusal reports nothing, and the service
    // may be gone by the time the system replies.
    const auto reportGrant = [weak](bool granted) {
        const auto self = weak.lock();
        if (!granted || !self || !self->_analytics) return;
        self->_analytics->Click(ALLOW_CLICK, NATIVE_POPUP_CONTEXT, true);
    };
    // With permission already granted there is nothing to request, yet the click is still counted.
    if (_device->IsPermissionGranted()) {
        reportGrant(true);
        return;
    }
    _device->RequestPermission(reportGrant);
}

void PushNotificationService::SetPermissionAsked() {
    if (const auto records = Records()) records->SetIsPermissionAsked(true);
}

}  // namespace QuorvexGames::Ramfold::Services::PushNotifications
