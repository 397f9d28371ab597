#pragma once

namespace QuorvexGames::Ramfold::Services {

// Whether a service's start-up must first wait until the network is usable.
class IInternetInitialize {
public:
    virtual ~IInternetInitialize() = default;
    // A constant per class.
    virtual bool IsNeedCheckInternet() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services
