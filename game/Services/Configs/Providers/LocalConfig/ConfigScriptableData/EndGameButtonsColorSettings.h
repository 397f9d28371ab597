/*
 * Holds one colour for each of five buttons, readable through getters and writable only by the
 * befriended JSON reader. A new object starts with orange everywhere, and from_json then assigns
 * the fields from the asset. There are no setters, so code that holds the object through its
 * public interface cannot recolour a button.
 */
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/ButtonColor.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Offline copy of the game-over popup's button colours.
class EndGameButtonsColorSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "EndGameButtonsColorSettings";

    ButtonColor CollectColor() const { return _collectColor; }
    ButtonColor OkColor() const { return _okColor; }
    ButtonColor LoseAdSheepColor() const { return _loseAdSheepColor; }
    ButtonColor WinAdCoinColor() const { return _winAdCoinColor; }
    ButtonColor WinAdSheepColor() const { return _winAdSheepColor; }

    // A friend because it assigns the private colours directly; a new colour needs a field, a
    // getter and a matching read there.
    friend void from_json(const nlohmann::json& json, EndGameButtonsColorSettings& settings);

private:
    ButtonColor _collectColor = ButtonColor::orange;
    ButtonColor _okColor = ButtonColor::orange;
    ButtonColor _loseAdSheepColor = ButtonColor::orange;
    ButtonColor _winAdCoinColor = ButtonColor::orange;
    ButtonColor _winAdSheepColor = ButtonColor::orange;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
