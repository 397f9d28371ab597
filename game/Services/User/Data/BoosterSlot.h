#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Services::User::Data {
// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;
}  // namespace QuorvexGames::Ramfold::Services::User::Data

namespace QuorvexGames::Ramfold::Services::DeviceData::Booster {

// One booster slot of the profile; shared with the slot selections, which hold the same object.
class BoosterSlot {
public:
    BoosterSlot() = default;
    explicit BoosterSlot(std::int32_t id) : _id(id) {}
    BoosterSlot(std::int32_t id, bool isOpen) : _id(id), _isOpen(isOpen) {}

    std::int32_t ID() const { return _id; }
    bool IsOpen() const { return _isOpen; }
    void UnlockSlot() { _isOpen = true; }

private:
    friend void to_json(User::Data::Json& j, const BoosterSlot& s);
    friend void from_json(const User::Data::Json& j, BoosterSlot& s);

    std::int32_t _id = 0;
    bool _isOpen = false;
};

}  // namespace QuorvexGames::Ramfold::Services::DeviceData::Booster
