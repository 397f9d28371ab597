#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

// Where the user header is shown.
enum class HeaderViewType : int {
    MainMenu = 0,
    Shop = 1,
};

// Member names as configuration texts carry them.
inline constexpr std::array<Services::Configs::EnumNameEntry<HeaderViewType>, 2> HeaderViewTypeNames{{
    {"MainMenu", HeaderViewType::MainMenu},
    {"Shop", HeaderViewType::Shop},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::ScriptableData::HeaderViewType> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::ScriptableData::HeaderViewTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
