/*
 * Implements how a menu sheep behaves over time. Idle is the hub: when its timer runs out, a
 * random draw picks the next state, and the other states here return to Idle when their time, path
 * or birth animation ends. States drive the view for animation and the facade for position, and
 * ask the manager for every change. A change calls back into ExitState and EnterState before it
 * returns, so code after such a call runs with the next state already entered.
 */
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStates.h"

#include <cmath>

#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStateManager.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

using Engine::Scene::Vec2;
using Engine::Scene::Vec3;

namespace {
constexpr float STATE_MIN_TIME = 5.0F;
constexpr float STATE_MAX_TIME = 10.0F;
}  // namespace

// ---------------------------------------------------------------- idle, chew, sit, sleep

SheepTimedState::SheepTimedState(const SheepStateContext& context, SheepAnimationState own)
    : _view(context.view), _manager(context.manager), _random(context.random), _own(own) {}

void SheepTimedState::DrawTimer() {
    _animationDuration = _random->Range(STATE_MIN_TIME, STATE_MAX_TIME);
    _timer = _animationDuration;
}

void SheepTimedState::EnterState(bool useTransition) {
    DrawTimer();
    if (auto* view = _view.Get()) view->ChangeAnimationState(_own, useTransition);
}

// Leaves a fresh positive time behind, so no expired timer is carried over to the next use of the
// state.
void SheepTimedState::ExitState() { DrawTimer(); }

void SheepTimedState::Update(float deltaTime) {
    _timer -= deltaTime;
    if (_timer <= 0.0F) OnTimerEnded();
}

void SheepTimedState::OnTimerEnded() {
    _manager->ChangeState(SheepAnimationState::Idle, true);
    // The change has usually redrawn the timer through ExitState. This draw matters when the
    // manager refused the change: the timer would otherwise stay at or below zero and ask again
    // every tick.
    DrawTimer();
}

// The thresholds add up to shares of 20% idle, 15% each for chew, sit, left and right, and 20%
// sleep. A draw of 0.42 fails the first two tests and gives Sit; exactly 0.5 is no longer Sit but
// TurnLeft, and 1.0 gives Sleep.
SheepAnimationState SheepStateIdle::PickNextState(float r) {
    if (r < 0.2F) return SheepAnimationState::Idle;
    if (r < 0.35F) return SheepAnimationState::Chew;
    if (r < 0.5F) return SheepAnimationState::Sit;
    if (r < 0.65F) return SheepAnimationState::TurnLeft;
    if (r < 0.8F) return SheepAnimationState::TurnRight;
    return SheepAnimationState::Sleep;
}

void SheepStateIdle::OnTimerEnded() {
    // Idle again is no change: the sheep idles on for the new time, with no new trigger.
    _manager->ChangeState(PickNextState(_random->Range(0.0F, 1.0F)), true);
    // Needed when Idle was picked again: the manager then calls neither ExitState nor EnterState,
    // so nothing else would restart the timer.
    DrawTimer();
}

// ---------------------------------------------------------------- walks

SheepStateWalk::SheepStateWalk(const SheepStateContext& context, SheepModel model, FlockScene::SheepFacade* facade,
                               SheepAnimationState own, float minTime, float maxTime)
    : _view(context.view),
      _manager(context.manager),
      _random(context.random),
      _model(model),
      _facade(facade),
      _own(own),
      _minTime(minTime),
      _maxTime(maxTime) {}

// Gives the x where a walk ends, one stop distance inside the edge. With edges at -4 and 4 and a
// stop distance of 0.5, the limits are -3.5 and 3.5.
float SheepStateWalk::LimitX(const FlockScene::SheepSpawnArea& area, bool leftward) {
    Vec2 corners[4];
    area.GetWorldCorners(corners);
    return leftward ? corners[0].X + _stopDistance : corners[3].X - _stopDistance;
}

void SheepStateWalk::EnterState(bool useTransition) {
    _animationDuration = _random->Range(_minTime, _maxTime);
    _timer = _animationDuration;
    // Fetched on each entry, so a sheep placed in another area since its last walk uses the new
    // one.
    _sheepArea = _facade != nullptr ? _facade->SheepSpawnArea : nullptr;
    if (!_sheepArea) {
        // No area to walk in (the sheep was never placed by the spawner).
        _manager->ChangeState(SheepAnimationState::Idle, true);
        return;
    }
    const Vec3 position = _facade->SheepPosition();
    const float limit = LimitX(*_sheepArea, Leftward());
    // With those limits, a left walk from -3.7 is 0.2 from its limit and turns right. In an area
    // from 0 to 0.6 the limits are 0.5 and 0.1; a sheep at 0.3 is 0.2 from both and goes to Idle.
    if (std::fabs(position.X - limit) < _stopDistance) {
        // At this edge already: walk the other way, unless that edge is as near (an area
        // too narrow to walk in), where the two walks would hand the sheep back and forth.
        const float other = LimitX(*_sheepArea, !Leftward());
        const bool bothNear = std::fabs(position.X - other) < _stopDistance;
        _manager->ChangeState(bothNear     ? SheepAnimationState::Idle
                              : Leftward() ? SheepAnimationState::TurnRight
                                           : SheepAnimationState::TurnLeft,
                              true);
        // The nested change has already entered another state, so going on would put the walk
        // animation over that state's own.
        return;
    }
    if (auto* view = _view.Get()) view->ChangeAnimationState(_own, useTransition);
    // Only x differs from the start point, so the sheep keeps its height and depth.
    _movePosition = {limit, position.Y, position.Z};
}

void SheepStateWalk::ExitState() {
    _animationDuration = _random->Range(_minTime, _maxTime);
    _timer = _animationDuration;
}

void SheepStateWalk::Update(float deltaTime) {
    _timer -= deltaTime;
    // The facade is used unchecked because EnterState sends a sheep without a facade or an area on
    // to Idle.
    const Vec3 position = _facade->SheepPosition();
    // Compares by direction, so a sheep already beyond its limit counts as arrived and is not
    // pulled back.
    const bool before = Leftward() ? position.X > _movePosition.X : position.X < _movePosition.X;
    if (_timer > 0.0F && before) {
        const float dx = _movePosition.X - position.X;
        const float dy = _movePosition.Y - position.Y;
        const float dz = _movePosition.Z - position.Z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float step = _model.MoveSpeed * deltaTime;
        // Lands exactly on the target when the step would reach or pass it; the next tick then
        // finds the sheep no longer before the limit and ends the walk.
        if (distance <= step) {
            _facade->SetSheepPosition(_movePosition);
        } else {
            // The fraction of the remaining way covered this tick: speed 0.6 over 0.5 seconds is a
            // step of 0.3, and with 1.2 left k is 0.25. The distance cannot be zero here, since it
            // is greater than the step.
            const float k = step / distance;
            _facade->SetSheepPosition({position.X + dx * k, position.Y + dy * k, position.Z + dz * k});
        }
        return;
    }
    _manager->ChangeState(SheepAnimationState::Idle, true);
}

// ---------------------------------------------------------------- born

SheepStateBorn::SheepStateBorn(const SheepStateContext& context) : _view(context.view), _manager(context.manager) {}

SheepStateBorn::~SheepStateBorn() {
    *_alive = false;
    // The flag is lowered first, so a wait that resumes during the disposal already finds the
    // state gone.
    _animatorWait.Dispose();
}

void SheepStateBorn::EnterState(bool) {
    // Gives each birth its own number. Birth 1 waits with 1; leaving makes the counter 2 and a
    // respawn makes it 3, so the first wait ends without effect while the new one still matches.
    ++_spawn;
    auto* view = _view.Get();
    if (view != nullptr) view->ChangeAnimationState(SheepAnimationState::Born, true);
    Engine::Tasks::Forget(WaitForBirth(_spawn));
}

void SheepStateBorn::ExitState() {
    // A despawn or a respawn during the birth: the running wait no longer speaks for this sheep.
    ++_spawn;
}

Engine::Tasks::Task<void> SheepStateBorn::WaitForBirth(unsigned spawn) {
    // A copy of the pointer lives in the coroutine, so the flag can still be read after the state
    // has been destroyed.
    const std::shared_ptr<bool> alive = _alive;
    auto* view = _view.Get();
    auto wait = _animatorWait.CheckAnimationCompletion(view != nullptr ? view->Animator() : nullptr,
                                                       Components::AnimatorWait::_baseLayerName);
    co_await std::move(wait);
    // The alive flag has to be tested first, because the counter is a member and may no longer
    // exist.
    if (!*alive || spawn != _spawn) co_return;
    _manager->ChangeState(SheepAnimationState::Idle, false);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
