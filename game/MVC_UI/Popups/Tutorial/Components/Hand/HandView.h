#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Disposable.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandDraggableTweener.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

// The pointing hand of a step panel: it appears after a short delay, taps now
// and then, or drags on the booster lesson. Each appearance supersedes the one
// still waiting.
class HandView : public BaseUIView<HandModel> {
public:
    static constexpr const char* HAND_IN_TRIGGER = "HandIn";
    static constexpr const char* HAND_IDLE_TRIGGER = "HandIdle";
    static constexpr const char* HAND_OUT_TRIGGER = "HandOut";
    static constexpr const char* HAND_IN_CLIP = "HandTutorialIn";
    // A configured tap interval below this is raised to it: a tap every frame reads as a flicker.
    static constexpr float MIN_HAND_ANIM_INTERVAL = 0.5F;
    // How far below its upper edge the turned hand's finger touches the target, as a share of its height.
    static constexpr float TURNED_TIP_INSET = 0.12F;
    // The opening's corner pieces (children named so) round it off by this share of its shorter side.
    static constexpr const char* HOLE_CORNER_PREFIX = "Corner";
    static constexpr float HOLE_CORNER_SHARE = 0.24F;

    HandView() { WantTicks(); }

    void Initialize() override;
    void Dispose() override;
    void UpdateView(const HandModel& model) override;

    void HideHand();
    void StopHandDragAnimation();
    void StartHandDragAnimation();

    // Set by the template.
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _handAnimator;
    Engine::Scene::NodeRef _raycastMask;
    Engine::Scene::NodeRef _handObject;
    Engine::Scene::ComponentRef<Engine::UI::Image> _handImage;
    float _secondsBeforeHandAppear = 0.4F;
    Engine::Scene::ComponentRef<HandDraggableTweener> _handDraggableTweener;
    // The node the tapping hand points at (and the shield leaves open); empty: where the template puts it.
    std::string _pointAt;
    // The opening of the shield, laid over the target.
    Engine::Scene::NodeRef _maskHole;

protected:
    void Tick(float deltaTime) override;
    void OnDestroy() override;

private:
    Engine::Tasks::Task<bool> ShowHandAfterDelay();
    Engine::Tasks::Task<void> StartHandAppearAnimation(float interval);
    Engine::Tasks::Task<void> StartHandDraggableAppearAnimation(Engine::Scene::Vec3 endPosition);
    void StartIdle(float interval);
    void SetTrigger(const char* name);
    void SetImageVisible(bool visible);
    void NewAppearanceSource();
    // Puts the hand and the shield's opening over the target, when there is one.
    void FollowTarget();

    std::unique_ptr<Engine::Reactive::CompositeDisposable> _compositeDisposable;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    float _handInAnimationTime = 0.0F;
    Engine::Scene::Vec3 _endPosition{};
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
