#pragma once

#include <memory>
#include <string>

#include "engine/Render/Sprite.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

class TextureUtils {
public:
    // A sprite over the whole texture with its pivot at the centre. A missing
    // texture is a logged error and an empty sprite.
    static Engine::Render::Sprite ToSprite(const std::shared_ptr<const Engine::Render::Texture>& texture);
    // The image key of a picture named by its file in the settings ("art/tiles/tile_miss.svg" ->
    // "tiles/tile_miss"); empty for no picture.
    static std::string ImageKey(const std::string& textureId);
    static std::string ImageKey(const Engine::Render::Sprite* sprite);
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
