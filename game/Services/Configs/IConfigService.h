#pragma once

#include <memory>
#include <typeindex>

#include "engine/Tasks/Task.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The single entry point to every configuration interface, by player level.
// Objects are built afresh for every request.
class IConfigService : public IInitialize {
public:
    ~IConfigService() override = default;

    // The first provider's answer; null when no provider knows T.
    template <class T>
    Engine::Tasks::Task<std::shared_ptr<T>> GetConfig(int level) {
        auto request = GetConfigObject(std::type_index(typeid(T)), level);
        auto config = co_await std::move(request);
        co_return std::static_pointer_cast<T>(config);
    }

    // Re-downloads every live key, waiting at most 5 s. True when the download
    // ended in time; false when the time limit ended the wait (logged; the
    // download goes on and lands later). A download failure fails the task.
    virtual Engine::Tasks::Task<bool> RefreshConfigurations() = 0;
    // The same for the battlefield layout key only.
    virtual Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() = 0;

    // The untyped request under GetConfig. The answer points at a T for the
    // interface T named by `type` (converted where the concrete class is known,
    // since a configuration class may reach the marker interface twice).
    virtual Engine::Tasks::Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
