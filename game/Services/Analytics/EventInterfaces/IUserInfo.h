#pragma once

namespace QuorvexGames::Ramfold::Services::Analytics {

// Sources only; the facade never forwards it.
class IUserInfo {
public:
    virtual ~IUserInfo() = default;
    virtual void UserLevelUp() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
