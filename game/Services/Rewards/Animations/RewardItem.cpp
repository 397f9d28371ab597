/*
 * Fills a reward row with a formatted amount and an icon. The two setters are independent, and
 * each does nothing when its widget is not bound.
 */
#include "game/Services/Rewards/Animations/RewardItem.h"

#include "game/CoreUtilities/NumberFormatter.h"
#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

void RewardItem::SetAmount(int amount) {
    if (auto* text = _amount.Get()) text->SetText(CoreUtilities::NumberFormatter::FormatNumber(amount));
}

void RewardItem::SetSprite(const Engine::Render::Sprite& sprite) {
    // The image takes a key derived from the sprite, not the sprite itself.
    if (auto* image = _image.Get()) image->SpriteKey = CoreUtilities::TextureUtils::ImageKey(&sprite);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
