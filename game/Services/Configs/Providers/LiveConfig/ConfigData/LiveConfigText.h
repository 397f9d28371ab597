#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "engine/Sdk/ProductType.h"
#include "game/CoreUtilities/EnumUtils.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Texts of the live records to values, shared by the adapters.
class LiveConfigText {
public:
    // The member name exactly as declared, or the decimal text of a defined
    // value. Only defined values are accepted, so an undefined number is no
    // way around the name table.
    template <CoreUtilities::NamedEnum T>
    static bool TryParseStrict(std::string_view text, T& value) {
        for (const auto& entry : CoreUtilities::EnumNames<T>::Values) {
            if (entry.Name == text) {
                value = entry.Value;
                return true;
            }
        }
        int number = 0;
        if (!TryParseInt(text, number)) return false;
        for (const auto& entry : CoreUtilities::EnumNames<T>::Values) {
            if (static_cast<int>(entry.Value) == number) {
                value = entry.Value;
                return true;
            }
        }
        return false;
    }

    static bool TryParseStrict(std::string_view text, Engine::Sdk::ProductType& value) {
        for (const auto& [name, kind] : Engine::Sdk::ProductTypeNames) {
            if (name == text) {
                value = kind;
                return true;
            }
        }
        int number = 0;
        if (!TryParseInt(text, number)) return false;
        for (const auto& [name, kind] : Engine::Sdk::ProductTypeNames) {
            if (static_cast<int>(kind) == number) {
                value = kind;
                return true;
            }
        }
        return false;
    }

    // "no \"BoardConfig\" record for level 3"
    static std::string NoRecordFor(std::string_view key, int level) {
        return "no \"" + std::string(key) + "\" record for level " + std::to_string(level);
    }
    static std::string NoRecords(std::string_view key) { return "no \"" + std::string(key) + "\" records"; }

private:
    static bool TryParseInt(std::string_view text, int& number) {
        if (text.empty()) return false;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (*first == '+') ++first;
        const auto [end, error] = std::from_chars(first, last, number);
        return error == std::errc{} && end == last && first != last;
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
