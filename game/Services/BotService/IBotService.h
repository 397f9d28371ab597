#pragma once

#include <memory>
#include <utility>

#include "engine/Tasks/Task.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/UserFieldData.h"
#include "game/Services/BotService/GameplayBot.h"
#include "game/Services/BotService/IBot.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using GameplayBotWithField =
    std::pair<std::shared_ptr<GameplayBot>, std::shared_ptr<GamePlay::Data::UserFieldData>>;

// Makes the opponent of a match: first its identity and field, then its behaviour.
class IBotService : public IInitialize {
public:
    ~IBotService() override = default;

    // A new bot without behaviour, and its placed pre-game field. Fails when the avatar
    // cannot be loaded or the level's records are missing.
    virtual Engine::Tasks::Task<GameplayBotWithField> GetGameplayBot() = 0;
    // A behaviour that shoots at fieldData; its strength follows the player's level and winRate.
    virtual Engine::Tasks::Task<std::shared_ptr<IBot>> GetBot(GamePlay::Data::FieldDataPtr fieldData,
                                                            float winRate) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
