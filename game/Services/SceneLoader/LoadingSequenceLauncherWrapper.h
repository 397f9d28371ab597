#pragma once

#include <memory>

#include "engine/Tasks/Task.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// A scene initializer's front to the application-wide launcher: a fresh queue
// per scene and the wait for the network.
class LoadingSequenceLauncherWrapper {
public:
    // Empties the launcher's queue, so the scene starts with its own groups only.
    LoadingSequenceLauncherWrapper(std::shared_ptr<LoadingSequenceLauncher> loadingSequenceLauncher,
                                   std::shared_ptr<InternetChecker::IInternetChecker> internetChecker);

    void AddSequenceStepsGroup(LoadingSequenceLauncher::Group group);
    Engine::Tasks::Task<void> Run();
    // Ends on the first frame after the call at which the network is usable; no time-out.
    Engine::Tasks::Task<void> WaitForInternetAvailability();

private:
    std::shared_ptr<LoadingSequenceLauncher> _loadingSequenceLauncher;
    std::shared_ptr<InternetChecker::IInternetChecker> _internetChecker;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
