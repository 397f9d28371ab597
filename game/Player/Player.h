/*
 * Stores a player's id, name and picture in memory behind the IPlayerGameData interface, with
 * setters that take their argument by value and move it in.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/Player/IPlayerGameData.h"

namespace QuorvexGames::Ramfold::Player {

// A bot's identity.
class Player final : public IPlayerGameData {
public:
    Player() = default;

    std::string UserId() const override { return _userId; }
    void SetUserId(std::string userId) override { _userId = std::move(userId); }
    std::string Name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    std::shared_ptr<const Engine::Render::Texture> Avatar() const override { return _avatar; }
    void SetAvatar(std::shared_ptr<const Engine::Render::Texture> avatar) override { _avatar = std::move(avatar); }

private:
    std::string _userId;
    std::string _name;
    // Null until SetAvatar gives one; VSView::SetUsersData then leaves the opponent's picture
    // unchanged.
    std::shared_ptr<const Engine::Render::Texture> _avatar;
};

}  // namespace QuorvexGames::Ramfold::Player
