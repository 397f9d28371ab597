#include "game/Services/User/Data/UserData.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

namespace {
constexpr const char* OWNER = "UserData";
}

UserData::UserData(const Configs::INewPlayerConfig& config)
    : _profile(UserProfile::GetDefaultInstance(config)), _settings(std::make_shared<SettingsData>()) {}

void UserData::CompleteMissingParts(const Configs::INewPlayerConfig& defaults) {
    if (!_profile) {
        DebugManager::WriteError("the saved record has no \"_profile\"; it starts from the new-player profile",
                                 OWNER);
        _profile = UserProfile::GetDefaultInstance(defaults);
    }
    _profile->CompleteMissingParts(defaults);
    if (!_settings) _settings = std::make_shared<SettingsData>();
}

void to_json(Json& j, const UserData& d) {
    j = Json::object();
    j["_lastExitTimeTicks"] = d._lastExitTimeTicks;
    j["_profile"] = RecordJson::OptionalJson(d._profile);
    j["_settings"] = RecordJson::OptionalJson(d._settings);
    j["_isNewUser"] = d._isNewUser;
}

void from_json(const Json& j, UserData& d) {
    if (!RecordJson::IsObject(j, OWNER)) return;
    RecordJson::Member(j, OWNER, "_lastExitTimeTicks", d._lastExitTimeTicks);
    RecordJson::Object(j, OWNER, "_profile", d._profile);
    RecordJson::Object(j, OWNER, "_settings", d._settings);
    RecordJson::Member(j, OWNER, "_isNewUser", d._isNewUser);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
