/*
 * Manages the top level of the saved user record: it creates one for a new player, converts it to
 * and from JSON and fills in what a loaded one lacks. A loaded record can be without a profile or
 * settings, so CompleteMissingParts or Init has to run before those are used. Init also brings in
 * live-ops data and the tutorial switch.
 */
#include "game/Services/User/Data/UserData.h"

#include <stdexcept>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Interfaces/IAppFeatureConfig.h"
#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

namespace {
constexpr const char* OWNER = "UserData";
}

UserData::UserData(const Configs::INewPlayerConfig& config)
    : _profile(UserProfile::GetDefaultInstance(config)), _settings(std::make_shared<SettingsData>()) {}

// The synchronous way to complete a record, for callers that already hold the new-player
// configuration. The profile must exist before its own parts can be completed, hence the order.
void UserData::CompleteMissingParts(const Configs::INewPlayerConfig& defaults) {
    if (!_profile) {
        DebugManager::WriteError("the saved record has no \"_profile\"; it starts from the new-player profile",
                                 OWNER);
        _profile = UserProfile::GetDefaultInstance(defaults);
    }
    _profile->CompleteMissingParts(defaults);
    if (!_settings) _settings = std::make_shared<SettingsData>();
}

Engine::Tasks::Task<void> UserData::Init(std::shared_ptr<LiveOps::ILiveOpsService> liveOps,
                                         std::shared_ptr<Configs::IConfigService> configs) {
    if (!configs) throw std::invalid_argument("UserData::Init needs the configuration service");
    std::shared_ptr<Configs::INewPlayerConfig> defaults;
    // The new-player configuration is requested just for an incomplete record. A complete one
    // loads without it, and defaults stays null.
    if (!_profile || !_profile->HasRequiredParts()) {
        auto request = configs->GetConfig<Configs::INewPlayerConfig>(0);
        defaults = co_await std::move(request);
        if (!defaults)
            throw std::runtime_error("the saved record lacks required parts and there is no new-player configuration");
        if (!_profile) {
            DebugManager::WriteError("the saved record has no \"_profile\"; it starts from the new-player profile",
                                     OWNER);
            // The player id goes into the configuration first, because the profile is built from
            // it on the next line.
            if (liveOps) defaults->SetPlayerId(liveOps->GetPlayerId());
            _profile = UserProfile::GetDefaultInstance(*defaults);
        }
    }
    // The second argument is null when the record was complete. The local shared pointer keeps the
    // configuration alive during the call.
    _profile->Init(liveOps, defaults.get());
    if (liveOps && liveOps->IsNewUser()) {
        // Set here but not cleared, so a true value read from the record stays.
        _isNewUser = true;
        DebugManager::WriteLog("THIS IS A NEW USER!!!!!!!!");
    }
    if (!_settings) _settings = std::make_shared<SettingsData>();

    auto featureRequest = configs->GetConfig<Configs::IAppFeatureConfig>(0);
    const auto features = co_await std::move(featureRequest);
    if (features) {
        // The configuration overrides the saved switch. Without one, the saved value remains in
        // force.
        _profile->Tutorial()->SetIsFeatureActive(features->IsTutorialActive());
    } else {
        DebugManager::WriteError("no app-feature configuration; the tutorial switch stays as saved", OWNER);
    }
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
