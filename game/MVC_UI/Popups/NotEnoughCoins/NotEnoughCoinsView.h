#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/NotEnoughCoinsView.json: one coin pack for money, its coins and its price. Without a
// pack the buy button is hidden; while the store handles a purchase it takes no taps.
class NotEnoughCoinsView : public BaseUIView<NotEnoughCoinsModel> {
public:
    Engine::Reactive::Event<> ShopButtonClicked;
    Engine::Reactive::Event<> CloseButtonClicked;

    void Initialize() override;
    void UpdateView(const NotEnoughCoinsModel& model) override;
    void Dispose() override;

    // "$0.99": the price with at most two decimals, without trailing zeros.
    static std::string PriceText(float price);

    Engine::UI::Button* CloseButton() const { return _closeButton; }
    Engine::UI::Button* BuyButton() const { return _buyButton; }
    Engine::UI::Text* CoinsText() const { return _coinsText; }
    Engine::UI::Text* PriceLabel() const { return _priceText; }

protected:
    void OnAwake() override;

private:
    Engine::UI::Button* _closeButton = nullptr;
    Engine::UI::Button* _buyButton = nullptr;
    Engine::UI::Text* _coinsText = nullptr;
    Engine::UI::Text* _priceText = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
