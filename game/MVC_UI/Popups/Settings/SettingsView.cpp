/*
 * Connects the settings template to the model and to one click event. OnAwake looks up the parts,
 * Initialize hooks the buttons that were found, UpdateView draws the switches and the id, and
 * UpdateObjectUIStates separately applies the configured state of the links and the remaining
 * buttons. A button's index in the array doubles as its ButtonType value, so the path table, the
 * enum and BUTTON_COUNT have to change together.
 */
#include "game/MVC_UI/Popups/Settings/SettingsView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

namespace {

// Template paths of the buttons, in ButtonType order.
constexpr const char* BUTTON_PATHS[] = {
    "Panel/SfxButton",     "Panel/MusicButton",       "Panel/VibroButton",   "Panel/CloseButton",
    "Panel/PrivacyPolicy", "Panel/TermsOfUse",        "Panel/LeaveButton",   "Panel/ContactUsButton",
    "Panel/CopyIdButton",
};

// Yields null both when the node is absent and when it lacks the component, so callers need only
// one check.
template <typename T>
T* OptionalComponent(const Engine::Scene::TemplateBinder& binder, const char* path) {
    Engine::Scene::Node* node = binder.Optional(path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

void SetToggle(Engine::Animation::Animator* animator, Engine::UI::Button* button, const char* parameter, bool on,
               bool interactable) {
    // Without a button the animator's bool is left alone too, so a template lacking that switch is
    // not asked to play its look.
    if (button == nullptr) return;
    if (animator != nullptr) animator->SetBool(parameter, on);
    button->SetInteractable(interactable);
}

}  // namespace

void SettingsView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "SettingsView");
    // Index 3, for example, loads "Panel/CloseButton" and is later raised as ButtonType::Close,
    // whose value is 3.
    for (int i = 0; i < BUTTON_COUNT; ++i) _buttons[i] = OptionalComponent<Engine::UI::Button>(binder, BUTTON_PATHS[i]);
    _copyIdText = binder.Require<Engine::UI::Text>("Panel/CopyIdButton/IdText");
    // Has to follow the button loop, since ButtonOf reads the array filled there. With none of the
    // three switches present, the animator is not requested at all.
    const bool hasToggle = ButtonOf(ButtonType::Sfx) || ButtonOf(ButtonType::Music) || ButtonOf(ButtonType::Vibro);
    if (hasToggle) {
        if (auto* animator = binder.Require<Engine::UI::AnimatorComponent>("Panel")) _animator = animator;
    }
    _privacyPolicyState = OptionalComponent<Components::ViewState>(binder, "Panel/PrivacyPolicy");
    _termsOfUseState = OptionalComponent<Components::ViewState>(binder, "Panel/TermsOfUse");
    _leaveGameState = OptionalComponent<Components::ViewState>(binder, "Panel/LeaveButton");
    _contactUsState = OptionalComponent<Components::ViewState>(binder, "Panel/ContactUsButton");
    _copyIdState = OptionalComponent<Components::ViewState>(binder, "Panel/CopyIdButton");
}

Engine::UI::Button* SettingsView::ButtonOf(ButtonType type) const {
    const auto index = static_cast<int>(type);
    // The range check covers values cast into the enum: 8 is the last valid index, while 9 or -1
    // gives null instead of reading past the array.
    return index >= 0 && index < BUTTON_COUNT ? _buttons[index] : nullptr;
}

void SettingsView::Initialize() {
    BaseUIView::Initialize();
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (_buttons[i] == nullptr) continue;
        // Copied into the handler by value, so each button keeps its own type after the loop has
        // moved on.
        const auto type = static_cast<ButtonType>(i);
        _buttons[i]->OnClick.Add([this, type] { ButtonClicked.Raise(type); });
    }
}

void SettingsView::UpdateView(const SettingsModel& model) {
    Engine::Animation::Animator* animator = Animator();
    SetToggle(animator, ButtonOf(ButtonType::Sfx), SOUND_ON, model.IsSfxActive(), model.IsSfxButtonInteractable());
    SetToggle(animator, ButtonOf(ButtonType::Music), MUSIC_ON, model.IsMusicActive(), model.IsMusicButtonInteractable());
    SetToggle(animator, ButtonOf(ButtonType::Vibro), VIBRATE_ON, model.IsVibroActive(), model.IsVibroButtonInteractable());
    // An id of "42" is shown as "ID: 42"; an empty id leaves just the prefix.
    if (_copyIdText != nullptr) _copyIdText->SetText(ID_PREFIX + model.UserId());
}

void SettingsView::UpdateObjectUIStates(const Services::Configs::ScriptableData::SettingsViewState& state) {
    // The element is a generic parameter so that one helper serves all five calls, whatever type
    // each accessor returns. Parts the template lacks are skipped.
    const auto apply = [](Components::ViewState* view, const auto& element) {
        if (view != nullptr) view->UpdateState(element);
    };
    apply(_privacyPolicyState, state.PrivacyPolicyState());
    apply(_termsOfUseState, state.TermsOfUseState());
    apply(_leaveGameState, state.LeaveGameState());
    apply(_contactUsState, state.ContactUsState());
    apply(_copyIdState, state.CopyIdState());
}

void SettingsView::Dispose() {
    // The handlers capture this, so they are removed before the base disposal. Array slots of
    // absent buttons are null and passed over.
    for (auto* button : _buttons) {
        if (button != nullptr) button->OnClick.Clear();
    }
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
