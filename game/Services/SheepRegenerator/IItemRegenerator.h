#pragma once

#include <chrono>

#include "engine/Reactive/Event.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::SheepRegenerator {

using Duration = std::chrono::duration<double>;

// The flock refill's countdown, published every counting frame.
class IItemRegenerator : public IInitialize {
public:
    ~IItemRegenerator() override = default;
    virtual Engine::Reactive::Event<Duration>& TimeUntilNextRegenerationChanged() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::SheepRegenerator
