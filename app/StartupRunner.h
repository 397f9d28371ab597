#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/Tasks/Task.h"
#include "game/Environment/EnvironmentType.h"

namespace Ramfold::App {

// The application-wide services that exist so far, bound in one container,
// and the start-up groups that run them behind the loading sequence.
class StartupRunner {
public:
    // `requested`: the --env choice (none: the build's environment). A Dev
    // request also turns on the information logs, where the build allows Dev.
    explicit StartupRunner(std::optional<QuorvexGames::Ramfold::Environment::EnvironmentType> requested);
    ~StartupRunner();
    StartupRunner(const StartupRunner&) = delete;
    StartupRunner& operator=(const StartupRunner&) = delete;

    // Ends when every group has ended; fails with the first failing step.
    Engine::Tasks::Task<void> Run();

    // Latest progress the launcher reported, 0..1.
    float Progress() const { return _progress; }
    int StepCount() const { return _stepCount; }
    Engine::DI::DiContainer& Container() { return *_container; }

private:
    std::shared_ptr<Engine::DI::DiContainer> _container;
    float _progress = 0.0F;
    int _stepCount = 0;
};

}  // namespace Ramfold::App
