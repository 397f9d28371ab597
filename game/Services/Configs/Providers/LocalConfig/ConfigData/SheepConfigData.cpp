/*
 * Copies the sheep numbers of a settings asset into the config, sending each through
 * LiveConfigText::Checked with its name and permitted range. The results are stored in members
 * that the class's getters return.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/SheepConfigData.h"

#include <string>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RecordHolders.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SheepConfigSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void SheepConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto* settings = dynamic_cast<const ScriptableData::SheepConfigSettings*>(data.get());
    // Nothing is assigned before this test, so a null asset or one of another type leaves the
    // earlier values as they were.
    if (settings == nullptr) return;
    // The same ranges as the live record's.
    using LiveConfig::LiveConfigText;
    // Passed to each check to name the source: the word local, then the asset key in quotes.
    const std::string where = "local \"" + std::string(ScriptableData::SheepConfigSettings::ASSET_KEY) + "\"";
    // The lower bound is 1, so zero minutes falls outside the range, and the upper bound is a
    // constant of its own instead of AMOUNT_LIMIT.
    _minutesForSheep =
        LiveConfigText::Checked(where, "MinutesForSheep", settings->MinutesForSheep(), 1, Sheep::MAX_MINUTES_FOR_SHEEP);
    // Zero is within the range here, as it is for the two values that follow.
    _coinsForSheep =
        LiveConfigText::Checked(where, "CoinsForSheep", settings->CoinsForSheep(), 0, LiveConfigText::AMOUNT_LIMIT);
    _sheepAmountForAds = LiveConfigText::Checked(where, "SheepAmountForAds", settings->SheepAmountForAds(), 0,
                                                 LiveConfigText::AMOUNT_LIMIT);
    _maxAdsPerDay =
        LiveConfigText::Checked(where, "MaxAdsPerDay", settings->MaxAdsPerDay(), 0, LiveConfigText::AMOUNT_LIMIT);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
