/*
 * Base template that turns presses of the collect button into CollectClicked and each OnShown
 * event into the panel's opening animation. A derived view calls BindCommon before Initialize,
 * since the click handler is attached only to a button that is already bound; Dispose undoes both
 * connections.
 */
#pragma once

#include "engine/Reactive/Event.h"
#include "engine/Scene/TemplateBinder.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// What the four level-up views share: the Collect button on "Panel/CollectButton" and the panel's
// animator, whose trigger "Open" plays the opening every time the popup is shown.
template <class TModel>
class LevelUpView : public BaseUIView<TModel> {
public:
    static constexpr const char* OPEN_TRIGGER = "Open";

    Engine::Reactive::Event<> CollectClicked;

    void Initialize() override {
        BaseUIView<TModel>::Initialize();
        if (_collectButton != nullptr) _collectButton->OnClick.Add([this] { CollectClicked.Raise(); });
        // Kept in _shown because the handler captures this and has to be dropped in Dispose.
        _shown = this->OnShown.Subscribe([this] { PlayOpen(); });
    }

    void Dispose() override {
        // Clears every handler on the button, including any that other code added.
        if (_collectButton != nullptr) _collectButton->OnClick.Clear();
        _shown.Dispose();
        BaseUIView<TModel>::Dispose();
    }

    Engine::UI::Button* CollectButton() const { return _collectButton; }

protected:
    void BindCommon(Engine::Scene::TemplateBinder& binder) {
        _collectButton = binder.Require<Engine::UI::Button>("Panel/CollectButton");
        _panelAnimator = binder.Require<Engine::UI::AnimatorComponent>("Panel");
    }

private:
    // A panel without an animator is simply shown with no opening animation.
    void PlayOpen() {
        auto* animator = _panelAnimator != nullptr ? _panelAnimator->Animator() : nullptr;
        if (animator != nullptr) animator->SetTrigger(OPEN_TRIGGER);
    }

    Engine::UI::Button* _collectButton = nullptr;
    Engine::UI::AnimatorComponent* _panelAnimator = nullptr;
    Engine::Reactive::Event<>::Subscription _shown;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
