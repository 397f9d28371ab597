/*
 * Forwards to TextureUtils::ImageKey, so that reward code can get an image key from a sprite
 * reference.
 */
#include "game/Services/Rewards/Animations/SpriteKey.h"

#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

std::string SpriteKey(const Engine::Render::Sprite& sprite) { return CoreUtilities::TextureUtils::ImageKey(&sprite); }

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
