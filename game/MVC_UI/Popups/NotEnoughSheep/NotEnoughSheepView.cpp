/*
 * Binds the popup's template nodes, funnels the button clicks into one event and writes model
 * state into labels and visibility flags. OnAwake resolves the references, Initialize then hooks
 * the buttons and saves three template labels as formats, and UpdateView fills those formats on
 * each call. Initialize has to run before the first UpdateView, because UpdateView overwrites the
 * very label text the formats are read from. Dispose takes the click handlers off before the base
 * view is disposed.
 */
#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepView.h"

#include "game/CoreUtilities/TextFormat.h"
#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/NumberFormatter.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

void NotEnoughSheepView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "NotEnoughSheepView");
    _closeButton = binder.Require<Engine::UI::Button>("Panel/CloseButton");
    _descriptionText = binder.Require<Engine::UI::Text>("Panel/Description");
    _missingSheepText = binder.Require<Engine::UI::Text>("Panel/Missing/Amount");
    _regularButtonsPanel = Engine::Scene::NodeRef(binder.RequireNode("Panel/RegularButtons"));
    _coinsButton = binder.Require<Engine::UI::Button>("Panel/RegularButtons/CoinsButton");
    _coinsSheepAmountText = binder.Require<Engine::UI::Text>("Panel/RegularButtons/CoinsButton/SheepAmount");
    _coinsCostText = binder.Require<Engine::UI::Text>("Panel/RegularButtons/CoinsButton/CoinCost");
    _orObject = Engine::Scene::NodeRef(binder.RequireNode("Panel/RegularButtons/Or"));
    _adsButton = binder.Require<Engine::UI::Button>("Panel/RegularButtons/AdsButton");
    _adsSheepAmountText = binder.Require<Engine::UI::Text>("Panel/RegularButtons/AdsButton/SheepAmount");
    _oneTimeOfferButtonsPanel = Engine::Scene::NodeRef(binder.RequireNode("Panel/OneTimeOfferButtons"));
    _claimFreeButton = binder.Require<Engine::UI::Button>("Panel/OneTimeOfferButtons/ClaimFreeButton");
}

// The handler captures this, so it has to be removed before the view goes away, which Dispose
// does. Each call adds one more handler: hooking the same button twice would raise ButtonClicked
// twice per click.
void NotEnoughSheepView::Hook(Engine::UI::Button* button, ButtonActions action) {
    if (button != nullptr) button->OnClick.Add([this, action] { ButtonClicked.Raise(action); });
}

void NotEnoughSheepView::Initialize() {
    BaseUIView::Initialize();
    Hook(_coinsButton.Get(), ButtonActions::SheepByCoins);
    Hook(_adsButton.Get(), ButtonActions::SheepByAds);
    Hook(_closeButton.Get(), ButtonActions::Close);
    Hook(_claimFreeButton.Get(), ButtonActions::SheepByFree);
    // The placeholder exists only in the untouched template text, so it is copied here before a
    // number replaces it. A label that is absent leaves its format empty.
    if (auto* text = _coinsSheepAmountText.Get()) _coinsSheepAmountFormat = text->GetText();
    if (auto* text = _coinsCostText.Get()) _coinsCostFormat = text->GetText();
    if (auto* text = _adsSheepAmountText.Get()) _adsSheepAmountFormat = text->GetText();
}

void NotEnoughSheepView::UpdateView(const NotEnoughSheepModel& model) {
    if (auto* text = _missingSheepText.Get()) text->SetText(std::to_string(model.MissingSheep()));
    // With a format such as "+{0}" and 5 sheep on offer the label reads "+5". The stored format is
    // not modified, so the next update can substitute a new number.
    if (auto* text = _coinsSheepAmountText.Get()) {
        text->SetText(CoreUtilities::FormatPlaceholder(_coinsSheepAmountFormat, std::to_string(model.SheepOnOffer())));
    }
    // An unknown price blanks the label instead of showing a number from the model; the coins
    // button is switched off further down under the same flag.
    if (auto* text = _coinsCostText.Get()) {
        text->SetText(model.IsPriceKnown
                          ? CoreUtilities::FormatPlaceholder(_coinsCostFormat, CoreUtilities::NumberFormatter::FormatNumber(model.Price()))
                          : std::string());
    }
    if (auto* text = _adsSheepAmountText.Get()) {
        text->SetText(CoreUtilities::FormatPlaceholder(_adsSheepAmountFormat, std::to_string(model.SheepAmountForAds)));
    }
    // Holding 3 sheep when the match needs 5 gives true; holding 5 of 5 gives false, which
    // switches off both the coins and the ads button.
    const bool short_ = model.CurrentSheepAmount < model.GameSheepAmount;
    if (auto* button = _coinsButton.Get()) button->GetNode().SetActive(short_ && model.IsPriceKnown);
    const bool ads = short_ && model.IsAdsButtonActive;
    if (auto* button = _adsButton.Get()) button->GetNode().SetActive(ads);
    // The separator shares the ads button's condition, so it disappears together with that choice.
    if (auto* node = _orObject.Get()) node->SetActive(ads);
    if (auto* text = _descriptionText.Get()) text->SetText(model.Description());
    // The two panels take opposite values of one flag, so one is active at a time. The coins and
    // ads buttons lie under the regular panel in the template, whatever their own flags say.
    if (auto* node = _regularButtonsPanel.Get()) node->SetActive(!model.IsOneTimeOfferActive);
    if (auto* node = _oneTimeOfferButtonsPanel.Get()) node->SetActive(model.IsOneTimeOfferActive);
}

void NotEnoughSheepView::Dispose() {
    // Clear empties the whole OnClick event, so handlers added from outside through the button
    // accessors go as well.
    for (auto* button : {_coinsButton.Get(), _adsButton.Get(), _closeButton.Get(), _claimFreeButton.Get()}) {
        if (button != nullptr) button->OnClick.Clear();
    }
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
