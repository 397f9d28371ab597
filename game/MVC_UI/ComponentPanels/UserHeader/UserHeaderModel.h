/*
 * Holds the numbers, picture and badge flag that the header draws, with each count kept as a
 * target and a current value. Setting a target, the picture or the flag calls ModelUpdated, while
 * setting a current count does not. A gap between the two values is what makes the view's
 * UpdateView run a count-up, and closing it ends the need for one.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Render/Sprite.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

// What the header shows. Targets are the profile's values; the current counts
// are what the texts show mid count-up, written by the view without a redraw.
class UserHeaderModel : public BaseUIModel, public std::enable_shared_from_this<UserHeaderModel> {
public:
    // The current counts stay at zero here, so a first update with 250 coins counts from 0 to 250.
    // The model must be owned by a shared_ptr, because UpdateView calls shared_from_this on it.
    UserHeaderModel(std::int64_t coinsTarget, std::shared_ptr<const Engine::Render::Texture> sprite, int starsTarget)
        : _playerCoinsTarget(coinsTarget), _playerSprite(std::move(sprite)), _starsAmountTarget(starsTarget) {}

    std::int64_t PlayerCoinsTarget() const { return _playerCoinsTarget; }
    std::int64_t PlayerCoinsCurrent() const { return _playerCoinsCurrent; }
    const std::shared_ptr<const Engine::Render::Texture>& PlayerSprite() const { return _playerSprite; }
    int StarsAmountTarget() const { return _starsAmountTarget; }
    int StarsAmountCurrent() const { return _starsAmountCurrent; }
    bool FreeShopItemAvailable() const { return _freeShopItemAvailable; }

    void SetPlayerCoinsTarget(std::int64_t value) {
        _playerCoinsTarget = value;
        ModelUpdated();
    }
    // Stays silent because the view calls it on every step of a count; a redraw from here would
    // restart that count each time.
    void SetPlayerCoinsCurrent(std::int64_t value) { _playerCoinsCurrent = value; }
    void SetPlayerSprite(std::shared_ptr<const Engine::Render::Texture> value) {
        _playerSprite = std::move(value);
        ModelUpdated();
    }
    void SetStarsAmountTarget(int value) {
        _starsAmountTarget = value;
        ModelUpdated();
    }
    void SetStarsAmountCurrent(int value) { _starsAmountCurrent = value; }
    void SetFreeShopItemAvailable(bool value) {
        _freeShopItemAvailable = value;
        ModelUpdated();
    }

private:
    std::int64_t _playerCoinsTarget = 0;
    std::int64_t _playerCoinsCurrent = 0;
    std::shared_ptr<const Engine::Render::Texture> _playerSprite;
    int _starsAmountTarget = 0;
    int _starsAmountCurrent = 0;
    bool _freeShopItemAvailable = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader
