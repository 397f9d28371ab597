/*
 * Holds references to the panel's texts and buttons and lends them out through getters, while two
 * events, one for the coins button and one for the ads button, carry presses to whoever
 * subscribes. Model values come in through UpdateView. The three format strings link the steps:
 * they are kept at initialisation, so Initialize has to come before the first UpdateView.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The flock panel of the main menu (content/ui/SheepEnergyView.json): sheep
// against the flock's size, the next refill's countdown, and a button that buys
// the missing sheep for coins. The template's button labels are the formats
// ("+{0}"), kept when the view initialises.
class SheepEnergyView : public BaseUIView<SheepEnergyModel> {
public:
    static constexpr std::string_view _fullSheepAmountText = "Your flock is full";

    Engine::Reactive::Event<> SheepCoinsButtonClicked;
    Engine::Reactive::Event<> SheepAdsButtonClicked;

    void Initialize() override;
    void UpdateView(const SheepEnergyModel& model) override;
    void Dispose() override;


    // The getters read the component reference at the moment of the call and return a raw pointer
    // that gives the caller no ownership.
    Engine::UI::Text* SheepAmountText() const { return _sheepAmountText.Get(); }
    Engine::UI::Text* SheepLimitText() const { return _sheepLimitText.Get(); }
    Engine::UI::Text* SheepCounterText() const { return _sheepCounterText.Get(); }
    Engine::UI::Button* SheepCoinsButton() const { return _sheepCoinsBtn.Get(); }
    Engine::UI::Button* SheepAdsButton() const { return _sheepAdsBtn.Get(); }
    Engine::UI::Text* SheepCoinsButtonSheepAmountText() const { return _sheepCoinsBtnSheepAmountText.Get(); }
    Engine::UI::Text* SheepCoinsButtonCoinCostText() const { return _sheepCoinsBtnCoinCostText.Get(); }
    Engine::UI::Text* SheepAdsButtonSheepAmountText() const { return _sheepAdsBtnSheepAmountText.Get(); }

protected:
    void OnAwake() override;

private:
    Engine::Scene::ComponentRef<Engine::UI::Text> _sheepAmountText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _sheepLimitText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _sheepCounterText;
    Engine::Scene::ComponentRef<Engine::UI::Button> _sheepCoinsBtn;
    Engine::Scene::ComponentRef<Engine::UI::Button> _sheepAdsBtn;
    Engine::Scene::ComponentRef<Engine::UI::Text> _sheepCoinsBtnSheepAmountText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _sheepCoinsBtnCoinCostText;
    Engine::Scene::ComponentRef<Engine::UI::Text> _sheepAdsBtnSheepAmountText;
    // Kept apart from the labels because writing a label replaces its placeholder: once "+{0}" has
    // become "+5", the label can no longer serve as the format for the next amount.
    std::string _sheepCoinBtnSheepAmountFormattedText;
    std::string _sheepCoinBtnCoinCostFormattedText;
    std::string _sheepAdsBtnSheepAmountFormattedText;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
