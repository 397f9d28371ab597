#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/Sdk/ProductType.h"
#include "game/CoreUtilities/DebugManager.h"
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

    // The member name in any letter case; false for an empty text or one
    // that names no member.
    template <CoreUtilities::NamedEnum T>
    static bool TryParseLenient(std::string_view text, T& value) {
        if (text.empty()) return false;
        for (const auto& entry : CoreUtilities::EnumNames<T>::Values) {
            if (EqualsIgnoreCase(entry.Name, text)) {
                value = entry.Value;
                return true;
            }
        }
        return false;
    }

    // "\"BoardConfig\" record for level 3"
    static std::string RecordAt(std::string_view key, int level) {
        return "\"" + std::string(key) + "\" record for level " + std::to_string(level);
    }
    // For keys read as a whole list: "\"BotEvaluationConfig\" record 4 (no level)"
    static std::string RecordNumber(std::string_view key, int number) {
        return "\"" + std::string(key) + "\" record " + std::to_string(number) + " (no level)";
    }

    // One error line for a record member the adapter cannot use as written.
    static void ReportRecordField(std::string_view record, std::string_view field, std::string_view problem) {
        DebugManager::WriteError(std::string(LOG_HEADER) + std::string(record) + ", " + std::string(field) + ": " +
                                 std::string(problem) + ".");
    }

    // The value held to [min, max]; one outside is reported with the value used.
    static int Checked(std::string_view record, std::string_view field, int value, int min, int max) {
        if (value >= min && value <= max) return value;
        const int used = std::clamp(value, min, max);
        ReportRecordField(record, field,
                          std::to_string(value) + " is outside " + std::to_string(min) + ".." + std::to_string(max) +
                              ", " + std::to_string(used) + " used");
        return used;
    }

    static constexpr std::string_view LOG_HEADER = "[LiveConfig] : ";
    // Largest coin, sheep or booster amount a level record may grant; well
    // inside int, so sums and multiples of a few amounts stay exact.
    static constexpr int AMOUNT_LIMIT = 1'000'000;

    // "no \"BoardConfig\" record for level 3"
    static std::string NoRecordFor(std::string_view key, int level) {
        return "no \"" + std::string(key) + "\" record for level " + std::to_string(level);
    }
    static std::string NoRecords(std::string_view key) { return "no \"" + std::string(key) + "\" records"; }

private:
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }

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
