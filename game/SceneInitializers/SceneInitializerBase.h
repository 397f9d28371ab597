/*
 * Holds what the scene initializers share: the loaders for screens and scenes, the start-up groups
 * still waiting and the wrapper that runs them. A derived class calls QueueGroups from its
 * RunServiceInitialization, may add groups of its own behind them and then awaits the wrapper's
 * Run. Groups move one way, from _groupsToInitialize into the wrapper, and are handed over once.
 */
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/DI/Hooks.h"
#include "engine/Tasks/Task.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/SceneLoader/ISceneLoader.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"
#include "game/Services/SceneLoader/SequenceGroup.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

// A scene's start-up groups, each run after the previous one has ended.
using StartupGroups = std::vector<std::vector<Services::SceneLoader::SequenceGroup>>;

// What a scene's container calls once its bindings are in place, and disposes with the scene.
class SceneInitializerBase : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    // The groups are copied into a deque, which can be emptied from the front. The internet
    // checker is not kept here; it goes straight to the launcher wrapper.
    SceneInitializerBase(std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
                         std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                         std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
                         std::shared_ptr<Services::SceneLoader::LoadingSequenceLauncher> loadingSequenceLauncher,
                         StartupGroups groups)
        : _uiLoader(std::move(uiLoader)),
          _sceneLoader(std::move(sceneLoader)),
          _groupsToInitialize(groups.begin(), groups.end()),
          _loadingSequenceLauncherWrapper(std::move(loadingSequenceLauncher), std::move(internetChecker)) {}
    ~SceneInitializerBase() override = default;

    // Both hooks do nothing by default, so a derived class overrides just those it needs.
    void Initialize() override {}
    void Dispose() override {}
    // Derived classes queue their groups and run them here; the returned task has to be awaited to
    // learn of a failing step.
    virtual Engine::Tasks::Task<void> RunServiceInitialization() = 0;

protected:
    // Hands every group still waiting to the launcher, in order.
    void QueueGroups() {
        // The groups {A, B} and {C} become one group of two steps followed by one of a single
        // step. The list is empty afterwards, so calling this again adds nothing.
        while (!_groupsToInitialize.empty()) {
            Services::SceneLoader::LoadingSequenceLauncher::Group steps;
            for (const auto& member : _groupsToInitialize.front()) steps.emplace_back(member);
            // Removed only after its members were turned into steps, because the loop above reads
            // the front group in place.
            _groupsToInitialize.pop_front();
            _loadingSequenceLauncherWrapper.AddSequenceStepsGroup(std::move(steps));
        }
    }

    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
    std::shared_ptr<Services::SceneLoader::ISceneLoader> _sceneLoader;
    // Groups not yet handed to the launcher, the next one in front.
    std::deque<std::vector<Services::SceneLoader::SequenceGroup>> _groupsToInitialize;
    Services::SceneLoader::LoadingSequenceLauncherWrapper _loadingSequenceLauncherWrapper;
};

}  // namespace QuorvexGames::Ramfold::SceneInitializers
