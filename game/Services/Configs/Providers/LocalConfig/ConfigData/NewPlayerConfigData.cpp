/*
 * Loads the starting values of a new player from a settings asset and applies a range to each
 * before it is kept. The int values go through LiveConfigText::Checked, while coins are 64-bit and
 * get their floor of zero here. The player id does not come from the asset and is left as it is.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/NewPlayerConfigData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void NewPlayerConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto* settings = dynamic_cast<const ScriptableData::NewPlayerDataSettings*>(data.get());
    if (settings == nullptr) return;
    // The same ranges as the live record's.
    using LiveConfig::LiveConfigText;
    constexpr int AMOUNT_LIMIT = LiveConfigText::AMOUNT_LIMIT;
    // Names the source for the checks and reports below: the word local, then the asset key in
    // quotes.
    const std::string where = "local \"" + std::string(ScriptableData::NewPlayerDataSettings::ASSET_KEY) + "\"";
    // Level starts at 1 and may go up to the int maximum; the other int values run from 0 to
    // AMOUNT_LIMIT.
    _level = LiveConfigText::Checked(where, "Level", settings->Level(), 1, std::numeric_limits<int>::max());
    _maxFlockSize = LiveConfigText::Checked(where, "MaxFlockSize", settings->MaxFlockSize(), 0, AMOUNT_LIMIT);
    _sheepCount = LiveConfigText::Checked(where, "SheepCount", settings->SheepCount(), 0, AMOUNT_LIMIT);
    _firstBoosterAmount =
        LiveConfigText::Checked(where, "FirstBoosterAmount", settings->FirstBoosterAmount(), 0, AMOUNT_LIMIT);
    _stars = LiveConfigText::Checked(where, "Stars", settings->Stars(), 0, AMOUNT_LIMIT);
    // Coins have a floor but no upper limit: -5 is stored as 0, while 300 stays 300.
    _coins = std::max<std::int64_t>(settings->Coins(), 0);
    // The two differ only when the floor took effect, so just a negative amount is reported, with
    // the asset's own number: "-5 is negative, 0 used".
    if (_coins != settings->Coins()) {
        LiveConfigText::ReportRecordField(where, "Coins", std::to_string(settings->Coins()) + " is negative, 0 used");
    }
    _adsLimit = LiveConfigText::Checked(where, "AdsLimit", settings->AdsLimit(), 0, AMOUNT_LIMIT);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
