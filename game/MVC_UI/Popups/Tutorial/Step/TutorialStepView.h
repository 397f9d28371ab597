#pragma once

#include <memory>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step {

// One step's panel: it fades in when shown and fades out before it goes away.
class TutorialStepView : public BaseUIView<TutorialStepModel> {
public:
    static constexpr const char* FADE_IN_TRIGGER = "fadeIn";
    static constexpr const char* FADE_OUT_TRIGGER = "fadeOut";
    static constexpr const char* FADE_OUT_CLIP = "TutorialFadeOut";

    Engine::Reactive::Event<> TapToContinueClicked;

    void Initialize() override;
    void Dispose() override;
    void UpdateView(const TutorialStepModel&) override {}
    void Show() override;
    // Fades out, then deactivates; a panel that is not shown is deactivated at once.
    void Hide() override;
    void PlayShowAnimation();
    // The length of the fade-out clip; ends early, without error, when the panel is shown again.
    Engine::Tasks::Task<void> AnimatorWaiter();
    bool IsShown() const { return _cancellationTokenSource != nullptr; }

    // Set by the template.
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _stepAnimator;
    Engine::Scene::ComponentRef<Engine::UI::Button> _tapToContinueBtn;

protected:
    void OnDestroy() override;

private:
    Engine::Tasks::Task<void> HideAfterFadeOut();
    void SetTrigger(const char* name);

    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    Engine::Reactive::Event<>::Subscription _tapSubscription;
    unsigned _showCount = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step
