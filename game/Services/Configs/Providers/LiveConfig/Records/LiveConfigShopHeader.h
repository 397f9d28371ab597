/*
 * Gives the shared header members their own "$type" for the shop; fields and VisitMembers come
 * from HeaderElementRecord.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/HeaderElementRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One shop header element.
class LiveConfigShopHeader final : public HeaderElementRecord<LiveConfigShopHeader> {
public:
    // Changing this text would leave JSON written under the old key unmatched.
    static constexpr std::string_view KEY = "ShopHeaderConfig";
    static constexpr std::uint16_t VERSION = 1;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
