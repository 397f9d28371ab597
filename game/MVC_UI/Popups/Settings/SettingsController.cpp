/*
 * Runs the settings popup: it builds the model from the audio, haptic and user services, listens
 * to the view's button event and applies each click to the service behind it. Showing is
 * asynchronous: the view is drawn at once, then the configuration is awaited, and the match is
 * paused only if no other show or hide has happened meanwhile. The fields _showing, _holdsPause
 * and _pauseFound carry that state between Show, Hide and the close button. A close that should
 * give the pause back has to call RestorePause before Hide, because Hide forgets what was found.
 */
#include "game/MVC_UI/Popups/Settings/SettingsController.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Device/Clipboard.h"
#include "engine/Device/Url.h"
#include "engine/Settings/DeploymentSettings.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/SendEmail.h"
#include "game/Haptic/HapticVibration.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameController.h"
#include "game/Services/Configs/Interfaces/ISettingsViewConfig.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using GamePlay::Data::MatchPauseReason;
using Haptic::HapticVibration;
using Services::Audio::AudioType;
using Services::Configs::ScriptableData::SettingsViewType;

namespace {

using Popup = BasePopupController<SettingsModel, SettingsView>;
constexpr const char* LOG_HEADER = "[SettingsController] : ";
// Serves both as the analytics context of each click and as the source passed to the leave-match
// popup.
constexpr const char* CONTEXT = "Settings";

// These names feed the analytics object names, so renaming one changes what is reported. The
// switch has no default; a value cast from outside the enum falls through to the throw.
std::string ButtonTypeName(SettingsView::ButtonType type) {
    switch (type) {
        case SettingsView::ButtonType::Sfx: return "Sfx";
        case SettingsView::ButtonType::Music: return "Music";
        case SettingsView::ButtonType::Vibro: return "Vibro";
        case SettingsView::ButtonType::Close: return "Close";
        case SettingsView::ButtonType::PrivacyPolicy: return "PrivacyPolicy";
        case SettingsView::ButtonType::TermsOfUse: return "TermsOfUse";
        case SettingsView::ButtonType::Leave: return "Leave";
        case SettingsView::ButtonType::ContactUs: return "ContactUs";
        case SettingsView::ButtonType::CopyId: return "CopyId";
    }
    throw std::out_of_range("buttonType");
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower has undefined behaviour for negative
    // values other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

}  // namespace

SettingsController::SettingsController(Engine::Scene::NodeRef canvasParent,
                                       std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                       std::shared_ptr<Services::Audio::IAudioService> audioService,
                                       std::shared_ptr<Services::User::IUserService> dataService,
                                       std::shared_ptr<Services::Configs::IConfigService> configService,
                                       std::shared_ptr<GamePlay::MatchService> matchService,
                                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener)
    : PopupFoundAs(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                   std::move(userDataEventListener), Services::Analytics::ContextScreen::Settings),
      _audioService(std::move(audioService)),
      _dataService(std::move(dataService)),
      _configService(std::move(configService)),
      _matchService(std::move(matchService)) {}

// ShowAsync may still be waiting for its configuration at this point. It keeps a weak reference to
// this flag and stops when it finds the flag false or gone.
SettingsController::~SettingsController() { *_alive = false; }

// PrivacyPolicy becomes "privacypolicy_button": the name is lowered as a whole, with no separator
// between its words. OnButtonClicked puts the same string together itself, so the two have to
// change together.
std::string SettingsController::ClickedObjectName(ButtonType buttonType) {
    return Lower(ButtonTypeName(buttonType)) + "_button";
}

Engine::Tasks::Task<SettingsView*> SettingsController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    SettingsView* view = co_await std::move(load);
    co_return view;
}

Engine::Tasks::Task<std::shared_ptr<SettingsModel>> SettingsController::CreateModelAsync() {
    auto model = std::make_shared<SettingsModel>();
    // The service keeps "muted" while the model keeps "active", hence the negation. Without an
    // audio service both sound switches show as off.
    model->IsSfxActive(_audioService && !_audioService->IsMutedByType(AudioType::Sfx));
    model->IsMusicActive(_audioService && !_audioService->IsMutedByType(AudioType::Music));
    model->IsVibroActive(HapticVibration::IsHapticEnabled());
    model->IsSfxButtonInteractable(true);
    model->IsMusicButtonInteractable(true);
    model->IsVibroButtonInteractable(true);
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    // A missing id is logged but does not stop the popup: the model is still returned, with an
    // empty id.
    if (profile && profile->UserId()) {
        model->UserId(*profile->UserId());
    } else {
        DebugManager::WriteError(std::string(LOG_HEADER) + "the saved record has no player id; none is shown.");
    }
    model->PrivacyPolicyUrl = Engine::Settings::DeploymentSettings::PrivacyPolicyUrl();
    model->TermsOfUseUrl = Engine::Settings::DeploymentSettings::TermsOfUseUrl();
    co_return model;
}

Engine::Tasks::Task<void> SettingsController::InitializeAsync() {
    auto init = Popup::InitializeAsync();
    co_await std::move(init);
    // The view is looked up only after the base initialisation has been awaited. Without a view
    // there is nothing to subscribe to, and the popup carries on with an error in the log.
    if (SettingsView* view = View()) {
        _buttonSubscription = view->ButtonClicked.Subscribe([this](ButtonType type) { OnButtonClicked(type); });
    } else {
        DebugManager::WriteError(std::string(LOG_HEADER) +
                                 "the settings view is missing; its asset must be named \"SettingsView\".");
    }
}

void SettingsController::Dispose() {
    // Unsubscribes before the base disposal, so a click can no longer reach this controller while
    // it is being taken down.
    if (View() != nullptr) _buttonSubscription.Dispose();
    Popup::Dispose();
}

void SettingsController::Show(const std::string& source) {
    Engine::Tasks::Forget(ShowAsync(source));
}

// The source is taken by value because Show returns as soon as this coroutine suspends, and a
// reference to the caller's string could dangle after that.
Engine::Tasks::Task<void> SettingsController::ShowAsync(std::string source) {
    Popup::Show(source);
    if (_analytics) _analytics->SettingsPopUpShown(source, false);
    SettingsView* view = View();
    if (view == nullptr || !Model()) co_return;
    // Drawn before the wait, so the switches are current even while the configuration is still
    // loading.
    view->UpdateView(*Model());
    // The first show remembers 1. If a hide makes the counter 2 before the configuration answers,
    // 1 no longer matches at the end and no pause is taken. After a further show the counter is 3,
    // and only that run may pause.
    const int showing = ++_showing;
    // Decided before the wait, so a match that starts or ends meanwhile does not change which set
    // of states is applied.
    const auto viewType = IsInGame() ? SettingsViewType::Game : SettingsViewType::MainMenu;
    // A local weak copy, since the controller may be destroyed during the wait and its members
    // could not be read then.
    const std::weak_ptr<bool> alive = _alive;
    std::shared_ptr<Services::Configs::ISettingsViewConfig> config;
    if (_configService) {
        auto request = _configService->GetConfig<Services::Configs::ISettingsViewConfig>(0);
        config = co_await std::move(request);
    }
    // Has to stay ahead of every member access after the wait; nothing below may touch this until
    // the check has passed.
    if (alive.expired() || !*alive.lock()) co_return;
    if (config) {
        if (const auto state = config->GetStateByViewType(viewType)) {
            // Fetched again instead of reusing the pointer from before the wait, as the view may
            // have gone in the meantime.
            if (SettingsView* shown = View()) shown->UpdateObjectUIStates(*state);
        }
    } else {
        DebugManager::WriteError(std::string(LOG_HEADER) + "no settings view configuration; every element stays as it is.");
    }
    // Also reached when the configuration is missing, so the match is paused even if the element
    // states could not be applied.
    if (showing == _showing) Pause();
}

void SettingsController::Hide() {
    ++_showing;
    // Hidden by anyone but its own close (the end of a match): the pause is left as it is.
    _holdsPause = false;
    Popup::Hide();
}

void SettingsController::Pause() {
    // Only the first call records the earlier state. If a second one did, it would see the popup's
    // own pause, store true, and RestorePause would then keep the match paused.
    if (!_holdsPause) {
        _pauseFound = _matchService && _matchService->IsPausedBy(MatchPauseReason::Settings);
        _holdsPause = true;
    }
    ToggleFieldInteractions(true);
}

// If the match was running when the popup paused it, _pauseFound is false and the pause is lifted;
// if it was already paused for this reason, true is written back. When nothing is held, the
// current value is written back and nothing changes.
void SettingsController::RestorePause() {
    // A show whose configuration has not answered yet has not paused: nothing to give back.
    const bool restore = _holdsPause ? _pauseFound : _matchService && _matchService->IsPausedBy(MatchPauseReason::Settings);
    ToggleFieldInteractions(restore);
}

// Touches only the Settings reason. Without a match service, as the null check allows, the call
// does nothing.
void SettingsController::ToggleFieldInteractions(bool paused) {
    if (_matchService) _matchService->SetPaused(MatchPauseReason::Settings, paused);
}

bool SettingsController::IsInGame() const { return _matchService && _matchService->IsGameStarted(); }

void SettingsController::OnButtonClicked(ButtonType buttonType) {
    // Resolved before anything else, so an unknown button type throws before a click is reported
    // or an action is run.
    const std::string name = ButtonTypeName(buttonType);
    if (_analytics) _analytics->Click(Lower(name) + "_button", CONTEXT, true);
    switch (buttonType) {
        case ButtonType::Sfx:
            AudioMuteChangedByType(AudioType::Sfx);
            if (_analytics) _analytics->SettingsToggled("sfx", _audioService && _audioService->IsMutedByType(AudioType::Sfx), false);
            break;
        case ButtonType::Music:
            AudioMuteChangedByType(AudioType::Music);
            if (_analytics) {
                _analytics->SettingsToggled("music", _audioService && _audioService->IsMutedByType(AudioType::Music), false);
            }
            break;
        case ButtonType::Vibro:
            VibrateChanged();
            if (_analytics) _analytics->SettingsToggled("vibro", HapticVibration::IsHapticEnabled(), false);
            break;
        case ButtonType::Close:
            // The order matters: Hide clears _holdsPause, after which RestorePause could no longer
            // tell whether the match was running before.
            RestorePause();
            Hide();
            break;
        case ButtonType::PrivacyPolicy:
            // Without a model the url is passed as empty, which OpenDocument turns into a log
            // entry instead of a call to the device.
            OpenDocument(Model() ? Model()->PrivacyPolicyUrl : std::string(), "Privacy policy url is empty or null");
            break;
        case ButtonType::TermsOfUse:
            OpenDocument(Model() ? Model()->TermsOfUseUrl : std::string(), "Terms of user url is empty or null");
            break;
        case ButtonType::Leave:
            ShowLeaveDialog();
            break;
        case ButtonType::ContactUs:
            CoreUtilities::SendEmail::Send(Engine::Settings::DeploymentSettings::SupportEmail(), "", "");
            break;
        case ButtonType::CopyId:
            Engine::Device::SetClipboardText(Model() ? Model()->UserId() : std::string());
            break;
    }
}

void SettingsController::OpenDocument(const std::string& url, std::string_view emptyError) {
    if (url.empty()) {
        DebugManager::WriteError(std::string(emptyError));
        return;
    }
    // A link that is not a plain web link is refused and logged by the device.
    Engine::Device::OpenUrl(url);
}

void SettingsController::ShowLeaveDialog() {
    // Hides without calling RestorePause, so a pause already taken stays in force while the next
    // popup opens.
    Hide();
    // The leave-match popup takes the pause over: it ends the match or lifts the pause.
    _uiLoader->ShowPopup<ExitGameController>(CONTEXT);
}

// Flips the mute of one sound type, then carries the result into the saved settings and the model.
// Other types throw before anything is changed. The sound itself changes even when there is no
// saved record to write to.
void SettingsController::AudioMuteChangedByType(AudioType type) {
    if (type != AudioType::Sfx && type != AudioType::Music) {
        throw std::out_of_range("type: Type " + Services::Audio::AudioTypeName(type) + " not supported.");
    }
    if (!_audioService) return;
    _audioService->SetMuteByType(type, !_audioService->IsMutedByType(type));
    // Read after the flip, so the stored number is the one the service reports for the new state.
    const float volume = _audioService->GetVolumeByType(type);
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    if (const auto settings = data ? data->Settings() : nullptr) {
        if (type == AudioType::Music) {
            settings->SetVolumeMusic(volume);
        } else {
            settings->SetVolumeSfx(volume);
        }
        // Written now, so a game that is killed keeps the player's choice.
        _dataService->FlushUserData();
    } else {
        DebugManager::WriteError(std::string(LOG_HEADER) + "no saved record; the sound setting is not kept.");
    }
    if (const auto& model = Model()) {
        // Asks the service again instead of reusing the requested value, so the switch shows the
        // state that is really in effect.
        const bool active = !_audioService->IsMutedByType(type);
        if (type == AudioType::Music) {
            model->IsMusicActive(active);
        } else {
            model->IsSfxActive(active);
        }
    }
}

void SettingsController::VibrateChanged() {
    HapticVibration::SetHapticEnableStatus(!HapticVibration::IsHapticEnabled());
    // The state is read back after the setter, so the model follows what the haptic layer reports,
    // not what was asked of it.
    if (const auto& model = Model()) model->IsVibroActive(HapticVibration::IsHapticEnabled());
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
