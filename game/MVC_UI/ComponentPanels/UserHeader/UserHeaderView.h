/*
 * Declares the header's view: references to its optional elements, the tween sequence that counts
 * the numbers up, and the event through which clicks leave the view. It takes no action on a click
 * itself but raises ButtonClicked with the button's type for whoever subscribes. SetTweens should
 * come before the first UpdateView if that one is to be animated. Dispose undoes what Initialize
 * hooked up.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderModel.h"
#include "game/MVC_UI/Components/ViewState.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ObjectState.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

// The bar over the main menu and the shop (content/ui/UserHeaderView.json):
// avatar, coins and stars that count up over a second when they change, and
// the shop, settings and back buttons. Every element is optional: a template
// without one simply lacks it.
class UserHeaderView : public BaseUIView<UserHeaderModel> {
public:
    // MainMenu is raised by the back button.
    enum class ButtonType : int { Shop = 0, Settings = 1, MainMenu = 2 };

    // Seconds for the whole count whatever its size, so 10 coins and 10,000 coins take equally
    // long.
    static constexpr float _coinAnimationDuration = 1.0F;
    static constexpr float _starAnimationDuration = 1.0F;

    Engine::Reactive::Event<ButtonType> ButtonClicked;

    // Without tweens the counts jump to their targets.
    void SetTweens(std::shared_ptr<Engine::Tween::TweenManager> tweens) { _tweens = std::move(tweens); }

    // Can be called again: it removes its own earlier listeners before adding new ones.
    void Initialize() override;
    // Takes a const model but writes the current counts back into it, at once without tweens or
    // step by step with them.
    void UpdateView(const UserHeaderModel& model) override;
    void Dispose() override;

    void UpdateObjectUIStates(const Services::Configs::ScriptableData::ObjectState& state);
    // These two stop the shared sequence, so setting one number at once also halts a count running
    // on the other.
    void SetCoinsImmediately(std::int64_t coins);
    void SetStarsImmediately(int stars);
    void KillTweenSequence();
    bool IsCounting() const { return _animationSequence.IsActive(); }

    // The getters below return null when the template has no such element, so callers must test
    // the result.
    Engine::UI::Button* ShopButton() const { return _shopButton.Get(); }
    Engine::UI::Button* SettingsButton() const { return _settingsButton.Get(); }
    Engine::UI::Button* BackButton() const { return _backButton.Get(); }
    Engine::UI::Text* CoinsCountText() const { return _coinsCountText.Get(); }
    Engine::UI::Text* StarsCountText() const { return _starsCountText.Get(); }
    Engine::UI::Image* ProfileImage() const { return _profileImage.Get(); }
    Engine::Scene::Node* FreeShopItem() const { return _freeShopItem.Get(); }

protected:
    void OnAwake() override;

private:
    void AddCoinsTween(const std::shared_ptr<UserHeaderModel>& model);
    // Set join only when another tween is already in the sequence.
    void AddStarsTween(const std::shared_ptr<UserHeaderModel>& model, bool join);
    void RemoveButtonListeners();

    // May be null, which UpdateView treats as a request to skip the animation.
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Scene::ComponentRef<Engine::UI::Button> _shopButton;
    Engine::Scene::ComponentRef<Engine::UI::Button> _settingsButton;
    Engine::Scene::ComponentRef<Engine::UI::Button> _backButton;
    Engine::Scene::ComponentRef<Engine::UI::Text> _coinsCountText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _starsCountText;
    Engine::Scene::ComponentRef<Engine::UI::Image> _profileImage;
    Engine::Scene::NodeRef _freeShopItem;
    Engine::Scene::ComponentRef<Components::ViewState> _profileState;
    Engine::Scene::ComponentRef<Components::ViewState> _starsState;
    Engine::Scene::ComponentRef<Components::ViewState> _shopBtnState;
    Engine::Scene::ComponentRef<Components::ViewState> _settingsBtnState;
    Engine::Scene::ComponentRef<Components::ViewState> _backBtnState;
    // Holds both the coins and the stars tween, so killing it stops the two together.
    Engine::Tween::Sequence _animationSequence;
    // Pairs each hooked button with its subscription id, so that removal leaves other listeners on
    // the same button alone.
    std::vector<std::pair<Engine::Scene::ComponentRef<Engine::UI::Button>, Engine::Reactive::SubscriptionId>> _buttonListeners;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader
