#pragma once

#include <string>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// The members of a header element (lobby or shop); each header class adds its KEY and VERSION.
template <class TSelf>
class HeaderElementRecord : public FeatureConfigurationRecord<TSelf> {
public:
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
