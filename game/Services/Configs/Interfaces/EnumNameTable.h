#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Configs {

// One entry of an enum's name table. Every configuration enum keeps a
// constexpr array of these next to it (`<Enum>Names`), because configuration
// texts name enum members and C++ enums carry no names. The member names match
// the parsing helpers' per-enum trait, so a table can back it directly.
template <typename T>
struct EnumNameEntry {
    std::string_view Name;
    T Value;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
