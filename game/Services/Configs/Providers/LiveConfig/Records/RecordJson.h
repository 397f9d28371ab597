#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// A record member whose JSON value does not fit the member's type.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Member conversions shared by every record class. A missing member keeps the
// current value. Ints take integral numbers within 32 bits, floats any number
// within range, bools only true/false, texts strings (null reads as no text).
class RecordJson {
public:
    static void Read(const nlohmann::json& object, std::string_view name, int& value);
    static void Read(const nlohmann::json& object, std::string_view name, float& value);
    static void Read(const nlohmann::json& object, std::string_view name, bool& value);
    static void Read(const nlohmann::json& object, std::string_view name, std::string& value);

    static void Write(nlohmann::ordered_json& object, std::string_view name, int value);
    // Written as the shortest decimal that reads back to the same float.
    static void Write(nlohmann::ordered_json& object, std::string_view name, float value);
    static void Write(nlohmann::ordered_json& object, std::string_view name, bool value);
    static void Write(nlohmann::ordered_json& object, std::string_view name, const std::string& value);
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
