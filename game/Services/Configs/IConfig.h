#pragma once

namespace QuorvexGames::Ramfold::Services::Configs {

// Marker of every top-level configuration interface; item interfaces (shop
// items, tutorial steps, notification rules...) do not derive from it.
class IConfig {
public:
    virtual ~IConfig() = default;

protected:
    IConfig() = default;
    IConfig(const IConfig&) = default;
    IConfig& operator=(const IConfig&) = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
