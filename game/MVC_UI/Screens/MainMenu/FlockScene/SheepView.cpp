/*
 * Turns a sheep state into an animator trigger and a sound, either at once or after a short
 * transition. A delayed change runs as a coroutine tied to the current cancellation source; a
 * newer transition, Rest and OnDestroy cancel that source, so at most one wait is live.
 */
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepView.h"

#include "engine/Tasks/Waits.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

using Engine::Tasks::CancellationToken;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::Task;

void SheepView::Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                          std::shared_ptr<ISheepRandom> random) {
    _audioService = std::move(audioService);
    _random = std::move(random);
}

void SheepView::ChangeAnimationState(SheepAnimationState state, bool useTransition) {
    std::string trigger = SheepAnimationTrigger(state);
    auto* animatorComponent = _animator.Get();
    auto* animator = animatorComponent != nullptr ? animatorComponent->Animator() : nullptr;
    // Without an animator there is no transition to wait for, so the sound plays immediately.
    if (animator == nullptr) {
        PlaySheepSoundByAnimationState(state);
        return;
    }
    // Copies of one animation run out of step.
    animator->SetFloat(OFFSET_PARAMETER, _random ? _random->Range(0.0F, 1.0F) : Engine::Random::Value());
    if (!useTransition) {
        animator->SetTrigger(trigger);
        PlaySheepSoundByAnimationState(state);
        return;
    }
    // A newer transition cuts the older one's wait short; the older trigger never follows.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    animator->SetTrigger(TRANSITION_TRIGGER);
    Engine::Tasks::Forget(TransitionAsync(state, std::move(trigger), _cancellationTokenSource->Token()));
}

// The arguments are taken by value because the coroutine outlives the caller's locals. For Sleep
// with the default delay, doTransition fires first, then onSleep and its sound 0.15 seconds later.
Task<void> SheepView::TransitionAsync(SheepAnimationState state, std::string trigger, CancellationToken token) {
    // Taken before the wait, since afterwards this view may be gone and its members unreadable.
    const std::weak_ptr<const void> life = Life();
    auto wait = Engine::Tasks::DelaySeconds(transitionAnimationDelay, token);
    co_await std::move(wait);  // a cancelled wait ends here, before this view is touched
    if (life.expired() || token.IsCancellationRequested()) co_return;
    SetTrigger(trigger);
    PlaySheepSoundByAnimationState(state);
}

void SheepView::SetTrigger(const std::string& trigger) {
    // Looked up again, as the animator may have gone during the wait.
    auto* animatorComponent = _animator.Get();
    if (auto* animator = animatorComponent != nullptr ? animatorComponent->Animator() : nullptr) {
        animator->SetTrigger(trigger);
    }
}

std::string SheepView::GetSheepSoundIdByAnimationState(SheepAnimationState state) const {
    for (const auto& sound : _sheepSounds) {
        // The first entry wins if a state is listed twice; no entry gives an empty id, which plays
        // nothing.
        if (sound.State() == state) return sound.SoundId();
    }
    return {};
}

void SheepView::PlaySheepSoundByAnimationState(SheepAnimationState state) {
    const std::string id = GetSheepSoundIdByAnimationState(state);
    if (id.empty() || !_audioService) return;
    _audioService->PlaySoundOnceFromLocalDatabase(Services::Audio::SoundChannelType::Sfx, id);
}

void SheepView::Rest() {
    // Cancelled before the triggers are cleared, so no waiting transition sets one again
    // afterwards.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
    auto* animatorComponent = _animator.Get();
    auto* animator = animatorComponent != nullptr ? animatorComponent->Animator() : nullptr;
    if (animator == nullptr) return;
    // Must list every name SheepAnimationTrigger can return; one left out could stay set and play
    // on the next spawn.
    for (const char* trigger : {"onIdle", "onWalkLeft", "onWalkRight", "onSleep", "onChew", "onSit", "onBorn",
                                TRANSITION_TRIGGER}) {
        animator->ResetTrigger(trigger);
    }
    // A template without this state keeps its current pose.
    if (animator->HasState(restState)) animator->Play(restState);
}

void SheepView::OnDestroy() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
