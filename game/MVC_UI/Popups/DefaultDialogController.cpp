/*
 * Runs a dialog whose texts and callbacks come from its model. Show connects the view's accept and
 * decline events, and a click takes the model out, hides the dialog and then runs the callbacks.
 * Hide drops the connections, so the next Show makes new ones.
 */
#include "game/MVC_UI/Popups/DefaultDialogController.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

DefaultDialogController::DefaultDialogController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<const Components::ButtonColorDatabase> buttonColorDatabase)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Not_Set),
      _buttonColorDatabase(std::move(buttonColorDatabase)) {}

Engine::Tasks::Task<std::shared_ptr<DefaultDialogModel>> DefaultDialogController::CreateModelAsync() {
    co_return std::make_shared<DefaultDialogModel>();
}

// The colour table is handed over before the view is returned, since the view looks colours up
// while rendering and does not redraw when the table arrives.
Engine::Tasks::Task<DefaultDialogView*> DefaultDialogController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    DefaultDialogView* view = co_await std::move(load);
    if (view != nullptr) view->SetButtonColorData(_buttonColorDatabase);
    co_return view;
}

void DefaultDialogController::Show(const std::string& source) {
    BasePopupController::Show(source);
    DefaultDialogView* view = View();
    // Hooked once per showing: a Show while shown keeps the hooks it has.
    if (view == nullptr || _hooked) return;
    _hooked = true;
    _acceptHook = view->AcceptClicked.Subscribe([this] { Accept(); });
    _declineHook = view->DeclineClicked.Subscribe([this] { Decline(); });
}

void DefaultDialogController::Hide() {
    _acceptHook.Dispose();
    _declineHook.Dispose();
    _hooked = false;
    BasePopupController::Hide();
}

std::shared_ptr<DefaultDialogModel> DefaultDialogController::TakeModelAndHide() {
    // Taken before Hide and kept in a local, so the callbacks survive the replacement of the model
    // below.
    std::shared_ptr<DefaultDialogModel> model = Model();
    Hide();
    if (!model) return model;
    // The three actions are deliberately left out of the copy. It is set after Hide because a
    // model without actions renders with its buttons hidden.
    auto spent = std::make_shared<DefaultDialogModel>();
    spent->SheepType = model->SheepType;
    spent->HeaderText = model->HeaderText;
    spent->ContextText = model->ContextText;
    spent->AcceptText = model->AcceptText;
    spent->DeclineText = model->DeclineText;
    spent->HideCloseCross = model->HideCloseCross;
    spent->AcceptButtonColor = model->AcceptButtonColor;
    spent->DeclineButtonColor = model->DeclineButtonColor;
    SetModel(spent);
    return model;
}

// The callback runs from the local model, so it may set a new model or show the dialog again
// without that being undone here. CloseAction is not run on accept.
void DefaultDialogController::Accept() {
    const auto model = TakeModelAndHide();
    if (model && model->AcceptAction) model->AcceptAction();
}

// Serves the decline button and the close cross. Either action may be absent, and CloseAction runs
// even when there is no DeclineAction.
void DefaultDialogController::Decline() {
    const auto model = TakeModelAndHide();
    if (!model) return;
    if (model->DeclineAction) model->DeclineAction();
    if (model->CloseAction) model->CloseAction();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
