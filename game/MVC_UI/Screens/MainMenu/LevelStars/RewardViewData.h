#pragma once

#include <optional>
#include <string>

#include "engine/Render/Sprite.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// The next level-up's reward as the bar shows it.
struct RewardViewData {
    RewardViewData() = default;
    RewardViewData(std::optional<Engine::Render::Sprite> sprite, int amount)
        : RewardContentSprite(std::move(sprite)), Amount(amount) {}
    void SetAmountText(std::string text) { AmountText = std::move(text); }

    std::optional<Engine::Render::Sprite> RewardContentSprite;  // none: no icon
    int Amount = 0;
    std::string AmountText;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
