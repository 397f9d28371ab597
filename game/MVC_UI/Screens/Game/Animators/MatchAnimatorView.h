#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// Plays the match HUD's animators from the model: turn changes, extra turns,
// hits on the sheep counters, the pre-game, start-of-game and winner
// callouts; runs the two move-timer sliders and keeps the turn texts halfway
// between the highest tile row and the top bar. Its settings are nodes of the
// HUD template, bound by path from the template root (MatchHud.bindings.json).
class MatchAnimatorView : public BaseUIView<MatchAnimatorModel> {
public:
    // Binds the settings below the template root; missing ones are error lines and stay unset.
    void Bind(Engine::Scene::Node& root);
    // The slider tweens; without them the sliders jump to their values.
    void SetTweens(std::shared_ptr<Engine::Tween::TweenManager> tweens) { _tweens = std::move(tweens); }

    void UpdateView(const MatchAnimatorModel& model) override;
    // Sliders full, counters and plate back to "Empty", then the view object goes.
    void Dispose() override;

    float GetTransitionAnimationLength() const;
    float GetCounterPlateAnimationLength() const;
    int GetPlayerCallOutAnimationLength() const;
    int GetCalloutFieldChangeAnimationLength() const;
    int GetPregameAnimationLength() const;

    Engine::UI::Slider* PlayerBarSlider() const { return _playerBarSlider.Get(); }
    Engine::UI::Slider* OpponentBarSlider() const { return _opponentBarSlider.Get(); }
    bool IsSliderAnimating() const { return _sliderTween.IsActive(); }

    static constexpr const char* TEMPLATE = "MatchHud";

private:
    void AnimateSlider(const MatchAnimatorModel& model);
    void ResetSlider();
    void StopSliderTween();
    void ResetAnimators();
    void ShowCallout(std::optional<bool> isPlayer);
    void PrepareCallout(std::optional<bool> isPlayer);
    void ShowEndCallout();
    void ChangeFieldCallout();
    void PlaceTurnTexts(const MatchAnimatorModel& model);

    static void Trigger(const Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent>& animator,
                        const std::string& trigger);

    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorGameField;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorPlayerSheepCounter;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorOpponentSheepCounter;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorCounterPlate;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorGameView;
    Engine::Scene::ComponentRef<Engine::UI::Slider> _playerBarSlider;
    Engine::Scene::ComponentRef<Engine::UI::Slider> _opponentBarSlider;
    Engine::Scene::NodeRef _topBarRect;
    std::vector<Engine::Scene::NodeRef> _turnTextRects;

    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Tween::Tween _sliderTween;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
