/*
 * Finds the popup's controls in its template, passes taps on as ShopButtonClicked and
 * CloseButtonClicked, and redraws the offer from the model. OnAwake has to run before Initialize,
 * because handlers are attached only to buttons already found. A control that is null is skipped,
 * and the rest still works.
 */
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsView.h"

#include <cmath>
#include <cstdio>

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/NumberFormatter.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

void NotEnoughCoinsView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "NotEnoughCoinsView");
    _closeButton = binder.Require<Engine::UI::Button>("Panel/CloseButton");
    _buyButton = binder.Require<Engine::UI::Button>("Panel/BuyButton");
    _coinsText = binder.Require<Engine::UI::Text>("Panel/Offer/Coins");
    _priceText = binder.Require<Engine::UI::Text>("Panel/BuyButton/Price");
}

void NotEnoughCoinsView::Initialize() {
    BaseUIView::Initialize();
    if (_buyButton != nullptr) _buyButton->OnClick.Add([this] { ShopButtonClicked.Raise(); });
    if (_closeButton != nullptr) _closeButton->OnClick.Add([this] { CloseButtonClicked.Raise(); });
}

void NotEnoughCoinsView::UpdateView(const NotEnoughCoinsModel& model) {
    const auto& item = model.ShopItem();
    if (_buyButton != nullptr) {
        _buyButton->GetNode().SetActive(item != nullptr);
        _buyButton->SetInteractable(!model.IsPurchasing());
    }
    // Without a pack the labels keep their last text; only the button has changed.
    if (!item) return;
    if (_coinsText != nullptr) {
        const auto& rewards = item->Rewards();
        // The amount comes from the first reward alone, and a missing reward leaves the label
        // empty.
        _coinsText->SetText(rewards.empty() || !rewards.front()
                                ? std::string()
                                : CoreUtilities::NumberFormatter::FormatNumber(
                                      static_cast<std::int64_t>(rewards.front()->RewardAmount())));
    }
    if (_priceText != nullptr) _priceText->SetText(PriceText(item->Price().Price()));
}

std::string NotEnoughCoinsView::PriceText(float price) {
    char text[32];
    // A price that is not finite is printed as zero. 4.5 becomes "4.50" and then "$4.5"; 10
    // becomes "10.00", then "10." and "$10".
    std::snprintf(text, sizeof(text), "%.2f", std::isfinite(price) ? static_cast<double>(price) : 0.0);
    std::string digits(text);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // The point has stopped the loop above, so zeros of the whole part survive.
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    return "$" + digits;
}

void NotEnoughCoinsView::Dispose() {
    // The handlers capture this, so they are removed before the base view is disposed.
    if (_buyButton != nullptr) _buyButton->OnClick.Clear();
    if (_closeButton != nullptr) _closeButton->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
