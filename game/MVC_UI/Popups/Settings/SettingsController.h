#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Reactive/Event.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Base/ControllerInterfaceEntry.h"
#include "game/MVC_UI/Popups/Settings/SettingsModel.h"
#include "game/MVC_UI/Popups/Settings/SettingsView.h"
#include "game/MVC_UI/Screens/Game/ISettingsController.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// The settings popup: sound, music and vibration switches, the document links, leaving a match,
// mail to support and the player id for the clipboard. Opened from the user header and from the
// match's pause button; while it is open the match is paused, and closing it puts the pause back as
// it found it (a pause the match or the network holds stays).
class SettingsController final
    : public PopupFoundAs<BasePopupController<SettingsModel, SettingsView>, Screens::Game::ISettingsController> {
public:
    using ButtonType = SettingsView::ButtonType;

    SettingsController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<Services::Audio::IAudioService> audioService,
                       std::shared_ptr<Services::User::IUserService> dataService,
                       std::shared_ptr<Services::Configs::IConfigService> configService,
                       std::shared_ptr<GamePlay::MatchService> matchService,
                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener);
    ~SettingsController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    // Returns at once; the element states and the pause follow once the configuration answers.
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;

    void OnButtonClicked(ButtonType buttonType);
    void AudioMuteChangedByType(Services::Audio::AudioType type);
    void VibrateChanged();
    void ToggleFieldInteractions(bool paused);
    void ShowLeaveDialog();
    void CloseSettings() { Hide(); }
    bool IsInGame() const;

    // "sfx_button" ... "copyid_button".
    static std::string ClickedObjectName(ButtonType buttonType);

protected:
    Engine::Tasks::Task<std::shared_ptr<SettingsModel>> CreateModelAsync() override;
    Engine::Tasks::Task<SettingsView*> CreateViewAsync() override;

private:
    Engine::Tasks::Task<void> ShowAsync(std::string source);
    void Pause();
    void RestorePause();
    void OpenDocument(const std::string& url, std::string_view emptyError);

    std::shared_ptr<Services::Audio::IAudioService> _audioService;
    std::shared_ptr<Services::User::IUserService> _dataService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    Engine::Reactive::Event<ButtonType>::Subscription _buttonSubscription;

    // Bumped by every show and hide: a show whose configuration answers late does not pause a
    // popup that was closed meanwhile.
    int _showing = 0;
    // The popup holds the match's settings pause, and whether that pause was already held when
    // the popup took it.
    bool _holdsPause = false;
    bool _pauseFound = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
