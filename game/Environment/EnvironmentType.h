#pragma once

#include <optional>
#include <string_view>

namespace QuorvexGames::Ramfold::Environment {

enum class EnvironmentType : int {
    Prod = 0,
    Dev = 1,
};

// "Prod" or "Dev".
std::string_view ToString(EnvironmentType type);
// Exactly "Prod" or "Dev"; anything else is none.
std::optional<EnvironmentType> ParseEnvironmentType(std::string_view text);

}  // namespace QuorvexGames::Ramfold::Environment
