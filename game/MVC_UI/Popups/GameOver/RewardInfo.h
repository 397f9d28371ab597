#pragma once

#include "engine/Render/Sprite.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// One reward row to show: an amount (negative for what a lost match cost) and
// its icon. Built once, never changed.
class RewardInfo {
public:
    RewardInfo(int amount, Engine::Render::Sprite rewardSprite)
        : _amount(amount), _rewardSprite(std::move(rewardSprite)) {}

    int Amount() const { return _amount; }
    const Engine::Render::Sprite& RewardSprite() const { return _rewardSprite; }

private:
    int _amount;
    Engine::Render::Sprite _rewardSprite;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
