#pragma once

#include <cstdint>
#include <memory>

#include "game/Services/User/Data/ISettingsData.h"
#include "game/Services/User/Data/IUserProfile.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved user record: profile, sound settings and the last exit time (ticks).
class IUserData {
public:
    virtual ~IUserData() = default;
    virtual std::shared_ptr<IUserProfile> Profile() const = 0;
    virtual std::shared_ptr<ISettingsData> Settings() const = 0;
    virtual std::int64_t LastExitTimeTicks() const = 0;
    virtual void SetLastExitTimeTicks(std::int64_t ticks) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
