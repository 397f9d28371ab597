/*
 * Lets game code ask, through one read-only query, whether the tutorial is switched on.
 */
#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Feature switches.
class IAppFeatureConfig : public IConfig {
public:
    virtual bool IsTutorialActive() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
