#pragma once

#include "engine/Render/Sprite.h"
#include "engine/Scene/Node.h"
#include "engine/UI/Graphic.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// One reward row of a popup or shop item: an icon and a short amount.
class RewardItem final : public Engine::Scene::Component {
public:
    // "1.5K" style, through NumberFormatter.
    void SetAmount(int amount);
    void SetSprite(const Engine::Render::Sprite& sprite);

    void Bind(Engine::UI::Text* amount, Engine::UI::Image* image) {
        _amount = amount;
        _image = image;
    }
    void SetAmountText(Engine::UI::Text* text) { _amount = text; }
    void SetImage(Engine::UI::Image* image) { _image = image; }

private:
    Engine::Scene::ComponentRef<Engine::UI::Text> _amount;
    Engine::Scene::ComponentRef<Engine::UI::Image> _image;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
