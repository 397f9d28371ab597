#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

class FeatureConfigurationData;

// Registration of one record class under its configuration key and version.
struct Config {
    std::string_view Key;
    std::uint16_t Version;
    std::shared_ptr<FeatureConfigurationData> (*Create)();
};

inline constexpr std::size_t CONFIG_COUNT = 21;

// Base of every live configuration record. A record's JSON form is one object
// whose "$type" is its configuration key; the other members are the record's,
// under their JSON names.
class FeatureConfigurationData {
public:
    virtual ~FeatureConfigurationData() = default;

    // Copies every member of `other` into this record. Throws std::logic_error
    // when the two records are of different classes.
    virtual void Combine(const FeatureConfigurationData& other);
    // Level difference for records that carry a level; 0 otherwise or for
    // another class (or null).
    virtual int Compare(const FeatureConfigurationData* other) const;

    // The "$type" of the record; empty for a bare record.
    virtual std::string_view TypeKey() const { return {}; }
    // Members present in the object replace the current values; unknown
    // members are ignored. Throws RecordFormatError for a member of the wrong
    // JSON type, leaving the record partly read.
    virtual void ReadJson(const nlohmann::json& object);
    // Adds the members, in declaration order, to the object.
    virtual void WriteJson(nlohmann::ordered_json& object) const;

    // The 21 registrations in download-request order.
    static const std::array<Config, CONFIG_COUNT>& Configs();
    // Null when no class is registered under the key.
    static const Config* FindConfig(std::string_view key);

protected:
    FeatureConfigurationData() = default;
    FeatureConfigurationData(const FeatureConfigurationData&) = default;
    FeatureConfigurationData& operator=(const FeatureConfigurationData&) = default;

    static void ThrowDifferentTypes();
    static int LevelDifference(int mine, int theirs);
};

// A bare record: what an object of no registered class would read as.
class BareFeatureConfigurationData final : public FeatureConfigurationData {
public:
    BareFeatureConfigurationData() = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
