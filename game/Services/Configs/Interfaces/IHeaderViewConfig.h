#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ForwardTypes.h"
#include "game/Services/Configs/Interfaces/HeaderViewType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Element states of the user header.
class IHeaderViewConfig : public IConfig {
public:
    virtual const std::vector<ScriptableData::ObjectStates>& States() const = 0;
    virtual std::shared_ptr<const ScriptableData::ObjectState> GetStateByViewType(ScriptableData::HeaderViewType headerViewType) const = 0;  // a fresh empty state, logged, when none matches
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
