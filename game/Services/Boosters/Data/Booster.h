#pragma once

#include <algorithm>

namespace QuorvexGames::Ramfold::Services::Boosters::Data {

// The boosters one slot holds for the next match.
class Booster {
public:
    Booster(int id, int amount, int capAmount) : _id(id), _amount(amount), _capAmount(capAmount) {}

    int ID() const { return _id; }
    int Amount() const { return _amount; }
    int CapAmount() const { return _capAmount; }

    // Adds up to the cap; false when the slot was full or the sum did not fit.
    bool TryAddAmount(int amountToAdd) {
        if (_amount == _capAmount) return false;
        const int sum = _amount + amountToAdd;
        _amount = std::min(_capAmount, sum);
        return sum <= _capAmount;
    }
    void SetBoosterCapAmount(int capAmount) { _capAmount = capAmount; }

private:
    int _id;
    int _amount;
    int _capAmount;
};

}  // namespace QuorvexGames::Ramfold::Services::Boosters::Data
