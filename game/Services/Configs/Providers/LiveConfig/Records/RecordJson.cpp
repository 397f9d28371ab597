/*
 * Converts single members between JSON and the field types of the records; the overload is picked
 * by the type of the field that VisitMembers hands over. Reading follows one pattern: an absent
 * member leaves the field as it was, a fitting one is stored, and anything else throws through
 * Fail with the field untouched. Members read before the failing one keep their new values.
 * Writing sets the member by name, and the ordered object keeps the order of the calls.
 */
#include "game/Services/Configs/Providers/LiveConfig/Records/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

namespace {

// The pointer refers into the object, so it is valid only while the object lives unchanged. A
// value that is not an object has no members to find and gives null as well.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(std::string(name));
    return found == object.end() ? nullptr : &*found;
}

[[noreturn]] void Fail(std::string_view name, std::string_view expected, const nlohmann::json& value) {
    throw RecordFormatError("member \"" + std::string(name) + "\" is not " + std::string(expected) + " (" +
                            std::string(value.type_name()) + " " + value.dump() + ")");
}

}  // namespace

void RecordJson::Read(const nlohmann::json& object, std::string_view name, int& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    constexpr auto MIN = std::numeric_limits<int>::min();
    constexpr auto MAX = std::numeric_limits<int>::max();
    // The library counts unsigned numbers as integers too, and its parser stores non-negative ones
    // as unsigned. They are kept apart so that a huge value is not turned negative by a signed
    // read.
    if (member->is_number_integer() && !member->is_number_unsigned()) {
        const auto number = member->get<std::int64_t>();
        if (number >= MIN && number <= MAX) {
            value = static_cast<int>(number);
            return;
        }
    } else if (member->is_number_unsigned()) {
        const auto number = member->get<std::uint64_t>();
        // 2147483647 still fits; 2147483648 does not and falls through to Fail.
        if (number <= static_cast<std::uint64_t>(MAX)) {
            value = static_cast<int>(number);
            return;
        }
    } else if (member->is_number_float()) {
        // 5.0 is still a whole number; 5.5 is not.
        const auto number = member->get<double>();
        // The range is checked before the cast because converting a double outside the range of
        // int is undefined. NaN fails the first test, since it equals nothing.
        if (std::trunc(number) == number && number >= MIN && number <= MAX) {
            value = static_cast<int>(number);
            return;
        }
    }
    Fail(name, "a 32-bit integer", *member);
}

void RecordJson::Read(const nlohmann::json& object, std::string_view name, float& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    if (member->is_number()) {
        const auto number = member->get<double>();
        // A larger double such as 1e39 has no finite float and is refused. Digits beyond float
        // precision are rounded off without an error.
        if (std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())) {
            value = static_cast<float>(number);
            return;
        }
    }
    Fail(name, "a 32-bit float", *member);
}

void RecordJson::Read(const nlohmann::json& object, std::string_view name, bool& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    if (!member->is_boolean()) Fail(name, "a boolean", *member);
    value = member->get<bool>();
}

void RecordJson::Read(const nlohmann::json& object, std::string_view name, std::string& value) {
    const auto* member = Find(object, name);
    if (member == nullptr) return;
    // Only the text overload accepts null, as an empty text; for numbers and booleans null is an
    // error.
    if (member->is_null()) {
        value.clear();
        return;
    }
    if (!member->is_string()) Fail(name, "a text", *member);
    value = member->get<std::string>();
}

void RecordJson::Write(nlohmann::ordered_json& object, std::string_view name, int value) {
    object[std::string(name)] = value;
}

void RecordJson::Write(nlohmann::ordered_json& object, std::string_view name, float value) {
    // Widening the float itself would write 0.32F as 0.3199999928474426.
    char text[32];
    // This gives the shortest text that still reads back as the same float, here "0.32". Parsing
    // that text as a double gives 0.32, which is what the JSON then shows.
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    object[std::string(name)] = shortest;
}

void RecordJson::Write(nlohmann::ordered_json& object, std::string_view name, bool value) {
    object[std::string(name)] = value;
}

void RecordJson::Write(nlohmann::ordered_json& object, std::string_view name, const std::string& value) {
    object[std::string(name)] = value;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
