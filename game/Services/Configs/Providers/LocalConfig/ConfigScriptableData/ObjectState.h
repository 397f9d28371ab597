#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/HeaderViewType.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ElementActiveState.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

// Element states of the user header. A state the asset does not give is null.
class ObjectState {
public:
    // A state whose five element states are all null.
    static std::shared_ptr<ObjectState> CreateInstance() { return std::make_shared<ObjectState>(); }

    const std::shared_ptr<const ElementActiveState>& ProfileImageState() const { return _profileImageState; }
    const std::shared_ptr<const ElementActiveState>& StarsObjectState() const { return _starsObjectState; }
    const std::shared_ptr<const ShopButtonState>& ShopBtnState() const { return _shopBtnState; }
    const std::shared_ptr<const ButtonState>& SettingsBtnState() const { return _settingsBtnState; }
    const std::shared_ptr<const ButtonState>& BackButtonState() const { return _backButtonState; }

    friend void from_json(const nlohmann::json& json, ObjectState& state);

private:
    std::shared_ptr<const ElementActiveState> _profileImageState;
    std::shared_ptr<const ElementActiveState> _starsObjectState;
    std::shared_ptr<const ShopButtonState> _shopBtnState;
    std::shared_ptr<const ButtonState> _settingsBtnState;
    std::shared_ptr<const ButtonState> _backButtonState;
};

// The header state for one place the header is shown.
class ObjectStates {
public:
    HeaderViewType ViewType() const { return _viewType; }
    const std::shared_ptr<const ObjectState>& State() const { return _state; }

    friend void from_json(const nlohmann::json& json, ObjectStates& states);

private:
    HeaderViewType _viewType = HeaderViewType::MainMenu;
    std::shared_ptr<const ObjectState> _state;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData
