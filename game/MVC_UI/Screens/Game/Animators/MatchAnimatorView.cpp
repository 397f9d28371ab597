/*
 * Turns one render of the model into animator triggers, slider motion and text positions. Bind
 * fills the component references first; UpdateView then moves the timer slider, fires a trigger
 * for each one-shot field that is set and clears it, and places the turn texts last. Clearing
 * writes the model's mutable fields directly, so it causes no further redraw and the next render
 * doesn't play the same event again. Both sliders share a single tween handle, so starting or
 * resetting one side also ends motion on the other. The length getters look clips up by name on
 * the same animators.
 */
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorView.h"

#include <cmath>

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/AnimatorExtension.h"
#include "game/CoreUtilities/TimeUtils.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

using CoreUtilities::AnimatorExtension;
using CoreUtilities::TimeUtils;
using Engine::UI::AnimatorComponent;

namespace {

// The model counts whole seconds, so a one-second linear step reaches its target about when the
// next tick sets a new one, and the bar seems to move without pause.
constexpr float SLIDER_STEP_SECONDS = 1.0F;

// Each name is looked up on one particular animator by a length getter below, so renaming a clip
// in the animator means changing it here as well.
const char* const CLIP_TRANSITION = "Player_to_Opponent";
const char* const CLIP_COUNTER_PLATE = "ReloadBlue";
const char* const CLIP_PLAYER_CALLOUT = "PlayerCallOutAnimation";
const char* const CLIP_CALLOUT_FIELD_CHANGE = "CalloutFieldChange";
const char* const CLIP_GAME_START = "GameStartOpponentTurn";
const char* const STATE_EMPTY = "Empty";

}  // namespace

void MatchAnimatorView::Bind(Engine::Scene::Node& root) {
    Engine::Scene::TemplateBinder binder(root, "MatchAnimatorView");
    _animatorGameField = binder.Require<AnimatorComponent>("FieldArea");
    _animatorPlayerSheepCounter = binder.Require<AnimatorComponent>("TopBar/PlayerCounter");
    _animatorOpponentSheepCounter = binder.Require<AnimatorComponent>("TopBar/OpponentCounter");
    _animatorCounterPlate = binder.Require<AnimatorComponent>("TopBar");
    _animatorGameView = binder.Require<AnimatorComponent>("Callouts");
    _playerBarSlider = binder.Require<Engine::UI::Slider>("TopBar/PlayerSlider");
    _opponentBarSlider = binder.Require<Engine::UI::Slider>("TopBar/OpponentSlider");
    _topBarRect = Engine::Scene::NodeRef(binder.RequireNode("TopBar"));
    // Emptied first so that binding again doesn't keep references to the earlier texts.
    _turnTextRects.clear();
    for (const char* path : {"FieldArea/TurnTextPlayer", "FieldArea/TurnTextOpponent"}) {
        if (Engine::Scene::Node* text = binder.RequireNode(path)) _turnTextRects.emplace_back(text);
    }
}

// The slider step runs before the one-shot fields on purpose: when a turn change, an extra move or
// a reset arrives in the same render, ResetSlider comes later and the full bar wins over the time
// left.
void MatchAnimatorView::UpdateView(const MatchAnimatorModel& model) {
    AnimateSlider(model);
    if (model.MoveTransition) {
        model.MoveTransition = false;
        ResetSlider();
        Trigger(_animatorGameField, "onTurnChange");
        Trigger(_animatorCounterPlate, "onActivePlayerChange");
    }
    if (model.ExtraMove) {
        model.ExtraMove = false;
        ResetSlider();
        Trigger(_animatorCounterPlate, "onExtraTurn");
    }
    if (model.SheepCountUpdatedPlayer) {
        model.SheepCountUpdatedPlayer = false;
        Trigger(_animatorPlayerSheepCounter, "onDamageTaken");
    }
    if (model.SheepCountUpdatedOpponent) {
        model.SheepCountUpdatedOpponent = false;
        Trigger(_animatorOpponentSheepCounter, "onDamageTaken");
    }
    if (model.Reset) {
        model.Reset = false;
        ResetSlider();
    }
    // Only stops the motion; unlike Reset, it doesn't fill the bars.
    if (model.ResetSliderAnimation) {
        model.ResetSliderAnimation = false;
        StopSliderTween();
    }
    if (model.ShowStartGameCallout.has_value()) {
        ShowCallout(model.ShowStartGameCallout);
        model.ShowStartGameCallout.reset();
    }
    if (model.PrepareGameCallout.has_value()) {
        PrepareCallout(model.PrepareGameCallout);
        model.PrepareGameCallout.reset();
    }
    // Here false plays nothing and stays in the model, whereas in the two callouts above false
    // stands for the opponent and is consumed.
    if (model.EndGameCallout.value_or(false)) {
        ShowEndCallout();
        model.EndGameCallout.reset();
    }
    if (model.EndGameCalloutField.value_or(false)) {
        ChangeFieldCallout();
        model.EndGameCalloutField.reset();
    }
    PlaceTurnTexts(model);
}

// Runs on each render, not just on a timer tick. With TimeMax 30 and TimeLeft 29 the target is
// 29/30, about 0.967; a hit redrawn in mid-second kills the tween and starts a new one from the
// bar's current value to that same target. At TimeLeft 0 it returns before touching the tween.
void MatchAnimatorView::AnimateSlider(const MatchAnimatorModel& model) {
    if (model.TimeLeft == 0) return;
    Engine::UI::Slider* slider = model.IsPlayerTurn ? _playerBarSlider.Get() : _opponentBarSlider.Get();
    StopSliderTween();
    if (slider == nullptr) return;
    // Without a move limit there is no fraction to show: the bar stays full.
    if (model.TimeLeft == model.TimeMax || model.TimeMax <= 0) {
        slider->SetValue(1.0F);
        return;
    }
    float fraction = static_cast<float>(model.TimeLeft) / static_cast<float>(model.TimeMax);
    fraction = fraction < 0.0F ? 0.0F : (fraction > 1.0F ? 1.0F : fraction);
    if (!_tweens) {
        slider->SetValue(fraction);
        return;
    }
    // Both lambdas hold a plain slider pointer, so the link to the slider's life is needed to keep
    // the tween from using it after the component is gone.
    _sliderTween = _tweens->To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
                               fraction, SLIDER_STEP_SECONDS);
    _sliderTween.SetEase(Engine::Tween::Ease::Linear).SetLink(slider->Life()).SetTarget(slider);
}

void MatchAnimatorView::StopSliderTween() {
    _sliderTween.Kill();
    _sliderTween = {};
}

// The tween has to stop before the values are set, or its next step would overwrite the full bar.
void MatchAnimatorView::ResetSlider() {
    StopSliderTween();
    if (auto* slider = _playerBarSlider.Get()) slider->SetValue(1.0F);
    if (auto* slider = _opponentBarSlider.Get()) slider->SetValue(1.0F);
}

// Jumps straight to the state with Play instead of a trigger, so it needs no transition from
// whatever is playing. The field and callout animators are left alone.
void MatchAnimatorView::ResetAnimators() {
    for (const auto* animator : {&_animatorPlayerSheepCounter, &_animatorOpponentSheepCounter, &_animatorCounterPlate}) {
        if (AnimatorComponent* component = animator->Get()) {
            if (auto* a = component->Animator()) a->Play(STATE_EMPTY);
        }
    }
}

void MatchAnimatorView::ShowCallout(std::optional<bool> isPlayer) {
    if (!isPlayer.has_value()) return;
    Trigger(_animatorGameView, *isPlayer ? "openPlayer" : "openOpponent");
}

// Three animators have to agree on the side: for true the field opens the opponent's side, the
// plate opens blue and the callout is the player's.
void MatchAnimatorView::PrepareCallout(std::optional<bool> isPlayer) {
    if (!isPlayer.has_value()) return;
    // The field area shows the field that is shot at: the opponent's when the user starts.
    if (*isPlayer) {
        Trigger(_animatorGameField, "openOpponent");
        Trigger(_animatorCounterPlate, "openBlue");
        Trigger(_animatorGameView, "openPlayerPrepare");
    } else {
        Trigger(_animatorGameField, "openPlayer");
        Trigger(_animatorCounterPlate, "openRed");
        Trigger(_animatorGameView, "openOpponentPrepare");
    }
}

void MatchAnimatorView::ShowEndCallout() {
    StopSliderTween();
    Trigger(_animatorGameField, "callOutAnimation");
}

void MatchAnimatorView::ChangeFieldCallout() { Trigger(_animatorGameField, "callOutFiealdChange"); }

// Runs at the end of each render, so the texts follow a new tile measure or a moved top bar at the
// next redraw.
void MatchAnimatorView::PlaceTurnTexts(const MatchAnimatorModel& model) {
    Engine::Scene::Node* topBar = _topBarRect.Live();
    if (_turnTextRects.empty() || topBar == nullptr || !model.IsTopTilePositionMeasured) return;
    // Midpoint of the two heights: a top tile at 4 and a top bar at 10 put the texts at 7. Their x
    // is kept and z becomes 0.
    const float y = (model.TopTilePositionY + topBar->Position().Y) / 2.0F;
    // Never move a text off to infinity on a bad measure.
    if (!std::isfinite(y)) return;
    for (const auto& ref : _turnTextRects) {
        if (Engine::Scene::Node* text = ref.Live()) text->SetPosition({text->Position().X, y, 0.0F});
    }
}

void MatchAnimatorView::Dispose() {
    ResetSlider();
    ResetAnimators();
    BaseUIView::Dispose();
}

float MatchAnimatorView::GetTransitionAnimationLength() const {
    return AnimatorExtension::GetAnimationLength(_animatorGameField.Get(), CLIP_TRANSITION);
}
float MatchAnimatorView::GetCounterPlateAnimationLength() const {
    return AnimatorExtension::GetAnimationLength(_animatorCounterPlate.Get(), CLIP_COUNTER_PLATE);
}
// This getter and the two after it return whole milliseconds, while the two above return the clip
// length unconverted, so callers must not mix them.
int MatchAnimatorView::GetPlayerCallOutAnimationLength() const {
    return TimeUtils::ToMilliseconds(AnimatorExtension::GetAnimationLength(_animatorGameField.Get(), CLIP_PLAYER_CALLOUT));
}
int MatchAnimatorView::GetCalloutFieldChangeAnimationLength() const {
    return TimeUtils::ToMilliseconds(
        AnimatorExtension::GetAnimationLength(_animatorGameField.Get(), CLIP_CALLOUT_FIELD_CHANGE));
}
int MatchAnimatorView::GetPregameAnimationLength() const {
    return TimeUtils::ToMilliseconds(AnimatorExtension::GetAnimationLength(_animatorGameView.Get(), CLIP_GAME_START));
}

// Two checks are needed, since the component may be unset or gone, and a live component may have
// no animator. In both cases the trigger is dropped, not kept for later.
void MatchAnimatorView::Trigger(const Engine::Scene::ComponentRef<AnimatorComponent>& animator,
                                const std::string& trigger) {
    if (AnimatorComponent* component = animator.Get()) {
        if (auto* a = component->Animator()) a->SetTrigger(trigger);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
