#pragma once

#include <string>
#include <string_view>

#include "game/CoreUtilities/EnumUtils.h"
#include "game/Services/User/BalanceChangeReason.h"

namespace QuorvexGames::Ramfold::Services::Analytics::Text {

// The member name as written; the number when the value has none.
template <CoreUtilities::NamedEnum T>
std::string NameOf(T value) {
    for (const auto& entry : CoreUtilities::EnumNames<T>::Values) {
        if (entry.Value == value) return std::string(entry.Name);
    }
    return std::to_string(static_cast<int>(value));
}
std::string NameOf(User::BalanceChangeReason reason);

// ASCII only: the values are enum names and screen names.
std::string Lower(std::string_view text);
inline std::string Truth(bool value) { return value ? "True" : "False"; }

}  // namespace QuorvexGames::Ramfold::Services::Analytics::Text
