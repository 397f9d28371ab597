/*
 * Holds references to the image and text that present one booster reward; they are bound together
 * or singly, and the two setters then fill them.
 */
#pragma once

#include "engine/Render/Sprite.h"
#include "engine/Scene/Node.h"
#include "engine/UI/Graphic.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// One booster's picture and "+amount".
class BoosterAnimation final : public Engine::Scene::Component {
public:
    void SetBoosterImage(const Engine::Render::Sprite& sprite);
    void SetBoosterAmount(int amount);

    void Bind(Engine::UI::Image* boosterImage, Engine::UI::Text* boosterAmountText) {
        _boosterImage = boosterImage;
        _boosterAmountText = boosterAmountText;
    }
    void SetImage(Engine::UI::Image* image) { _boosterImage = image; }
    void SetAmountText(Engine::UI::Text* text) { _boosterAmountText = text; }

private:
    // References without ownership: the widgets may be unbound, so each setter tests its own
    // before writing.
    Engine::Scene::ComponentRef<Engine::UI::Image> _boosterImage;
    Engine::Scene::ComponentRef<Engine::UI::Text> _boosterAmountText;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
