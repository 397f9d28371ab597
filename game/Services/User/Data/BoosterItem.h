#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// One booster stack: a booster id and how many the player owns.
class BoosterItem {
public:
    BoosterItem() = default;
    BoosterItem(std::int32_t id, std::int32_t amount) : _id(id), _amount(amount) {}

    std::int32_t ID() const { return _id; }
    std::int32_t Amount() const { return _amount; }
    void AddToStack() { AddToStack(1); }
    void AddToStack(std::int32_t count) { _amount += count; }
    void RemoveFromStack() {
        if (_amount > 0) --_amount;
    }

private:
    friend void to_json(Json& j, const BoosterItem& i);
    friend void from_json(const Json& j, BoosterItem& i);

    std::int32_t _id = 0;
    std::int32_t _amount = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
