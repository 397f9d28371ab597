#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace QuorvexGames::Ramfold::CoreUtilities {

// Name table of an enum, for parsing configured names. C++ enums carry no
// names, so every enum that is parsed from text specialises this trait next to
// its declaration, listing each value once under its exact name:
//
//   template <>
//   struct CoreUtilities::EnumNames<Services::Configs::Complexity> {
//       static constexpr std::array Values{
//           CoreUtilities::EnumName{"Easy", Services::Configs::Complexity::Easy},
//           CoreUtilities::EnumName{"Medium", Services::Configs::Complexity::Medium},
//       };
//   };
//
// (write it at namespace QuorvexGames::Ramfold scope, or inside
// QuorvexGames::Ramfold::CoreUtilities without the qualification.)
template <typename T>
struct EnumName {
    std::string_view Name;
    T Value;
};
template <typename T>
EnumName(const char*, T) -> EnumName<T>;

template <typename T>
struct EnumNames;  // no names unless specialised

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    { EnumNames<T>::Values.size() } -> std::convertible_to<std::size_t>;
    { EnumNames<T>::Values[0].Name } -> std::convertible_to<std::string_view>;
};

class EnumUtils {
public:
    // The value whose name equals the text ignoring ASCII letter case.
    // Throws std::invalid_argument for a text that names no value.
    template <NamedEnum T>
    static T ParseEnum(std::string_view value) {
        for (const auto& entry : EnumNames<T>::Values) {
            if (EqualsIgnoreCase(entry.Name, value)) return entry.Value;
        }
        throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
    }

    // Case-sensitive; false and the zero value when the text names no value.
    template <NamedEnum T>
    static bool TryParseEnum(std::string_view value, T& enumValue) {
        for (const auto& entry : EnumNames<T>::Values) {
            if (entry.Name == value) {
                enumValue = entry.Value;
                return true;
            }
        }
        enumValue = T{};
        return false;
    }

private:
    static constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) return false;
        }
        return true;
    }
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
