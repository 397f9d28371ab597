#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/Tasks/Task.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers {

// A provider's answer. `Value` points at an object of exactly the asked
// interface type (type-erased, so one virtual serves every interface).
struct ConfigAnswer {
    bool Found = false;
    std::shared_ptr<void> Value;
    // Set when the object stands on safe values because data it needs is
    // missing; says what is missing. A later provider may answer better.
    std::string Gap;
};

// One source of configuration objects.
class IConfigurationProvider {
public:
    virtual ~IConfigurationProvider() = default;
    // Not found when the provider does not know the interface; a failure is
    // an exception carried by the task.
    virtual Engine::Tasks::Task<ConfigAnswer> TryGet(std::type_index type, int level) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers
