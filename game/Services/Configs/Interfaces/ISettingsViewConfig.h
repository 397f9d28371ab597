#pragma once

#include <memory>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ForwardTypes.h"
#include "game/Services/Configs/Interfaces/SettingsViewType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Element states of the settings popup.
class ISettingsViewConfig : public IConfig {
public:
    virtual std::shared_ptr<const ScriptableData::SettingsViewState> GetStateByViewType(ScriptableData::SettingsViewType settingsViewType) const = 0;  // a fresh empty state, logged, when none matches
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
