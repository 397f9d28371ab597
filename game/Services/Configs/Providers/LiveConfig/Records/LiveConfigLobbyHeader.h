/*
 * Gives the shared header members their own "$type" for the lobby; fields and VisitMembers come
 * from HeaderElementRecord.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/HeaderElementRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One lobby header element.
class LiveConfigLobbyHeader final : public HeaderElementRecord<LiveConfigLobbyHeader> {
public:
    // This text tells lobby records from shop ones, whose members are the same.
    static constexpr std::string_view KEY = "LobbyHeaderConfig";
    static constexpr std::uint16_t VERSION = 1;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
