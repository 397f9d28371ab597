#pragma once

#include <string>

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One lobby header element; nothing requests it.
class ILobbyHeaderConfig : public IConfig {
public:
    virtual std::string ElementName() const = 0;
    virtual std::string ElementAction() const = 0;
    virtual std::string Data() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
