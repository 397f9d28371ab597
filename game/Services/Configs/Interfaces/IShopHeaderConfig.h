#pragma once

#include <string>

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One shop header element; nothing requests it.
class IShopHeaderConfig : public IConfig {
public:
    virtual std::string ElementName() const = 0;
    virtual std::string ElementAction() const = 0;
    virtual std::string Data() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
