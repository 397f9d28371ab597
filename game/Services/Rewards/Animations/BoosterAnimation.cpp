/*
 * Writes a booster's picture and amount to the bound widgets, skipping one whose reference is
 * empty.
 */
#include "game/Services/Rewards/Animations/BoosterAnimation.h"

#include <string>

#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

void BoosterAnimation::SetBoosterImage(const Engine::Render::Sprite& sprite) {
    if (auto* image = _boosterImage.Get()) image->SpriteKey = CoreUtilities::TextureUtils::ImageKey(&sprite);
}

// The plus sign is part of the text, so an amount of 3 reads "+3".
void BoosterAnimation::SetBoosterAmount(int amount) {
    if (auto* text = _boosterAmountText.Get()) text->SetText("+" + std::to_string(amount));
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
