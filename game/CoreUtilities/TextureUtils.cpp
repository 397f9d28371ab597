/*
 * Wraps a whole texture in a sprite and derives image keys from texture ids by trimming the text,
 * without checking that such an image exists.
 */
#include "game/CoreUtilities/TextureUtils.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

Engine::Render::Sprite TextureUtils::ToSprite(const std::shared_ptr<const Engine::Render::Texture>& texture) {
    Engine::Render::Sprite sprite;
    if (!texture) {
        DebugManager::WriteError("[TextureUtils] : Texture is missing, empty sprite used.");
        return sprite;
    }
    sprite.SourceTexture = texture;
    sprite.TextureRect = {0.0F, 0.0F, static_cast<float>(texture->Width), static_cast<float>(texture->Height)};
    sprite.Pivot = {0.5F, 0.5F};
    return sprite;
}

std::string TextureUtils::ImageKey(const std::string& textureId) {
    std::string key = textureId;
    if (key.starts_with("art/")) key.erase(0, 4);
    // The last dot counts as an extension only when no slash follows it, so "art/v1.2/tile" gives
    // "v1.2/tile" and keeps its folder name whole.
    if (const auto dot = key.rfind('.'); dot != std::string::npos && key.find('/', dot) == std::string::npos) {
        key.erase(dot);
    }
    return key;
}

// A null sprite and a sprite without a texture both give an empty key.
std::string TextureUtils::ImageKey(const Engine::Render::Sprite* sprite) {
    return sprite != nullptr && sprite->SourceTexture ? ImageKey(sprite->SourceTexture->Id) : std::string();
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
