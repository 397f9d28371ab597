/*
 * Declares the view of a two-button dialog, which knows its widgets and reports clicks but leaves
 * their meaning to whoever subscribes. The widget pointers are filled by OnAwake, hooked up by
 * Initialize and written by UpdateView.
 */
#pragma once

#include <memory>

#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/DefaultDialogView.json: header picture, title, message, accept and
// decline buttons and the close cross. A click raises its event once however
// often the view has rendered.
class DefaultDialogView : public BaseUIView<DefaultDialogModel> {
public:
    Engine::Reactive::Event<> AcceptClicked;
    // The decline button and the close cross alike.
    Engine::Reactive::Event<> DeclineClicked;

    void UpdateView(const DefaultDialogModel& model) override;
    void Initialize() override;
    void Dispose() override;
    // Only stores the table; the colours appear with the next UpdateView, so it should be set
    // before the first one.
    void SetButtonColorData(std::shared_ptr<const Components::ButtonColorDatabase> buttonColorDatabase);

    // These return null until OnAwake has bound the template.
    Engine::UI::Button* AcceptButton() const { return _acceptButton; }
    Engine::UI::Button* DeclineButton() const { return _declineButton; }
    Engine::UI::Button* CloseButton() const { return _closeButton; }

protected:
    void OnAwake() override;

private:
    // Accepts a null button and then does nothing, so UpdateView can pass both buttons unchecked.
    void ShowColor(Engine::UI::Button* button, Services::Configs::ButtonColor color);

    // Shared and read-only: the view looks sprites up in it but cannot change it for other
    // holders.
    std::shared_ptr<const Components::ButtonColorDatabase> _buttonColorDatabase;
    // Raw pointers to parts of the scene, which this class does not delete. They start as null,
    // and the code tests them before use.
    Engine::Scene::Node* _happyObject = nullptr;
    Engine::Scene::Node* _sadObject = nullptr;
    Engine::Scene::Node* _pushNotificationSheepObject = nullptr;
    Engine::UI::Button* _acceptButton = nullptr;
    Engine::UI::Button* _declineButton = nullptr;
    Engine::UI::Button* _closeButton = nullptr;
    Engine::UI::Text* _headerText = nullptr;
    Engine::UI::Text* _contextText = nullptr;
    Engine::UI::Text* _acceptText = nullptr;
    Engine::UI::Text* _declineText = nullptr;
    // Each holds one button's click handler, which captures this; Dispose releases them.
    Engine::Reactive::Event<>::Subscription _acceptHook;
    Engine::Reactive::Event<>::Subscription _declineHook;
    Engine::Reactive::Event<>::Subscription _closeHook;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
