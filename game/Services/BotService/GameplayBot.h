#pragma once

#include <memory>
#include <utility>

#include "game/Player/Player.h"
#include "game/Services/BotService/IBot.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// The bot opponent of one match: its identity and, once chosen, its behaviour.
class GameplayBot {
public:
    GameplayBot(std::shared_ptr<Player::Player> bot, std::shared_ptr<IBot> botComplexity)
        : _bot(std::move(bot)), BotComplexity(std::move(botComplexity)) {}

    const std::shared_ptr<Player::Player>& Bot() const { return _bot; }

private:
    std::shared_ptr<Player::Player> _bot;

public:
    // None until a caller sets it.
    std::shared_ptr<IBot> BotComplexity;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
