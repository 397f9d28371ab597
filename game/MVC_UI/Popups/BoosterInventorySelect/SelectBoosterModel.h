#pragma once

#include <optional>
#include <string>

#include "engine/Render/Sprite.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// One entry of the booster inventory popup. ID -1 is an entry without a stack.
class SelectBoosterModel : public BaseUIModel {
public:
    static constexpr int EMPTY_ID = -1;

    SelectBoosterModel() = default;
    SelectBoosterModel(int id, int boosterAmount) : _id(id), _amount(boosterAmount) {}

    int ID() const { return _id; }
    bool IsOpen() const { return _id != EMPTY_ID; }

    const std::optional<Engine::Render::Sprite>& Logo() const { return _logo; }
    void Logo(std::optional<Engine::Render::Sprite> logo) {
        _logo = std::move(logo);
        ModelUpdated();
    }
    // Boosters of this id in the inventory and not in a slot.
    int Amount() const { return _amount; }
    void Amount(int amount) {
        _amount = amount;
        ModelUpdated();
    }
    // Boosters in the refill pack.
    int AmountToBuy() const { return _amountToBuy; }
    void AmountToBuy(int amount) {
        _amountToBuy = amount;
        ModelUpdated();
    }
    // Coins per booster of the pack.
    int Price() const { return _price; }
    void Price(int price) {
        _price = price;
        ModelUpdated();
    }
    // Reported, never drawn: no redraw.
    const std::string& BoosterName() const { return _boosterName; }
    void BoosterName(std::string name) { _boosterName = std::move(name); }

private:
    int _id = EMPTY_ID;
    std::optional<Engine::Render::Sprite> _logo;
    int _amount = 0;
    int _amountToBuy = 0;
    int _price = 0;
    std::string _boosterName;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
