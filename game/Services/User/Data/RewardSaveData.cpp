/*
 * Converts one pending reward to and from a JSON object.
 */
#include "game/Services/User/Data/RewardSaveData.h"

#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

void to_json(Json& j, const RewardSaveData& r) {
    j = Json::object();
    // These keys are the saved format: renaming one would lose that field from existing records.
    j["RewardType"] = r.RewardType;
    j["Id"] = r.Id;
    j["Amount"] = r.Amount;
}

void from_json(const Json& j, RewardSaveData& r) {
    // Anything but an object leaves the reward unchanged.
    if (!RecordJson::IsObject(j, "RewardSaveData")) return;
    RecordJson::Member(j, "RewardSaveData", "RewardType", r.RewardType);
    RecordJson::Member(j, "RewardSaveData", "Id", r.Id);
    RecordJson::Member(j, "RewardSaveData", "Amount", r.Amount);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
