/*
 * Describes one shop section by id, name and priority, read and written through VisitMembers.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One shop section.
class LiveConfigShopSection final : public FeatureConfigurationRecord<LiveConfigShopSection> {
public:
    // The key's "V2" and VERSION differ, so neither can be worked out from the other.
    static constexpr std::string_view KEY = "ShopSectionConfigV2";
    static constexpr std::uint16_t VERSION = 1;

    // Nothing here checks that ids are unique across a list.
    int Id = 0;
    std::string Name;
    int Priority = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("Id", record.Id);
        visit("Name", record.Name);
        visit("Priority", record.Priority);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
