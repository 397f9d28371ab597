/*
 * Shows the two players on the versus screen and drives its animator between the searching and
 * find states. OnAwake binds the template's parts, and Initialize then hooks the cancel button and
 * the shown event, so binding has to come first. Each showing resets the animator;
 * StartFindAnimation later fires the trigger and waits for the animation to finish.
 */
#include "game/MVC_UI/Screens/VS/VSView.h"

#include "game/CoreUtilities/TextureUtils.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Screens::VS {

void VSView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "VSView");
    _cancelButton = binder.Require<Engine::UI::Button>("CancelButton");
    _opponentIcon = binder.Require<Engine::UI::Image>("Opponent/Avatar");
    _opponentName = binder.Require<Engine::UI::Text>("Opponent/Name");
    _playerIcon = binder.Require<Engine::UI::Image>("Player/Frame/Avatar");
    // The animator is looked up without the binder because the view works without one:
    // RestartSearching and StartFindAnimation return early when it is null.
    _viewAnimator = GetNode().GetComponent<Engine::UI::AnimatorComponent>();
}

void VSView::Initialize() {
    BaseUIView::Initialize();
    _animatorWait = std::make_unique<Components::AnimatorWait>();
    if (_cancelButton != nullptr) _cancelHook = _cancelButton->OnClick.Subscribe([this] { CancelClicked.Raise(); });
    _shownHook = OnShown.Subscribe([this] { RestartSearching(); });
}

void VSView::Dispose() {
    _cancelHook.Dispose();
    _shownHook.Dispose();
    if (_animatorWait) _animatorWait->Dispose();
    BaseUIView::Dispose();
}

// Each search starts from the searching pose, whatever the last one ended on.
void VSView::RestartSearching() {
    if (_viewAnimator == nullptr || _viewAnimator->Animator() == nullptr) return;
    auto* animator = _viewAnimator->Animator();
    // Clears a trigger left pending by an earlier search, which could otherwise pull the animator
    // out of the searching state.
    animator->ResetTrigger(FIND_OPPONENT_TRIGGER);
    animator->Play(SEARCHING_STATE, 0, 0.0F);
}

void VSView::SetUsersData(const std::shared_ptr<Player::IPlayerGameData>& opponent) {
    if (!opponent) return;
    // The name is set before the picture is checked, so an opponent without an avatar still gets a
    // name.
    if (_opponentName != nullptr) _opponentName->SetText(opponent->Name());
    const auto avatar = opponent->Avatar();
    if (_opponentIcon == nullptr || !avatar || avatar->Id.empty()) return;
    // Pictures are named by file ("art/avatars/a.svg"), images by key ("avatars/a").
    _opponentIcon->SpriteKey = CoreUtilities::TextureUtils::ImageKey(avatar->Id);
}

void VSView::SetPlayerAvatar(const std::string& imageKey) {
    if (_playerIcon != nullptr && !imageKey.empty()) _playerIcon->SpriteKey = imageKey;
}

Engine::Tasks::Task<void> VSView::StartFindAnimation() {
    if (_viewAnimator == nullptr || _viewAnimator->Animator() == nullptr) co_return;
    // Made on demand, so the wait also works when Initialize has not run.
    if (!_animatorWait) _animatorWait = std::make_unique<Components::AnimatorWait>();
    // The trigger is set before the wait begins, so that the wait covers the find animation.
    _viewAnimator->Animator()->SetTrigger(FIND_OPPONENT_TRIGGER);
    auto wait = _animatorWait->CheckAnimationCompletion(_viewAnimator, Components::AnimatorWait::_baseLayerName);
    co_await std::move(wait);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::VS
