#pragma once

#include <string>

#include "engine/Render/Sprite.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// The image key of a settings-asset picture ("art/rewards/coins.svg" -> "rewards/coins");
// empty for a sprite without a texture.
std::string SpriteKey(const Engine::Render::Sprite& sprite);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
