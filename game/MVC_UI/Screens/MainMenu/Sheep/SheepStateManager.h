#pragma once

#include <memory>
#include <vector>

#include "engine/DI/Hooks.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepAnimationState.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/ISheepState.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

// One sheep's state machine. The state list is indexed by the state's value.
class SheepStateManager final : public Engine::DI::ITickable {
public:
    using SheepAnimationState = FlockScene::SheepAnimationState;

    // In the order of the state values: idle, walk left, walk right, sleep, chew, sit, none, born.
    void Construct(std::shared_ptr<ISheepState> idle, std::shared_ptr<ISheepState> walkLeft,
                   std::shared_ptr<ISheepState> walkRight, std::shared_ptr<ISheepState> sleep,
                   std::shared_ptr<ISheepState> chew, std::shared_ptr<ISheepState> sit,
                   std::shared_ptr<ISheepState> none, std::shared_ptr<ISheepState> born);

    // Nothing when the state is the current one. A state may change state again from its
    // EnterState; the inner change wins.
    void ChangeState(SheepAnimationState state, bool useTransition);
    void Tick(float deltaTime) override;

    SheepAnimationState CurrentAnimationState() const { return _currentAnimationState; }

private:
    std::vector<std::shared_ptr<ISheepState>> _states;
    ISheepState* _currentStateHandler = nullptr;
    SheepAnimationState _currentAnimationState = SheepAnimationState::None;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
