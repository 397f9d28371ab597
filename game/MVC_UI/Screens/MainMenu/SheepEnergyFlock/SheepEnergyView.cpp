/*
 * Draws the flock panel from its model and passes button taps on as events. OnAwake binds the
 * texts and buttons by their template paths, Initialize hooks up the buttons and saves the label
 * patterns, and UpdateView then fills the panel anew from the model each time. Initialize must
 * come after OnAwake, because it works on the bound references, and before the first UpdateView,
 * which overwrites the labels.
 */
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyView.h"

#include <cstdint>

#include "game/CoreUtilities/TextFormat.h"
#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/NumberFormatter.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

void SheepEnergyView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "SheepEnergyView");
    _sheepAmountText = binder.Require<Engine::UI::Text>("Plate/SheepAmount");
    _sheepLimitText = binder.Require<Engine::UI::Text>("Plate/SheepLimit");
    _sheepCounterText = binder.Require<Engine::UI::Text>("Plate/Counter");
    _sheepCoinsBtn = binder.Require<Engine::UI::Button>("CoinsButton");
    _sheepCoinsBtnSheepAmountText = binder.Require<Engine::UI::Text>("CoinsButton/SheepAmount");
    _sheepCoinsBtnCoinCostText = binder.Require<Engine::UI::Text>("CoinsButton/CoinCost");
    _sheepAdsBtn = binder.Require<Engine::UI::Button>("AdsButton");
    _sheepAdsBtnSheepAmountText = binder.Require<Engine::UI::Text>("AdsButton/SheepAmount");
}

void SheepEnergyView::Initialize() {
    BaseUIView::Initialize();
    // The handlers capture this, so Dispose has to take them off the buttons again.
    if (auto* button = _sheepCoinsBtn.Get()) button->OnClick.Add([this] { SheepCoinsButtonClicked.Raise(); });
    if (auto* button = _sheepAdsBtn.Get()) button->OnClick.Add([this] { SheepAdsButtonClicked.Raise(); });
    // At this moment the labels still hold the template's patterns with their placeholders. They
    // are saved because UpdateView replaces the label text: reading it back later would give a
    // finished number with no placeholder to fill.
    if (auto* text = _sheepCoinsBtnSheepAmountText.Get()) _sheepCoinBtnSheepAmountFormattedText = text->GetText();
    if (auto* text = _sheepCoinsBtnCoinCostText.Get()) _sheepCoinBtnCoinCostFormattedText = text->GetText();
    if (auto* text = _sheepAdsBtnSheepAmountText.Get()) _sheepAdsBtnSheepAmountFormattedText = text->GetText();
}

void SheepEnergyView::UpdateView(const SheepEnergyModel& model) {
    const int current = model.CurrentSheepAmount();
    const int limit = model.LimitSheepAmount();
    // In 64 bits: a flock far below its limit must not wrap the price.
    const std::int64_t missing = static_cast<std::int64_t>(limit) - current;
    if (auto* text = _sheepAmountText.Get()) text->SetText(std::to_string(current) + "/");
    if (auto* text = _sheepLimitText.Get()) text->SetText(std::to_string(limit));
    if (auto* text = _sheepCoinsBtnSheepAmountText.Get()) {
        text->SetText(CoreUtilities::FormatPlaceholder(_sheepCoinBtnSheepAmountFormattedText, std::to_string(missing)));
    }
    if (auto* text = _sheepCoinsBtnCoinCostText.Get()) {
        const auto price = model.CoinsForSheep();
        // The cost of filling the whole gap, matching what the controller charges: 12 of 30 sheep
        // at a price of 100 shows 18 times 100, or 1800, passed through the number formatter.
        // Without a price the label is blank.
        text->SetText(price ? CoreUtilities::FormatPlaceholder(_sheepCoinBtnCoinCostFormattedText,
                                         CoreUtilities::NumberFormatter::FormatNumber(
                                             static_cast<std::int64_t>(*price) * missing))
                            : std::string());
    }
    if (auto* text = _sheepAdsBtnSheepAmountText.Get()) {
        text->SetText(CoreUtilities::FormatPlaceholder(_sheepAdsBtnSheepAmountFormattedText, std::to_string(model.SheepAmountForAds())));
    }
    // Both buy buttons need a gap to fill, so they are hidden at or above the limit. The trailing
    // underscore is there because short is a C++ keyword.
    const bool short_ = current < limit;
    // Without a price there is nothing to buy.
    if (auto* button = _sheepCoinsBtn.Get()) button->GetNode().SetActive(short_ && model.CoinsForSheep().has_value());
    if (auto* button = _sheepAdsBtn.Get()) button->GetNode().SetActive(short_ && model.IsAdsButtonActive());
    if (auto* text = _sheepCounterText.Get()) {
        if (current == limit) {
            text->SetText(std::string(_fullSheepAmountText));
        } else {
            // With a refill of 5 and 90 seconds left this reads "+5 sheep: 00:01:30".
            text->SetText("+" + std::to_string(model.SheepTimerGetAmount()) + " sheep: " + model.TimeLeftFormatted());
        }
    }
}

// Clear drops every handler on the button, not just the ones added in Initialize, so no later tap
// can reach this view through them.
void SheepEnergyView::Dispose() {
    if (auto* button = _sheepCoinsBtn.Get()) button->OnClick.Clear();
    if (auto* button = _sheepAdsBtn.Get()) button->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
