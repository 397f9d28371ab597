#pragma once

namespace QuorvexGames::Ramfold::Services::Configs {

// Pointing hand of a tutorial step (item interface).
class ITutorialHand {
public:
    virtual ~ITutorialHand() = default;

    virtual bool IsNeedShowHand() const = 0;
    virtual float HandAnimInterval() const = 0;  // seconds between hand animations
    virtual bool ForceAction() const = 0;  // only the pointed action is allowed
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
