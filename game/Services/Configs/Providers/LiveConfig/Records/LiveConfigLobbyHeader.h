#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One lobby header element.
class LiveConfigLobbyHeader final : public FeatureConfigurationRecord<LiveConfigLobbyHeader> {
public:
    static constexpr std::string_view KEY = "LobbyHeaderConfig";
    static constexpr std::uint16_t VERSION = 1;

    std::string ElementName;
    std::string ElementAction;
    std::string Data;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("ElementName", record.ElementName);
        visit("ElementAction", record.ElementAction);
        visit("Data", record.Data);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
