#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Interfaces/ConfigSource.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Configuration objects by interface and player level.
class IConfigService : public IInitialize {
public:
    ~IConfigService() override = default;

    // A fresh object for the level; null when no source knows T. A source
    // that cannot build it fails the task.
    template <ConfigInterface T>
    Engine::Tasks::Task<std::shared_ptr<T>> GetConfig(int level) {
        auto request = GetConfig(std::type_index(typeid(T)), level);
        auto value = co_await std::move(request);
        co_return std::static_pointer_cast<T>(value);
    }
    // The erased form: the value points at an object of exactly that type.
    virtual Engine::Tasks::Task<std::shared_ptr<void>> GetConfig(std::type_index type, int level) = 0;

    // Re-download every live key, waiting at most 5 s. True when the download
    // ended in time; false when the time limit ended the wait (the download
    // goes on and lands later). A download failure fails the task.
    virtual Engine::Tasks::Task<bool> RefreshConfigurations() = 0;
    // The same for the battlefield layouts only.
    virtual Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
