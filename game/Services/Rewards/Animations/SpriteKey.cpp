#include "game/Services/Rewards/Animations/SpriteKey.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

std::string SpriteKey(const Engine::Render::Sprite& sprite) {
    if (!sprite.SourceTexture) return {};
    std::string key = sprite.SourceTexture->Id;
    if (key.starts_with("art/")) key.erase(0, 4);
    if (const auto dot = key.rfind('.'); dot != std::string::npos && key.find('/', dot) == std::string::npos) {
        key.erase(dot);
    }
    return key;
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
