/*
 * Shows, animates and hides the tutorial's hand and keeps it and the shield's opening over a
 * target node. UpdateView starts one of two coroutines, for tapping or for dragging, and both wait
 * in ShowHandAfterDelay before anything is visible. They share one cancellation source, replaced
 * for each appearance and by HideHand, so a superseded wait ends without showing the hand. Tick
 * then repeats FollowTarget while the hand is active, because the target may move.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandView.h"

#include <algorithm>
#include <cmath>

#include "engine/Reactive/Interval.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/Waits.h"
#include "engine/UI/DrawOrder.h"
#include "game/CoreUtilities/AnimatorExtension.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/TutorialScreenPoints.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

using Engine::Tasks::Task;

namespace {

// Zero or negative seconds give no wait, and fractions of a millisecond are cut off: 0.4 gives
// about 400.
int WholeMilliseconds(float seconds) { return seconds > 0.0F ? static_cast<int>(seconds * 1000.0F) : 0; }

}  // namespace

void HandView::Initialize() {
    BaseUIView::Initialize();
    _compositeDisposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();
    // Read once here; StartHandAppearAnimation waits this long so that the first idle tap does not
    // cut into the entry clip.
    _handInAnimationTime = CoreUtilities::AnimatorExtension::GetAnimationLength(_handAnimator.Get(), HAND_IN_CLIP);
}

void HandView::Dispose() {
    if (_compositeDisposable) _compositeDisposable->Dispose();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    BaseUIView::Dispose();
}

// Ends the taps and any pending wait here too, so neither depends on Dispose having run before
// destruction.
void HandView::OnDestroy() {
    if (_compositeDisposable) _compositeDisposable->Dispose();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

// The hand goes off first, so a repeated update plays the appearance from the start. The
// coroutines are not awaited: this returns while the delay is still running.
void HandView::UpdateView(const HandModel& model) {
    if (Engine::Scene::Node* hand = _handObject.Get()) hand->SetActive(false);
    if (!model.IsNeedShowHand()) return;
    if (Engine::Scene::Node* mask = _raycastMask.Get()) mask->SetActive(model.IsForceAction());
    if (model.IsDraggable()) {
        Engine::Tasks::Forget(StartHandDraggableAppearAnimation(model.HandEndPosition));
    } else {
        Engine::Tasks::Forget(StartHandAppearAnimation(model.HandAnimInterval()));
    }
    FollowTarget();
}

// Cancel must come before the replacement, or the old wait would keep running with no source left
// to stop it.
void HandView::NewAppearanceSource() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();
}

// Gives true only if the full delay passed and the view still exists; callers must stop on false.
Task<bool> HandView::ShowHandAfterDelay() {
    NewAppearanceSource();
    // Kept in the coroutine itself, so it can be checked after the wait without touching a view
    // that may be gone.
    const auto life = Life();
    auto wait = Engine::Tasks::Delay(WholeMilliseconds(_secondsBeforeHandAppear), _cancellationTokenSource->Token());
    const bool cancelled = co_await Engine::Tasks::SuppressCancellationThrow(std::move(wait));
    if (cancelled || life.expired()) co_return false;
    if (Engine::Scene::Node* hand = _handObject.Get()) hand->SetActive(true);
    SetImageVisible(true);
    FollowTarget();
    co_return true;
}

Task<void> HandView::StartHandAppearAnimation(float interval) {
    const auto life = Life();
    auto delay = ShowHandAfterDelay();
    const bool shown = co_await std::move(delay);
    if (!shown || life.expired()) co_return;
    SetTrigger(HAND_IN_TRIGGER);
    // HideHand during the entry clip cancels this wait as well, which keeps the idle taps from
    // starting on a hidden hand.
    auto wait = Engine::Tasks::Delay(WholeMilliseconds(_handInAnimationTime), _cancellationTokenSource->Token());
    const bool cancelled = co_await Engine::Tasks::SuppressCancellationThrow(std::move(wait));
    if (cancelled || life.expired()) co_return;
    // An interval of 0.2 becomes 0.5, 3 stays 3, and 0 leaves the hand still after its entry.
    if (interval > 0.0F) StartIdle(std::max(interval, MIN_HAND_ANIM_INTERVAL));
}

Task<void> HandView::StartHandDraggableAppearAnimation(Engine::Scene::Vec3 endPosition) {
    // Stored before the wait, so StartHandDragAnimation has the right end even if this appearance
    // is cancelled.
    _endPosition = endPosition;
    if (!_handDraggableTweener) co_return;
    const auto life = Life();
    auto delay = ShowHandAfterDelay();
    const bool shown = co_await std::move(delay);
    if (!shown || life.expired()) co_return;
    if (HandDraggableTweener* tweener = _handDraggableTweener.Get()) {
        tweener->SetEndPosition(_endPosition);
        tweener->StartDragCycle();
    }
}

// Drops the previous timer first, so that taps from two intervals never overlap. The first tap is
// triggered at once, the next ones by the timer.
void HandView::StartIdle(float interval) {
    if (_compositeDisposable) _compositeDisposable->Dispose();
    _compositeDisposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    SetTrigger(HAND_IDLE_TRIGGER);
    _compositeDisposable->Add(Engine::Reactive::Interval(interval, [this] { SetTrigger(HAND_IDLE_TRIGGER); }));
}

void HandView::HideHand() {
    if (_compositeDisposable) _compositeDisposable->Dispose();
    // An appearance still waiting would show the hand after it was hidden.
    NewAppearanceSource();
    // Only the image turns transparent; the node stays active. ShowHandAfterDelay and
    // StartHandDragAnimation make it opaque again.
    SetImageVisible(false);
    SetTrigger(HAND_OUT_TRIGGER);
}

void HandView::StopHandDragAnimation() {
    HandDraggableTweener* tweener = _handDraggableTweener.Get();
    if (tweener == nullptr) return;
    // The drag has to stop before hiding, or its completion would begin another cycle.
    tweener->StopDrag();
    HideHand();
}

void HandView::StartHandDragAnimation() {
    HandDraggableTweener* tweener = _handDraggableTweener.Get();
    if (tweener == nullptr) return;
    // Hidden before its first appearance ended, the hand was never switched on.
    if (Engine::Scene::Node* hand = _handObject.Get()) hand->SetActive(true);
    tweener->SetEndPosition(_endPosition);
    tweener->StartDragCycle();
    SetImageVisible(true);
}

void HandView::SetTrigger(const char* name) {
    Engine::UI::AnimatorComponent* animator = _handAnimator.Get();
    if (animator != nullptr && animator->Animator() != nullptr) animator->Animator()->SetTrigger(name);
}

void HandView::SetImageVisible(bool visible) {
    if (Engine::UI::Image* image = _handImage.Get()) {
        image->Color = visible ? Engine::Render::Color{1.0F, 1.0F, 1.0F, 1.0F} : Engine::Render::Color{0.0F, 0.0F, 0.0F, 0.0F};
    }
}

void HandView::Tick(float) {
    const Engine::Scene::Node* hand = _handObject.Get();
    if (hand != nullptr && hand->ActiveInHierarchy()) FollowTarget();
}

// With no path, or a target that is missing or inactive, the hand and the opening keep their last
// place.
void HandView::FollowTarget() {
    if (_pointAt.empty()) return;
    const Engine::Scene::Node* target = FindSceneNode(GetNode(), _pointAt);
    if (target == nullptr || !target->ActiveInHierarchy()) return;
    const Engine::Scene::RectF rect = ScreenRect(*target);
    if (Engine::Scene::Node* hand = _handObject.Get()) {
        // Near the bottom edge the hand would hang off the screen: it points down from above instead,
        // its finger on the target's upper edge, so the glove leaves the target's label readable.
        const Engine::Scene::Scene* scene = GetNode().GetScene();
        const float height = scene != nullptr ? scene->Manager().ScreenSize().Y : 0.0F;
        // On a screen 1000 high the limit is 250. A target spanning y 100 to 200 has its centre at
        // 150, so the hand turns and its tip goes to 200 - 100 * 0.12 = 188. An unknown height
        // counts as 0 and never turns it.
        const bool turned = height > 0.0F && rect.Center().Y < height * 0.25F;
        const Engine::Scene::Vec2 tip{rect.Center().X, rect.YMax() - rect.Height * TURNED_TIP_INSET};
        PlaceAtScreenPoint(*hand, turned ? tip : rect.Center());
        // Set in both cases, so a hand turned earlier is upright again once its target is higher
        // up.
        hand->SetLocalRotation(turned ? 180.0F : 0.0F);
    }
    Engine::Scene::Node* hole = _maskHole.Get();
    if (hole == nullptr || hole->Parent() == nullptr) return;
    // The opening is sized in the mask's own space, so it matches the target at any scale.
    const Engine::Scene::Vec2 low = Engine::UI::ScreenToLocal(*hole->Parent(), {rect.X, rect.Y});
    const Engine::Scene::Vec2 high = Engine::UI::ScreenToLocal(*hole->Parent(), {rect.XMax(), rect.YMax()});
    // The absolute value keeps the size positive even if the mask's space mirrors an axis.
    const Engine::Scene::Vec2 size{std::fabs(high.X - low.X), std::fabs(high.Y - low.Y)};
    hole->SetSizeDelta(size);
    PlaceAtScreenPoint(*hole, rect.Center());
    // Rounded corners, so the opening follows a rounded button or tile rather than its box.
    const float radius = std::min(size.X, size.Y) * HOLE_CORNER_SHARE;
    for (const auto& child : hole->Children()) {
        // Matches names that start with the prefix; other children keep their size. An opening of
        // 200 by 100 gets corners of 100 * 0.24 = 24.
        if (child->Name().rfind(HOLE_CORNER_PREFIX, 0) == 0) child->SetSizeDelta({radius, radius});
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
