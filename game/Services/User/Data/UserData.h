#pragma once

#include <cstdint>
#include <memory>

#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/User/Data/IUserData.h"
#include "game/Services/User/Data/SettingsData.h"
#include "game/Services/User/Data/UserProfile.h"
#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The document stored under the device key "UserData".
class UserData final : public IUserData {
public:
    // Reading constructor: no profile, no settings.
    UserData() = default;
    // A new player: the default profile and new settings.
    explicit UserData(const Configs::INewPlayerConfig& config);
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    std::shared_ptr<IUserProfile> Profile() const override { return _profile; }
    std::shared_ptr<UserProfile> GetUserProfile() const { return _profile; }
    std::shared_ptr<ISettingsData> Settings() const override { return _settings; }
    std::int64_t LastExitTimeTicks() const override { return _lastExitTimeTicks; }
    void SetLastExitTimeTicks(std::int64_t ticks) override { _lastExitTimeTicks = ticks; }
    bool IsNewUser() const { return _isNewUser; }
    void SetIsNewUser(bool value) { _isNewUser = value; }

    // Fills in what a stored record lacks: a missing profile starts as a new player's (logged; the
    // back end's copy then restores what it has), missing settings as new ones, and the profile's own
    // absent parts (UserProfile::CompleteMissingParts).
    void CompleteMissingParts(const Configs::INewPlayerConfig& defaults);

private:
    friend void to_json(Json& j, const UserData& d);
    friend void from_json(const Json& j, UserData& d);

    std::int64_t _lastExitTimeTicks = 0;
    std::shared_ptr<UserProfile> _profile;
    std::shared_ptr<SettingsData> _settings;
    bool _isNewUser = false;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
