#pragma once

#include <cstdint>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// One inventory stack as the popup lists it: the booster and how many are not in a slot.
class BoosterInventoryData {
public:
    BoosterInventoryData(int id, int amount) : _id(id), _amount(amount) {}
    int ID() const { return _id; }
    int Amount() const { return _amount; }

private:
    int _id;
    int _amount;
};

class BoosterInventorySelectModel : public BaseUIModel {
public:
    std::int64_t CoinsAmount() const { return _coinsAmount; }
    void CoinsAmount(std::int64_t coins) {
        _coinsAmount = coins;
        ModelUpdated();
    }
    const std::vector<BoosterInventoryData>& BoostersInventoryData() const { return _boostersInventoryData; }
    void BoostersInventoryData(std::vector<BoosterInventoryData> data) {
        _boostersInventoryData = std::move(data);
        ModelUpdated();
    }
    // Set only while the controller rebuilds the entries; other redraws leave them alone.
    bool IsNeedUpdateBoosterInventory() const { return _isNeedUpdateBoosterInventory; }
    void IsNeedUpdateBoosterInventory(bool value) { _isNeedUpdateBoosterInventory = value; }

private:
    std::int64_t _coinsAmount = 0;
    std::vector<BoosterInventoryData> _boostersInventoryData;
    bool _isNeedUpdateBoosterInventory = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
