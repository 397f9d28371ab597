/*
 * Binds the retry button and its label from the template and passes presses on as RetryBtnClicked.
 */
#include "game/MVC_UI/Popups/NoInternet/NoInternetView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

void NoInternetView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "NoInternetView");
    _retryButton = binder.Require<Engine::UI::Button>("Panel/RetryButton");
    _retryButtonText = binder.Require<Engine::UI::Text>("Panel/RetryButton/Label");
}

void NoInternetView::Initialize() {
    // Needs OnAwake to have bound the button; otherwise no handler is attached.
    if (_retryButton != nullptr) _retryButton->OnClick.Add([this] { RetryBtnClicked.Raise(); });
}

void NoInternetView::Dispose() {
    // Drops the handler that captures this, along with any others on the button.
    if (_retryButton != nullptr) _retryButton->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
