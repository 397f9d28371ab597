#pragma once

#include <string>

namespace QuorvexGames::Ramfold::Services::LiveOps {

// The external account ids a login searches with; an empty id matches nothing.
class IPlayerIds {
public:
    virtual ~IPlayerIds() = default;
    virtual std::string GetNativeId() const = 0;
    virtual std::string GetFacebookId() const = 0;
    virtual std::string GetAppleId() const = 0;
    virtual std::string GetGoogleId() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
