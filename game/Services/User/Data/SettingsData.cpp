/*
 * Writes the two mixer volumes to the user record and reads them back under the same keys.
 */
#include "game/Services/User/Data/SettingsData.h"

#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

void to_json(Json& j, const SettingsData& s) {
    j = Json::object();
    j["_volumeSfx"] = s._volumeSfx;
    j["_volumeMusic"] = s._volumeMusic;
}

void from_json(const Json& j, SettingsData& s) {
    // Anything but an object leaves both volumes as they were, which is full volume in a new
    // instance.
    if (!RecordJson::IsObject(j, "SettingsData")) return;
    RecordJson::Member(j, "SettingsData", "_volumeSfx", s._volumeSfx);
    RecordJson::Member(j, "SettingsData", "_volumeMusic", s._volumeMusic);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
