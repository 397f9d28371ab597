#pragma once

#include <memory>
#include <string>

#include "engine/Render/Sprite.h"

namespace QuorvexGames::Ramfold::Player {

// The identity of a match player: the user or a bot.
class IPlayerGameData {
public:
    virtual ~IPlayerGameData() = default;

    virtual std::string UserId() const = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual std::string Name() const = 0;
    virtual void SetName(std::string name) = 0;
    // None while no picture has been chosen.
    virtual std::shared_ptr<const Engine::Render::Texture> Avatar() const = 0;
    virtual void SetAvatar(std::shared_ptr<const Engine::Render::Texture> avatar) = 0;
};

}  // namespace QuorvexGames::Ramfold::Player
