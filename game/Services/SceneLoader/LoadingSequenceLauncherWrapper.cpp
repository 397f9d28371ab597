/*
 * Gives one scene its own use of the shared launcher. Construction clears the queue, groups are
 * then added, and Run starts them with a network wait built on the internet checker. The launcher
 * calls that wait only for steps that ask for it.
 */
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"

#include <stdexcept>
#include <utility>

#include "engine/Tasks/Waits.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

using Engine::Tasks::Task;

namespace {
// The checker is taken by value, so the waiting coroutine and its condition keep it alive however
// long the network is away.
Task<void> WaitUntilAvailable(std::shared_ptr<InternetChecker::IInternetChecker> checker) {
    auto wait = Engine::Tasks::WaitUntil([checker] { return checker->IsAvailable(); });
    co_await std::move(wait);
}
}  // namespace

LoadingSequenceLauncherWrapper::LoadingSequenceLauncherWrapper(
    std::shared_ptr<LoadingSequenceLauncher> loadingSequenceLauncher,
    std::shared_ptr<InternetChecker::IInternetChecker> internetChecker)
    : _loadingSequenceLauncher(std::move(loadingSequenceLauncher)), _internetChecker(std::move(internetChecker)) {
    // Tested before the launcher is used below; the other methods rely on both pointers being set.
    if (!_loadingSequenceLauncher || !_internetChecker) {
        throw std::invalid_argument("LoadingSequenceLauncherWrapper needs the launcher and the internet checker");
    }
    // A run already under way is not disturbed, since the launcher works on its own copy of the
    // queue.
    _loadingSequenceLauncher->ClearSequence();
}

void LoadingSequenceLauncherWrapper::AddSequenceStepsGroup(LoadingSequenceLauncher::Group group) {
    _loadingSequenceLauncher->AddSequenceSteps(std::move(group));
}

Task<void> LoadingSequenceLauncherWrapper::Run() {
    // Copies, so the run does not depend on this wrapper staying alive.
    const auto launcher = _loadingSequenceLauncher;
    const auto checker = _internetChecker;
    // The lambda owns a checker too, because steps of a failed group can go on waiting after this
    // run has ended.
    auto run = launcher->Run([checker] { return WaitUntilAvailable(checker); });
    co_await std::move(run);
}

Task<void> LoadingSequenceLauncherWrapper::WaitForInternetAvailability() { return WaitUntilAvailable(_internetChecker); }

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
