#pragma once

#include "engine/Random/Random.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

// The flock's uniform draws, so tests can script them.
class ISheepRandom {
public:
    virtual ~ISheepRandom() = default;
    // A number in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
};

// The engine's shared generator.
class SheepRandom final : public ISheepRandom {
public:
    float Range(float min, float max) override { return Engine::Random::Range(min, max); }
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
