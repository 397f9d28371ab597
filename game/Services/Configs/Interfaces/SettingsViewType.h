#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

// Where the settings popup is opened from.
enum class SettingsViewType : int {
    MainMenu = 0,
    Game = 1,
};

// Member names as configuration texts carry them.
inline constexpr std::array<Services::Configs::EnumNameEntry<SettingsViewType>, 2> SettingsViewTypeNames{{
    {"MainMenu", SettingsViewType::MainMenu},
    {"Game", SettingsViewType::Game},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::ScriptableData::SettingsViewType> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::ScriptableData::SettingsViewTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
