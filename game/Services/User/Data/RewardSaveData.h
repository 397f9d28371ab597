#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// A reward granted but not yet applied, kept across a restart by its class's full name.
struct RewardSaveData {
    std::string RewardType;
    std::int32_t Id = 0;
    std::int32_t Amount = 0;

    bool operator==(const RewardSaveData&) const = default;
};

void to_json(Json& j, const RewardSaveData& r);
void from_json(const Json& j, RewardSaveData& r);

}  // namespace QuorvexGames::Ramfold::Services::User::Data
