#pragma once

#include <functional>
#include <string>

#include "engine/Tasks/Task.h"
#include "game/Services/SceneLoader/SequenceGroup.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// One unit of start-up work as the launcher runs it.
class LoadingSequenceStep {
public:
    using StepFunction = std::function<Engine::Tasks::Task<void>()>;

    // ownerName: the class name of the object whose work the step runs; it names the step.
    LoadingSequenceStep(StepFunction step, std::string ownerName, bool isNeedCheckInternet, bool executeOnMainThread);
    // The member's InitializeAsync, its network flag and its thread.
    explicit LoadingSequenceStep(const SequenceGroup& member);

    const StepFunction& Step() const { return _step; }
    const std::string& OwnerName() const { return _ownerName; }
    bool IsNeedCheckInternet() const { return _isNeedCheckInternet; }
    bool ExecuteOnMainThread() const { return _executeOnMainThread; }

private:
    StepFunction _step;
    std::string _ownerName;
    bool _isNeedCheckInternet;
    bool _executeOnMainThread;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
