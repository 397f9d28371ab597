#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationData.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Reads and writes configuration records by their "$type".
//
// Reading is tolerant per record: an object whose "$type" is missing or names
// no registered key, or one with a member of the wrong JSON type, is logged as
// an error and left out, and the rest of the list is still read. Nothing here
// throws on bad input.
class FeatureConfigurationJson {
public:
    using Records = std::vector<std::shared_ptr<FeatureConfigurationData>>;

    // Null (and an error log) when the object cannot be read.
    static std::shared_ptr<FeatureConfigurationData> ReadRecord(const nlohmann::json& object);
    // The readable records of a JSON array, in list order.
    static Records ReadList(const nlohmann::json& list);
    // The same from JSON text; text that does not parse gives an empty list.
    static Records ReadList(std::string_view text);

    // "$type" first, then the members in declaration order. A bare record has
    // no "$type" to write and comes out as an empty object.
    static nlohmann::ordered_json WriteRecord(const FeatureConfigurationData& record);
    // Bare records (and nulls) are logged and left out, since they could not
    // be read back.
    static nlohmann::ordered_json WriteList(const Records& records);
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
