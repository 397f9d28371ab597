#pragma once

#include <memory>

#include "game/GamePlay/Data/FieldData.h"
#include "game/Services/BotService/IBot.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// A pluggable bot choice; nothing implements it yet.
class IBotSelectorProvider {
public:
    virtual ~IBotSelectorProvider() = default;
    virtual std::shared_ptr<IBot> GetBotBehaviour(GamePlay::Data::FieldDataPtr fieldData, float winRate) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
