/*
 * Binds the dialog's template nodes, forwards its button clicks as events and renders a model into
 * it. OnAwake has to find the widgets before Initialize can hook the buttons, and UpdateView may
 * then run any number of times without touching those hooks. Which buttons appear follows from the
 * callbacks present in the model, not from separate flags.
 */
#include "game/MVC_UI/Popups/DefaultDialogView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using SheepHeaderType = DefaultDialogModel::SheepHeaderType;

// The paths must match the node names in the template; renaming a node there means changing it
// here too. The pointers are only borrowed from the scene.
void DefaultDialogView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "DefaultDialogView");
    _happyObject = binder.RequireNode("Panel/Header/HappySheep");
    _sadObject = binder.RequireNode("Panel/Header/SadSheep");
    _pushNotificationSheepObject = binder.RequireNode("Panel/Header/PushNotificationSheep");
    _headerText = binder.Require<Engine::UI::Text>("Panel/Title");
    _contextText = binder.Require<Engine::UI::Text>("Panel/Message");
    _acceptButton = binder.Require<Engine::UI::Button>("Panel/Buttons/AcceptButton");
    _declineButton = binder.Require<Engine::UI::Button>("Panel/Buttons/DeclineButton");
    _acceptText = binder.Require<Engine::UI::Text>("Panel/Buttons/AcceptButton/Label");
    _declineText = binder.Require<Engine::UI::Text>("Panel/Buttons/DeclineButton/Label");
    _closeButton = binder.Require<Engine::UI::Button>("Panel/CloseButton");
}

// Once per view: a click raises its event once, whatever was rendered since.
void DefaultDialogView::Initialize() {
    if (_acceptButton != nullptr) _acceptHook = _acceptButton->OnClick.Subscribe([this] { AcceptClicked.Raise(); });
    if (_declineButton != nullptr) _declineHook = _declineButton->OnClick.Subscribe([this] { DeclineClicked.Raise(); });
    // The cross raises the same event as the decline button, so a listener cannot tell the two
    // apart.
    if (_closeButton != nullptr) _closeHook = _closeButton->OnClick.Subscribe([this] { DeclineClicked.Raise(); });
}

// The hooks capture this, so they are released before the base class is torn down.
void DefaultDialogView::Dispose() {
    _acceptHook.Dispose();
    _declineHook.Dispose();
    _closeHook.Dispose();
    BaseUIView::Dispose();
}

void DefaultDialogView::SetButtonColorData(
    std::shared_ptr<const Components::ButtonColorDatabase> buttonColorDatabase) {
    _buttonColorDatabase = std::move(buttonColorDatabase);
}

// Sets every part from the model, so nothing of an earlier dialog stays visible when the view is
// reused.
void DefaultDialogView::UpdateView(const DefaultDialogModel& model) {
    if (_headerText != nullptr) _headerText->SetText(model.HeaderText);
    if (_contextText != nullptr) _contextText->SetText(model.ContextText);
    if (_acceptText != nullptr) _acceptText->SetText(model.AcceptText);
    if (_declineText != nullptr) _declineText->SetText(model.DeclineText);

    // A std::function converts to true when it holds a callable, so a button is shown exactly when
    // it has something to run.
    const bool accept = static_cast<bool>(model.AcceptAction);
    const bool decline = static_cast<bool>(model.DeclineAction);
    // A dialog without buttons keeps its cross, or nobody could ever close it.
    const bool cross = !model.HideCloseCross || (!accept && !decline);
    // With HideCloseCross set and only a DeclineAction, the cross is hidden and the decline button
    // closes the dialog. With neither action the cross appears despite the flag.
    if (_closeButton != nullptr) _closeButton->GetNode().SetActive(cross);
    if (_acceptButton != nullptr) _acceptButton->GetNode().SetActive(accept);
    if (_declineButton != nullptr) _declineButton->GetNode().SetActive(decline);

    // At most one picture matches the type; with None all three are hidden.
    if (_happyObject != nullptr) _happyObject->SetActive(model.SheepType == SheepHeaderType::Happy);
    if (_sadObject != nullptr) _sadObject->SetActive(model.SheepType == SheepHeaderType::Sad);
    if (_pushNotificationSheepObject != nullptr) {
        _pushNotificationSheepObject->SetActive(model.SheepType == SheepHeaderType::PushNotification);
    }

    // Colours are set on hidden buttons as well, which does no harm and keeps the two calls free
    // of conditions.
    ShowColor(_acceptButton, model.AcceptButtonColor);
    ShowColor(_declineButton, model.DeclineButtonColor);
}

// A colour the table lacks leaves the button without a picture.
void DefaultDialogView::ShowColor(Engine::UI::Button* button, Services::Configs::ButtonColor color) {
    if (button == nullptr) return;
    // The picture is looked up on the button's own node, not on its children; a button without one
    // keeps its look.
    auto* image = button->GetNode().GetComponent<Engine::UI::Image>();
    if (image == nullptr) return;
    std::optional<std::string> sprite;
    // A missing table is treated like a colour the table lacks.
    if (_buttonColorDatabase) sprite = _buttonColorDatabase->GetSpriteByColor(color);
    // Written even when no sprite was found, so the colour of a previous dialog does not remain on
    // the button.
    image->SpriteKey = sprite.value_or(std::string());
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
