#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ITutorialStep.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Tutorial steps.
class ITutorialConfig : public IConfig {
public:
    virtual const std::vector<std::shared_ptr<const ITutorialStep>>& Steps() const = 0;  // download order
    virtual std::shared_ptr<const ITutorialStep> GetTutorialStepById(int stepId) const = 0;  // first with the id, or null
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
