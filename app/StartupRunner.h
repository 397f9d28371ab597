#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/Tasks/Task.h"
#include "game/Environment/EnvironmentType.h"

namespace Ramfold::App {

// The services that exist so far, bound in the application-wide container and
// a main-scene sub-container, and the start-up groups that run them behind the
// loading sequence.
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
    // The main scene's container; null until the main scene has started.
    const std::shared_ptr<Engine::DI::DiContainer>& SceneContainer() const { return _scene; }

private:
    void BindMainScene(Engine::DI::DiContainer& scene);

    std::shared_ptr<Engine::DI::DiContainer> _container;
    std::shared_ptr<Engine::DI::DiContainer> _scene;
    float _progress = 0.0F;
    int _stepCount = 0;
};

}  // namespace Ramfold::App
