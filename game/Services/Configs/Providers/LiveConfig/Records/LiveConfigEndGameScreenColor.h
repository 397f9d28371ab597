/*
 * Carries the popup's button colours as plain texts, which are not checked against the ButtonColor
 * names on reading. An unknown name therefore gets through to the code that uses the colour.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Button colours of the game-over popup, as ButtonColor names.
class LiveConfigEndGameScreenColor final : public FeatureConfigurationRecord<LiveConfigEndGameScreenColor> {
public:
    static constexpr std::string_view KEY = "EndGameButtonsColors";
    static constexpr std::uint16_t VERSION = 1;

    // Empty stands for a colour that was absent or empty in the JSON.
    std::string CollectColor;
    std::string OkColor;
    std::string LoseAdSheepColor;
    std::string WinAdCoinColor;
    std::string WinAdSheepColor;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        // A JSON null clears a text member, while a number or boolean in its place makes the read
        // throw.
        visit("CollectColor", record.CollectColor);
        visit("OkColor", record.OkColor);
        visit("LoseAdSheepColor", record.LoseAdSheepColor);
        visit("WinAdCoinColor", record.WinAdCoinColor);
        visit("WinAdSheepColor", record.WinAdSheepColor);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
