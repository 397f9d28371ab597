/*
 * Declares the view that sits between the sheep popup's template and whoever handles its buttons.
 * Data comes in through UpdateView as a model and goes out through ButtonClicked as an action, so
 * the view itself buys or grants nothing. The node and component references are filled in OnAwake
 * and read through Get() on each use, and the format strings are filled in Initialize; both have
 * to be in place before UpdateView can show anything useful.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/NotEnoughSheepView.json: how many sheep a match still lacks, and
// either the one-time free top-up or the missing sheep for coins. The three
// button labels of the template are formats with one {0}, kept at initialisation.
class NotEnoughSheepView : public BaseUIView<NotEnoughSheepModel> {
public:
    // Tells a ButtonClicked subscriber which button was pressed. Hook binds one value to each
    // button, so a new button needs a value here and a Hook call in Initialize.
    enum class ButtonActions : int { SheepByCoins = 0, SheepByAds = 1, Close = 2, SheepByFree = 3 };

    // Raised from inside the button's own OnClick handler, so subscribers run during the click.
    Engine::Reactive::Event<ButtonActions> ButtonClicked;

    void Initialize() override;
    void UpdateView(const NotEnoughSheepModel& model) override;
    void Dispose() override;


    // These accessors hand out whatever the reference currently resolves to, and that can be null;
    // the view's own methods test each pointer before using it, and callers need the same test.
    Engine::UI::Button* CoinsButton() const { return _coinsButton.Get(); }
    Engine::UI::Button* AdsButton() const { return _adsButton.Get(); }
    Engine::UI::Button* CloseButton() const { return _closeButton.Get(); }
    Engine::UI::Button* ClaimFreeButton() const { return _claimFreeButton.Get(); }
    Engine::UI::Text* DescriptionText() const { return _descriptionText.Get(); }
    Engine::UI::Text* CoinsSheepAmountText() const { return _coinsSheepAmountText.Get(); }
    Engine::UI::Text* CoinsCostText() const { return _coinsCostText.Get(); }
    Engine::UI::Text* AdsSheepAmountText() const { return _adsSheepAmountText.Get(); }
    Engine::UI::Text* MissingSheepText() const { return _missingSheepText.Get(); }
    Engine::Scene::Node* OrObject() const { return _orObject.Get(); }
    Engine::Scene::Node* RegularButtonsPanel() const { return _regularButtonsPanel.Get(); }
    Engine::Scene::Node* OneTimeOfferButtonsPanel() const { return _oneTimeOfferButtonsPanel.Get(); }

protected:
    void OnAwake() override;

private:
    // A null button is skipped, so Initialize can pass references without checking them.
    void Hook(Engine::UI::Button* button, ButtonActions action);

    Engine::Scene::ComponentRef<Engine::UI::Button> _coinsButton;
    Engine::Scene::ComponentRef<Engine::UI::Button> _adsButton;
    Engine::Scene::ComponentRef<Engine::UI::Button> _closeButton;
    Engine::Scene::ComponentRef<Engine::UI::Button> _claimFreeButton;
    Engine::Scene::ComponentRef<Engine::UI::Text> _descriptionText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _coinsSheepAmountText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _coinsCostText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _adsSheepAmountText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _missingSheepText;
    Engine::Scene::NodeRef _orObject;
    Engine::Scene::NodeRef _regularButtonsPanel;
    Engine::Scene::NodeRef _oneTimeOfferButtonsPanel;
    // Label texts as they stood in the template, with the placeholder still in them. They stay
    // empty until Initialize has run.
    std::string _coinsSheepAmountFormat;
    std::string _coinsCostFormat;
    std::string _adsSheepAmountFormat;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
