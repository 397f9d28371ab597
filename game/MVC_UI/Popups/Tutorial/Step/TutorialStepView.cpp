/*
 * Fades a step panel in and out and passes its button's clicks on through TapToContinueClicked. A
 * cancellation source exists from Show until a fade-out completes, so it both marks the panel as
 * shown and can cut a running fade-out wait short.
 */
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepView.h"

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/AnimatorExtension.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step {

void TutorialStepView::Initialize() {
    BaseUIView::Initialize();
    if (Engine::UI::Button* button = _tapToContinueBtn.Get()) {
        _tapSubscription = button->OnClick.Subscribe([this] { TapToContinueClicked.Raise(); });
    }
}

void TutorialStepView::Dispose() {
    _tapSubscription.Dispose();
    if (Engine::UI::Button* button = _tapToContinueBtn.Get()) button->OnClick.Clear();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    BaseUIView::Dispose();
}

void TutorialStepView::OnDestroy() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

void TutorialStepView::Show() {
    // A fade-out still running ends here, and its continuation leaves the panel alone.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    // A cancelled source stays cancelled, so each showing needs a fresh one for its own fade-out
    // wait to last.
    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();
    ++_showCount;
    BaseUIView::Show();
}

void TutorialStepView::Hide() {
    if (!_cancellationTokenSource) {
        BaseUIView::Hide();
        return;
    }
    Engine::Tasks::Forget(HideAfterFadeOut());
}

Engine::Tasks::Task<void> TutorialStepView::HideAfterFadeOut() {
    const auto life = Life();
    // The showing this fade-out belongs to; a new Show supersedes it.
    const unsigned shownAs = _showCount;
    SetTrigger(FADE_OUT_TRIGGER);
    auto wait = AnimatorWaiter();
    co_await std::move(wait);
    // With a first Show the count is 1 and Hide keeps that 1. A second Show makes it 2 and cancels
    // the wait, so this code sees 2 against 1 and stops before it drops the new source or
    // deactivates the panel.
    if (life.expired() || _showCount != shownAs) co_return;
    _cancellationTokenSource.reset();
    BaseUIView::Hide();
}

void TutorialStepView::PlayShowAnimation() { SetTrigger(FADE_IN_TRIGGER); }

Engine::Tasks::Task<void> TutorialStepView::AnimatorWaiter() {
    const float seconds = CoreUtilities::AnimatorExtension::GetAnimationLength(_stepAnimator.Get(), FADE_OUT_CLIP);
    // Whole milliseconds, with the fraction cut off: 0.25 seconds gives 250. A length of zero or
    // less gives no delay.
    const int ms = seconds > 0.0F ? static_cast<int>(seconds * 1000.0F) : 0;
    const Engine::Tasks::CancellationToken token =
        _cancellationTokenSource ? _cancellationTokenSource->Token() : Engine::Tasks::CancellationToken::None();
    // Cancellation looks like a normal end, so a caller's next lines still run and must check for
    // themselves whether the panel was shown again.
    co_await Engine::Tasks::SuppressCancellationThrow(Engine::Tasks::Delay(ms, token));
}

void TutorialStepView::SetTrigger(const char* name) {
    Engine::UI::AnimatorComponent* animator = _stepAnimator.Get();
    if (animator != nullptr && animator->Animator() != nullptr) animator->Animator()->SetTrigger(name);
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step
