#pragma once

#include <concepts>
#include <string_view>
#include <typeinfo>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationData.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/RecordJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Shared behaviour of the record classes. TSelf provides KEY, VERSION and a
// static VisitMembers(self, visitor) that hands every member to the visitor
// with its JSON name, in declaration order; reading and writing both go
// through that one list, so the two cannot drift apart.
template <class TSelf>
class FeatureConfigurationRecord : public FeatureConfigurationData {
public:
    void Combine(const FeatureConfigurationData& other) override {
        if (typeid(other) != typeid(TSelf)) ThrowDifferentTypes();
        static_cast<TSelf&>(*this) = static_cast<const TSelf&>(other);
    }

    std::string_view TypeKey() const override { return TSelf::KEY; }

    void ReadJson(const nlohmann::json& object) override {
        TSelf::VisitMembers(static_cast<TSelf&>(*this),
                            [&object](std::string_view name, auto& field) { RecordJson::Read(object, name, field); });
    }

    void WriteJson(nlohmann::ordered_json& object) const override {
        TSelf::VisitMembers(static_cast<const TSelf&>(*this), [&object](std::string_view name, const auto& field) {
            RecordJson::Write(object, name, field);
        });
    }

protected:
    // Compare for the classes whose records carry a level.
    int CompareByLevel(const FeatureConfigurationData* other, int TSelf::*level) const {
        if (other == nullptr || typeid(*other) != typeid(TSelf)) return 0;
        return LevelDifference(static_cast<const TSelf&>(*this).*level, static_cast<const TSelf&>(*other).*level);
    }
};

template <class T>
concept FeatureConfigurationRecordClass = std::derived_from<T, FeatureConfigurationData> && requires {
    { T::KEY } -> std::convertible_to<std::string_view>;
};

// nlohmann-json hooks for typed use (`json.get<LiveConfigBoard>()`, `json(record)`).
// Typed reading throws on a malformed member; the list reader is the
// tolerant path.
template <FeatureConfigurationRecordClass T>
void from_json(const nlohmann::json& object, T& record) {
    if (!object.is_object()) throw RecordFormatError("record is not a JSON object");
    record.ReadJson(object);
}

template <FeatureConfigurationRecordClass T>
void to_json(nlohmann::json& object, const T& record) {
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    ordered["$type"] = std::string(T::KEY);
    record.WriteJson(ordered);
    object = nlohmann::json::parse(ordered.dump());
}

template <FeatureConfigurationRecordClass T>
void to_json(nlohmann::ordered_json& object, const T& record) {
    object = nlohmann::ordered_json::object();
    object["$type"] = std::string(T::KEY);
    record.WriteJson(object);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
