#pragma once

#include <cstdint>
#include <memory>

#include "engine/Tasks/Task.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/Data/IUserData.h"
#include "game/Services/User/Data/SettingsData.h"
#include "game/Services/User/Data/UserProfile.h"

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

    // Completes the record once at start-up: the profile with its back-end restore and mirrors, the
    // new-account flag, the settings, and the tutorial's feature switch from the app-feature
    // configuration. New-player values are asked for only when the record lacks a required part.
    // Fails (the task carries the error) when the record cannot be completed.
    Engine::Tasks::Task<void> Init(std::shared_ptr<LiveOps::ILiveOpsService> liveOps,
                                   std::shared_ptr<Configs::IConfigService> configs);

private:
    friend void to_json(Json& j, const UserData& d);
    friend void from_json(const Json& j, UserData& d);

    std::int64_t _lastExitTimeTicks = 0;
    std::shared_ptr<UserProfile> _profile;
    std::shared_ptr<SettingsData> _settings;
    bool _isNewUser = false;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
