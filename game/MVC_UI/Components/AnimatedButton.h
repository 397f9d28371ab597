#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Selectable.h"
#include "game/Signals/UIBlockerState.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// A button that lets its press clips play out before it clicks: the input
// blocker shows from the tap until the click has run, and taps meanwhile are
// dropped. The blocker always comes down again, whether the wait is cancelled
// or a click handler throws; a click still waiting when the button is
// destroyed never runs.
class AnimatedButton : public Engine::UI::Button {
public:
    // Set on a press when the animator has it, so the press clips play during the wait.
    static constexpr const char* PRESSED_TRIGGER = "Pressed";

    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;
    Signals::UIBlockerState _blockerState = Signals::UIBlockerState::Transparent;
    std::vector<std::string> _animations;

    void Construct(std::shared_ptr<Engine::DI::SignalBus> signalBus);
    void OnPointerClick(Engine::Input::PointerEventData& e) override;

    bool IsPressHandled() const { return _playBtnPressed; }
    float DelayBeforeClick() const { return _delayBeforeBtnClicked; }

protected:
    void OnDestroy() override;

private:
    static Engine::Tasks::Task<void> ClickAfterDelay(Engine::Scene::ComponentRef<AnimatedButton> self,
                                                     std::shared_ptr<Engine::DI::SignalBus> bus,
                                                     Signals::UIBlockerState look, int milliseconds,
                                                     Engine::Tasks::CancellationToken token);

    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    bool _playBtnPressed = false;
    float _delayBeforeBtnClicked = 0.0F;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
