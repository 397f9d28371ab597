#pragma once

#include <string_view>

#include "engine/Tasks/Task.h"
#include "game/Services/IInternetInitialize.h"

namespace QuorvexGames::Ramfold::Services {

// A service's asynchronous start-up, run as one step of the loading sequence.
class IInitialize : public IInternetInitialize {
public:
    ~IInitialize() override = default;
    // A failure is an exception carried by the task.
    virtual Engine::Tasks::Task<void> InitializeAsync() = 0;
    // The implementing class's own name ("LiveOpsService"): names the start-up
    // step in logs and analytics. C++ has no portable readable type names.
    virtual std::string_view ClassName() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services
