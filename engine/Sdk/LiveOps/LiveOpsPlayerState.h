#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Engine::Sdk::LiveOps {

// The SDK's own part of a player state; the game's state extends it.
class PlayerState {
public:
    static constexpr const char* PLAYER_ID_NAME = "player_id";
    static constexpr const char* IS_TESTER_NAME = "is_tester";

    virtual ~PlayerState() = default;

    std::string PlayerId;
    bool IsTester = false;

protected:
    void WriteSdkMembers(nlohmann::json& j) const {
        j[PLAYER_ID_NAME] = PlayerId;
        j[IS_TESTER_NAME] = IsTester;
    }
    // Members of the wrong type keep their defaults.
    void ReadSdkMembers(const nlohmann::json& j) {
        if (const auto it = j.find(PLAYER_ID_NAME); it != j.end() && it->is_string()) PlayerId = it->get<std::string>();
        if (const auto it = j.find(IS_TESTER_NAME); it != j.end() && it->is_boolean()) IsTester = it->get<bool>();
    }
};

}  // namespace Engine::Sdk::LiveOps
