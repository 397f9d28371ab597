#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/SettingsViewType.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ElementActiveState.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

// Element states of the settings popup. A state the asset does not give is null.
class SettingsViewState {
public:
    // A state whose element states are all null.
    static std::shared_ptr<SettingsViewState> CreateInstance() { return std::make_shared<SettingsViewState>(); }

    const std::shared_ptr<const ElementActiveState>& PrivacyPolicyState() const { return _privacyPolicyState; }
    const std::shared_ptr<const ElementActiveState>& TermsOfUseState() const { return _termsOfUseState; }
    const std::shared_ptr<const ElementActiveState>& LeaveGameState() const { return _leaveGameState; }
    const std::shared_ptr<const ElementActiveState>& ContactUsState() const { return _contactUsState; }
    const std::shared_ptr<const ElementActiveState>& CopyIdState() const { return _copyIdState; }

    friend void from_json(const nlohmann::json& json, SettingsViewState& state);

private:
    std::shared_ptr<const ElementActiveState> _privacyPolicyState;
    std::shared_ptr<const ElementActiveState> _termsOfUseState;
    std::shared_ptr<const ElementActiveState> _leaveGameState;
    std::shared_ptr<const ElementActiveState> _contactUsState;
    std::shared_ptr<const ElementActiveState> _copyIdState;
};

// The settings popup state for one place the popup opens from.
class SettingsViewStates {
public:
    SettingsViewType ViewType() const { return _viewType; }
    const std::shared_ptr<const SettingsViewState>& State() const { return _state; }

    friend void from_json(const nlohmann::json& json, SettingsViewStates& states);

private:
    SettingsViewType _viewType = SettingsViewType::MainMenu;
    std::shared_ptr<const SettingsViewState> _state;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData
