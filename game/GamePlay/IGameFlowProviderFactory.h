#pragma once

#include <memory>

#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/Signals/GameplayFlowProviderType.h"

namespace QuorvexGames::Ramfold::GamePlay {

// Builds a new flow provider of the given kind with the collaborators it needs
// (user service, bot service, configuration service, signal bus, gameplay time
// service, game clock), so the match service only ever sees the contract.
// Null when the kind cannot be built.
class IGameFlowProviderFactory {
public:
    virtual ~IGameFlowProviderFactory() = default;
    virtual std::shared_ptr<GameFlow::IGameFlowProvider> Create(Signals::GameplayFlowProviderType type) = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay
