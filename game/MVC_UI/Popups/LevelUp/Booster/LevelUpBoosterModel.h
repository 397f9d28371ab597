/*
 * Holds the text, logo and animation key of one booster card and notifies listeners when any of
 * these change.
 */
#pragma once

#include <string>

#include "engine/Render/Sprite.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// The gifted booster's card. BoosterAnimation is the asset key of its animated template.
class LevelUpBoosterModel : public BaseUIModel {
public:
    int BoosterId() const { return _boosterId; }
    // Stays silent, unlike the other setters, so a new id alone redraws nothing;
    // LevelUpBoosterController sets it before the title, whose setter does notify.
    void SetBoosterId(int id) { _boosterId = id; }

    const std::string& BoosterTitle() const { return _boosterTitle; }
    void SetBoosterTitle(std::string title) {
        _boosterTitle = std::move(title);
        ModelUpdated();
    }
    const std::string& BoosterDescription() const { return _boosterDescription; }
    void SetBoosterDescription(std::string description) {
        _boosterDescription = std::move(description);
        ModelUpdated();
    }
    const Engine::Render::Sprite& BoosterLogoSprite() const { return _boosterLogoSprite; }
    void SetBoosterLogoSprite(Engine::Render::Sprite sprite) {
        _boosterLogoSprite = std::move(sprite);
        ModelUpdated();
    }
    const std::string& BoosterAnimation() const { return _boosterAnimation; }
    // An empty key means no animation, and the view then removes the one on show.
    void SetBoosterAnimation(std::string animation) {
        _boosterAnimation = std::move(animation);
        ModelUpdated();
    }

private:
    // A fresh model holds 0; the -1 for "no booster" is written by LevelUpBoosterController.
    int _boosterId = 0;
    std::string _boosterTitle;
    std::string _boosterDescription;
    Engine::Render::Sprite _boosterLogoSprite;
    std::string _boosterAnimation;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
