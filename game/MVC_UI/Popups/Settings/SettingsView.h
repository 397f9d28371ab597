#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Components/ViewState.h"
#include "game/MVC_UI/Popups/Settings/SettingsModel.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewState.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/SettingsView.json: the sound, music and vibration switches (their looks played by the
// panel's animator from the bools "SOUND_ON", "MUSIC_ON" and "VIBRATE_ON"), the close cross, the
// document links, leave match, contact us and the copyable player id. Every part but the id text is
// optional; the animator is needed once a switch exists.
class SettingsView : public BaseUIView<SettingsModel> {
public:
    enum class ButtonType { Sfx = 0, Music = 1, Vibro = 2, Close = 3, PrivacyPolicy = 4, TermsOfUse = 5, Leave = 6, ContactUs = 7, CopyId = 8 };

    static constexpr const char* SOUND_ON = "SOUND_ON";
    static constexpr const char* MUSIC_ON = "MUSIC_ON";
    static constexpr const char* VIBRATE_ON = "VIBRATE_ON";
    static constexpr const char* ID_PREFIX = "ID: ";

    Engine::Reactive::Event<ButtonType> ButtonClicked;

    void Initialize() override;
    void UpdateView(const SettingsModel& model) override;
    void UpdateObjectUIStates(const Services::Configs::ScriptableData::SettingsViewState& state);
    void Dispose() override;

    // Null when the template has no such button.
    Engine::UI::Button* ButtonOf(ButtonType type) const;
    Engine::UI::Text* CopyIdText() const { return _copyIdText; }
    Engine::Animation::Animator* Animator() const {
        auto* component = _animator.Get();
        return component != nullptr ? component->Animator() : nullptr;
    }

protected:
    void OnAwake() override;

private:
    static constexpr int BUTTON_COUNT = 9;

    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;
    Engine::UI::Button* _buttons[BUTTON_COUNT] = {};
    Engine::UI::Text* _copyIdText = nullptr;
    Components::ViewState* _privacyPolicyState = nullptr;
    Components::ViewState* _termsOfUseState = nullptr;
    Components::ViewState* _leaveGameState = nullptr;
    Components::ViewState* _contactUsState = nullptr;
    Components::ViewState* _copyIdState = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
