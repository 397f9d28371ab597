#pragma once

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

// A sheep's state; the value is also the index of its state class in the state machine.
// TurnLeft and TurnRight are the two walks.
enum class SheepAnimationState : int {
    Idle = 0,
    TurnLeft = 1,
    TurnRight = 2,
    Sleep = 3,
    Chew = 4,
    Sit = 5,
    None = 6,
    Born = 7,
};

inline constexpr int SHEEP_ANIMATION_STATE_COUNT = 8;

// The animator trigger that plays a state; an unknown value plays idle.
inline const char* SheepAnimationTrigger(SheepAnimationState state) {
    switch (state) {
        case SheepAnimationState::Idle: return "onIdle";
        case SheepAnimationState::TurnLeft: return "onWalkLeft";
        case SheepAnimationState::TurnRight: return "onWalkRight";
        case SheepAnimationState::Sleep: return "onSleep";
        case SheepAnimationState::Chew: return "onChew";
        case SheepAnimationState::Sit: return "onSit";
        case SheepAnimationState::Born: return "onBorn";
        default: return "onIdle";
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
