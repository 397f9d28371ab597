/*
 * Declares the view of the booster card, which needs a template builder besides its bound parts
 * before it can show an animation. The builder is handed in from outside, and the animation it
 * makes is tracked by a NodeRef.
 */
#pragma once

#include <memory>

#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterModel.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpTemplateBuilder.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// content/ui/LevelUpBoosterView.json: the gifted booster's card with its title, description,
// logo and animated picture.
class LevelUpBoosterView final : public LevelUpView<LevelUpBoosterModel> {
public:
    // Rebuilds the animation on each call, even for an unchanged key, so it starts over with every
    // model update.
    void UpdateView(const LevelUpBoosterModel& model) override;
    // Does not redraw by itself: an animation appears at the next UpdateView after this call.
    void SetTemplateBuilder(std::shared_ptr<const LevelUpTemplateBuilder> builder) { _builder = std::move(builder); }

    Engine::UI::Text* TitleText() const { return _titleText; }
    Engine::UI::Text* DescriptionText() const { return _descriptionText; }
    Engine::UI::Image* LogoImage() const { return _logoImage; }
    Engine::Scene::Node* BoosterAnimationParent() const { return _boosterAnimationParent; }
    // The animation now shown; null when none is.
    Engine::Scene::Node* BoosterAnimationInScene() const { return _boosterAnimationInScene.Get(); }

protected:
    void OnAwake() override;

private:
    Engine::UI::Text* _titleText = nullptr;
    Engine::UI::Text* _descriptionText = nullptr;
    Engine::UI::Image* _logoImage = nullptr;
    Engine::Scene::Node* _boosterAnimationParent = nullptr;
    // The one animation this view has made; UpdateView destroys it before making another.
    Engine::Scene::NodeRef _boosterAnimationInScene;
    // While null, texts and logo are still drawn and only the animation is left out.
    std::shared_ptr<const LevelUpTemplateBuilder> _builder;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
