#pragma once

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Base of every settings asset shipped with the game, so a local configuration
// can tell from the loaded object whether it is its own asset class.
class SettingsAsset {
public:
    virtual ~SettingsAsset() = default;

protected:
    SettingsAsset() = default;
    SettingsAsset(const SettingsAsset&) = default;
    SettingsAsset& operator=(const SettingsAsset&) = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
