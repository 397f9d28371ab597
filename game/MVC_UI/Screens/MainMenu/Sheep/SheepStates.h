#pragma once

#include <memory>

#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "game/MVC_UI/Components/AnimatorWait.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepAnimationState.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepRandom.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepSpawnArea.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepView.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/ISheepState.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {
class SheepFacade;
}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

class SheepStateManager;
using FlockScene::SheepAnimationState;

// The collaborators every state of one sheep shares. The manager, the view
// and the facade outlive the states (they own or hold the sheep's container).
struct SheepStateContext {
    FlockScene::SheepView* view = nullptr;
    SheepStateManager* manager = nullptr;
    std::shared_ptr<FlockScene::ISheepRandom> random;
};

// Idle, chew, sit and sleep: a drawn time in one animation, then the next state.
class SheepTimedState : public ISheepState {
public:
    SheepTimedState(const SheepStateContext& context, SheepAnimationState own);
    void EnterState(bool useTransition) override;
    void ExitState() override;
    void Update(float deltaTime) override;
    float Timer() const { return _timer; }

protected:
    virtual void OnTimerEnded();
    void DrawTimer();

    Engine::Scene::ComponentRef<FlockScene::SheepView> _view;
    SheepStateManager* _manager;
    std::shared_ptr<FlockScene::ISheepRandom> _random;
    SheepAnimationState _own;
    float _animationDuration = 0.0F;
    float _timer = 0.0F;
};

// Picks the next state by its weights when its time ends.
class SheepStateIdle final : public SheepTimedState {
public:
    explicit SheepStateIdle(const SheepStateContext& context) : SheepTimedState(context, SheepAnimationState::Idle) {}
    // r in [0, 1]: Idle below 0.2, then Chew, Sit, TurnLeft, TurnRight by 0.15 each, Sleep from 0.8.
    static SheepAnimationState PickNextState(float r);

protected:
    void OnTimerEnded() override;
};

class SheepStateChew final : public SheepTimedState {
public:
    explicit SheepStateChew(const SheepStateContext& context) : SheepTimedState(context, SheepAnimationState::Chew) {}
};

class SheepStateSit final : public SheepTimedState {
public:
    explicit SheepStateSit(const SheepStateContext& context) : SheepTimedState(context, SheepAnimationState::Sit) {}
};

class SheepStateSleep final : public SheepTimedState {
public:
    explicit SheepStateSleep(const SheepStateContext& context) : SheepTimedState(context, SheepAnimationState::Sleep) {}
};

// Walks the sheep along x towards one edge of the spawn area at its own speed.
class SheepStateWalk : public ISheepState {
public:
    static constexpr float _stopDistance = 0.5F;

    SheepStateWalk(const SheepStateContext& context, SheepModel model, FlockScene::SheepFacade* facade,
                   SheepAnimationState own, float minTime, float maxTime);
    void EnterState(bool useTransition) override;
    void ExitState() override;
    void Update(float deltaTime) override;

    float Timer() const { return _timer; }
    float MoveSpeed() const { return _model.MoveSpeed; }
    Engine::Scene::Vec3 MovePosition() const { return _movePosition; }

private:
    bool Leftward() const { return _own == SheepAnimationState::TurnLeft; }
    // The x a walk towards one side stops at.
    static float LimitX(const FlockScene::SheepSpawnArea& area, bool leftward);

    Engine::Scene::ComponentRef<FlockScene::SheepView> _view;
    SheepStateManager* _manager;
    std::shared_ptr<FlockScene::ISheepRandom> _random;
    SheepModel _model;
    FlockScene::SheepFacade* _facade;
    SheepAnimationState _own;
    float _minTime;
    float _maxTime;
    float _timer = 0.0F;
    float _animationDuration = 0.0F;
    Engine::Scene::Vec3 _movePosition;
    std::shared_ptr<const FlockScene::SheepSpawnArea> _sheepArea;
};

class SheepStateWalkLeft final : public SheepStateWalk {
public:
    SheepStateWalkLeft(const SheepStateContext& context, SheepModel model, FlockScene::SheepFacade* facade)
        : SheepStateWalk(context, model, facade, SheepAnimationState::TurnLeft, 3.0F, 6.0F) {}
};

class SheepStateWalkRight final : public SheepStateWalk {
public:
    SheepStateWalkRight(const SheepStateContext& context, SheepModel model, FlockScene::SheepFacade* facade)
        : SheepStateWalk(context, model, facade, SheepAnimationState::TurnRight, 2.0F, 5.0F) {}
};

// Where a despawned sheep rests.
class SheepStateNone final : public ISheepState {
public:
    void EnterState(bool) override {}
    void ExitState() override {}
    void Update(float) override {}
};

// Plays the birth animation, then idles. The wait belongs to its spawn: once the
// sheep has left the state, that wait changes nothing.
class SheepStateBorn final : public ISheepState {
public:
    explicit SheepStateBorn(const SheepStateContext& context);
    ~SheepStateBorn() override;
    void EnterState(bool useTransition) override;
    void ExitState() override;
    void Update(float) override {}

private:
    Engine::Tasks::Task<void> WaitForBirth(unsigned spawn);

    Engine::Scene::ComponentRef<FlockScene::SheepView> _view;
    SheepStateManager* _manager;
    unsigned _spawn = 0;
    Components::AnimatorWait _animatorWait;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
