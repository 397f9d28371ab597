#pragma once

#include <memory>

#include "engine/Render/Sprite.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

class TextureUtils {
public:
    // A sprite over the whole texture with its pivot at the centre. A missing
    // texture is a logged error and an empty sprite.
    static Engine::Render::Sprite ToSprite(const std::shared_ptr<const Engine::Render::Texture>& texture);
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
