#pragma once

#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

// Starts the store's core services.
class IGamingServicesCore : public IInitialize {
public:
    ~IGamingServicesCore() override = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
