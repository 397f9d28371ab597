/*
 * Draws the booster card and swaps its animated picture. OnAwake binds the parts, and UpdateView
 * writes the texts and logo, destroys the old animation and builds a new one from the model's key.
 */
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterView.h"

#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

void LevelUpBoosterView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "LevelUpBoosterView");
    BindCommon(binder);
    _titleText = binder.Require<Engine::UI::Text>("Panel/Title");
    _descriptionText = binder.Require<Engine::UI::Text>("Panel/Description");
    _logoImage = binder.Require<Engine::UI::Image>("Panel/Card/Logo");
    _boosterAnimationParent = binder.RequireNode("Panel/Card/Animation");
}

void LevelUpBoosterView::UpdateView(const LevelUpBoosterModel& model) {
    if (_titleText != nullptr) _titleText->SetText(model.BoosterTitle());
    if (_descriptionText != nullptr) _descriptionText->SetText(model.BoosterDescription());
    if (_logoImage != nullptr) {
        // The logo's node is shown only when the sprite yields a key, so an empty card has no
        // blank image.
        _logoImage->SpriteKey = CoreUtilities::TextureUtils::ImageKey(&model.BoosterLogoSprite());
        _logoImage->GetNode().SetActive(!_logoImage->SpriteKey.empty());
    }
    // An emptied card takes its picture down too, so a level-up never shows the last one's booster.
    if (Engine::Scene::Node* shown = _boosterAnimationInScene.Get()) shown->Destroy();
    // Reset before the early return, so BoosterAnimationInScene() gives null when nothing new is
    // built.
    _boosterAnimationInScene = Engine::Scene::NodeRef();
    // The controller sets the animation key last when it fills an emptied card, so the redraws for
    // the title, description and logo stop here.
    if (model.BoosterAnimation().empty() || !_builder || _boosterAnimationParent == nullptr) return;
    if (Engine::Scene::Node* made = _builder->Instantiate(model.BoosterAnimation(), *_boosterAnimationParent)) {
        made->SetLocalPosition({0.0F, 0.0F, 0.0F});
        _boosterAnimationInScene = made->Ref();
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
