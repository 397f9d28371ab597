/*
 * Delays a button's click by the summed length of its press clips. Construct works out the delay,
 * OnPointerClick raises the pressed flag and starts the coroutine, and ClickAfterDelay waits,
 * presses and then lowers both the blocker and the flag. OnDestroy cancels the token that the wait
 * holds.
 */
#include "game/MVC_UI/Components/AnimatedButton.h"

#include <exception>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/AnimatorExtension.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/Signals/BlockerAppSignal.h"

namespace QuorvexGames::Ramfold::MVC::Components {

namespace {

// Without a bus the click still works, only no blocker is signalled.
void FireBlocker(const std::shared_ptr<Engine::DI::SignalBus>& bus, bool isBlocked, Signals::UIBlockerState look) {
    if (bus) bus->Fire(Signals::BlockerAppSignal(isBlocked, look));
}

}  // namespace

void AnimatedButton::Construct(std::shared_ptr<Engine::DI::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    // Starts from zero so that a second Construct doesn't add the clips twice. Lengths are summed:
    // clips of 0.25 and 0.5 seconds give 0.75, a wait of 750 milliseconds.
    _delayBeforeBtnClicked = 0.0F;
    for (const auto& name : _animations) {
        _delayBeforeBtnClicked += CoreUtilities::AnimatorExtension::GetAnimationLength(_animator.Get(), name);
    }
}

void AnimatedButton::OnPointerClick(Engine::Input::PointerEventData& /*e*/) {
    // The flag stays up until the coroutine ends, so a second tap can't start a second click.
    if (_playBtnPressed) return;
    _playBtnPressed = true;
    if (auto* animator = _animator.Get(); animator != nullptr && animator->Animator() != nullptr &&
                                          animator->Animator()->HasParameter(PRESSED_TRIGGER)) {
        animator->Animator()->SetTrigger(PRESSED_TRIGGER);
    }
    const int milliseconds = CoreUtilities::TimeUtils::ToMilliseconds(_delayBeforeBtnClicked);
    Engine::Tasks::Forget(
        ClickAfterDelay(this, _signalBus, _blockerState, milliseconds, _cancellationTokenSource.Token()));
}

Engine::Tasks::Task<void> AnimatedButton::ClickAfterDelay(Engine::Scene::ComponentRef<AnimatedButton> self,
                                                          std::shared_ptr<Engine::DI::SignalBus> bus,
                                                          Signals::UIBlockerState look, int milliseconds,
                                                          Engine::Tasks::CancellationToken token) {
    // Only copies live in this frame: the button may be freed while it waits.
    FireBlocker(bus, true, look);
    // The failure is kept rather than thrown on, because the blocker and the flag must be reset
    // first.
    std::exception_ptr failure;
    try {
        Engine::Tasks::Task<void> wait = Engine::Tasks::Delay(milliseconds, token);
        co_await std::move(wait);
        if (AnimatedButton* button = self.Get(); button != nullptr && !button->IsDestroyed()) button->Press();
    } catch (...) {
        failure = std::current_exception();
    }
    FireBlocker(bus, false, look);
    // Looked up again, since a click handler may have destroyed the button during Press.
    if (AnimatedButton* button = self.Get()) button->_playBtnPressed = false;
    if (failure) std::rethrow_exception(failure);
}

void AnimatedButton::OnDestroy() {
    // Cancelled, not only dropped: a click waiting now must never run.
    _cancellationTokenSource.Cancel();
    Button::OnDestroy();
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
