#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Reactive/ReactiveProperty.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The device store keeps documents in this flavour, so members stay in the order written.
using Json = nlohmann::ordered_json;

// Tolerant reading of the saved record: an absent member keeps the reading default, and a member
// of the wrong type is logged and keeps it too, so one bad value never costs the whole record.
namespace RecordJson {

void LogWrongType(const char* owner, const char* member, const Json& value);
void LogNotObject(const char* owner, const Json& value);

template <typename T>
bool Convert(const Json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Convert(v, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!v.is_number_integer()) return false;
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        const auto s = v.get<std::int64_t>();
        if (s < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            s > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(s);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        out = v.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no reader for this member type");
    }
}

// True when `j` is an object; otherwise logged.
inline bool IsObject(const Json& j, const char* owner) {
    if (j.is_object()) return true;
    LogNotObject(owner, j);
    return false;
}

template <typename T>
void Member(const Json& j, const char* owner, const char* name, T& out) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (!Convert(*it, out)) LogWrongType(owner, name, *it);
}

// A nested record; null counts as absent. A present object replaces `out` with a fresh reading instance.
template <typename T>
void Object(const Json& j, const char* owner, const char* name, std::shared_ptr<T>& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        LogWrongType(owner, name, *it);
        return;
    }
    auto value = std::make_shared<T>();
    from_json(*it, *value);
    out = std::move(value);
}

// {"Value": v, "HasValue": true}; "HasValue" is not read. Null counts as absent.
template <typename T>
void Reactive(const Json& j, const char* owner, const char* name,
              std::shared_ptr<Engine::Reactive::ReactiveProperty<T>>& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        LogWrongType(owner, name, *it);
        return;
    }
    T value{};
    if (const auto v = it->find("Value"); v != it->end() && !v->is_null() && !Convert(*v, value)) {
        LogWrongType(owner, name, *it);
        return;
    }
    out = std::make_shared<Engine::Reactive::ReactiveProperty<T>>(std::move(value));
}

template <typename T>
Json ReactiveJson(const std::shared_ptr<Engine::Reactive::ReactiveProperty<T>>& value) {
    if (!value) return nullptr;
    Json j = Json::object();
    j["Value"] = value->Value();
    j["HasValue"] = true;
    return j;
}

template <typename T>
Json OptionalJson(const std::shared_ptr<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

inline Json TextJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// An array of records; elements that are not objects are logged and skipped. Null counts as absent.
template <typename T, typename Make>
bool Array(const Json& j, const char* owner, const char* name, Make&& make) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_array()) {
        LogWrongType(owner, name, *it);
        return false;
    }
    for (const auto& element : *it) {
        if (!element.is_object()) {
            LogWrongType(owner, name, element);
            continue;
        }
        make(element);
    }
    return true;
}

}  // namespace RecordJson
}  // namespace QuorvexGames::Ramfold::Services::User::Data
