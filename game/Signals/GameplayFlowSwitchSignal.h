#pragma once

#include "game/Signals/GameplayFlowProviderType.h"

namespace QuorvexGames::Ramfold::Signals {

// The match service uses the given flow from now on.
class GameplayFlowSwitchSignal {
public:
    explicit GameplayFlowSwitchSignal(GameplayFlowProviderType providerType) : ProviderType(providerType) {}

    const GameplayFlowProviderType ProviderType;
};

}  // namespace QuorvexGames::Ramfold::Signals
