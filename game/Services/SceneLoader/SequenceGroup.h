#pragma once

#include <memory>
#include <utility>

#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {

// One member of a start-up group: a service and the thread its start-up runs on.
class SequenceGroup {
public:
    SequenceGroup(std::shared_ptr<IInitialize> initializeMethod, bool initializeOnMainThread)
        : _initializeMethod(std::move(initializeMethod)), _initializeOnMainThread(initializeOnMainThread) {}

    const std::shared_ptr<IInitialize>& InitializeMethod() const { return _initializeMethod; }
    bool InitializeOnMainThread() const { return _initializeOnMainThread; }

private:
    std::shared_ptr<IInitialize> _initializeMethod;
    bool _initializeOnMainThread;
};

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
