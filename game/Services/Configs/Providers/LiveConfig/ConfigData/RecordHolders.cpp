#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RecordHolders.h"

#include <algorithm>
#include <limits>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {

using Providers::LiveConfig::LiveConfigText;
constexpr int AMOUNT_LIMIT = LiveConfigText::AMOUNT_LIMIT;
constexpr int INT_LIMIT = std::numeric_limits<int>::max();

// The record for the level; a required one that is missing is noted.
template <class TRecord>
std::shared_ptr<const TRecord> Pick(const LiveOps::ILiveOpsService& service, int level, bool required,
                                    std::string& missingData) {
    auto record = service.GetConfiguration<TRecord>(level);
    if (!record && required) missingData = LiveConfigText::NoRecordFor(TRecord::KEY, level);
    return record;
}

// Values outside what the game can play with are held to their range on a
// copy, so the records of the live-ops cache stay as downloaded.
template <class TRecord, class TCheck>
std::shared_ptr<const TRecord> Checked(std::shared_ptr<const TRecord> record, int level, TCheck&& check) {
    if (!record) return record;
    auto copy = std::make_shared<TRecord>(*record);
    const std::string where = LiveConfigText::RecordAt(TRecord::KEY, level);
    bool changed = false;
    const auto field = [&](const char* name, int& value, int min, int max) {
        const int used = LiveConfigText::Checked(where, name, value, min, max);
        changed = changed || used != value;
        value = used;
    };
    check(*copy, field);
    return changed ? std::shared_ptr<const TRecord>(std::move(copy)) : record;
}

// The level the live-ops client picks for a level below 1 is the player's;
// safe values that carry a level show at least 1.
int ShownLevel(int level) { return std::max(level, 1); }

}  // namespace

// The player's current level: the back end picks it for level 0. Without a
// record the shipped new-player settings answer (the gap says so).
void NewPlayer::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigNewUser;
    _source = Checked(Pick<Record>(service, 0, true, _missingData), level, [](Record& r, auto&& field) {
        field("Level", r.Level, 1, INT_LIMIT);
        field("MaxFlockSize", r.MaxFlockSize, 0, AMOUNT_LIMIT);
        field("SheepCount", r.SheepCount, 0, AMOUNT_LIMIT);
        field("FirstBoosterAmount", r.FirstBoosterAmount, 0, AMOUNT_LIMIT);
        field("Stars", r.Stars, 0, AMOUNT_LIMIT);
        field("Coins", r.Coins, 0, INT_LIMIT);
        field("LobbyAdsLimit", r.LobbyAdsLimit, 0, AMOUNT_LIMIT);
    });
}

void Board::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigBoard;
    // A field's own size bounds these further when the sheep are placed.
    _source = Checked(Pick<Record>(service, 0, true, _missingData), level, [](Record& r, auto&& field) {
        field("SheepAmount", r.SheepAmount, 1, AMOUNT_LIMIT);
        field("FormationsAmount", r.FormationsAmount, 1, AMOUNT_LIMIT);
        field("MaxSheepPerFormation", r.MaxSheepPerFormation, 1, AMOUNT_LIMIT);
        field("MaxSingleSheep", r.MaxSingleSheep, 0, AMOUNT_LIMIT);
    });
}

void GameConfig::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::GameConfigConfigs;
    _source = Checked(Pick<Record>(service, 0, true, _missingData), level, [](Record& r, auto&& field) {
        field("moveTimeLeft", r.MoveTimeLeft, 1, MAX_MOVE_SECONDS);
        field("technicalMovesLoseLimit", r.TechnicalMovesLoseLimit, 1, AMOUNT_LIMIT);
        field("levelWhenChangeBotComplexity", r.LevelWhenChangeBotComplexity, 0, INT_LIMIT);
    });
}

void LevelProgression::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigBarProgression;
    _level = ShownLevel(level);
    // An empty bar would raise a level with every star.
    _source = Checked(Pick<Record>(service, level, true, _missingData), level,
                      [](Record& r, auto&& field) { field("BarStars", r.BarStars, 1, AMOUNT_LIMIT); });
}

void Sheep::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigSheep;
    _source = Checked(Pick<Record>(service, level, true, _missingData), level, [](Record& r, auto&& field) {
        field("MinutesForSheep", r.MinutesForSheep, 1, MAX_MINUTES_FOR_SHEEP);
        field("CoinsForSheep", r.CoinsForSheep, 0, AMOUNT_LIMIT);
        field("SheepPerAd", r.SheepPerAd, 0, AMOUNT_LIMIT);
        field("MaxAdsPerDay", r.MaxAdsPerDay, 0, AMOUNT_LIMIT);
        field("TimerSheepAmount", r.TimerSheepAmount, 0, AMOUNT_LIMIT);
        field("PlaySheepAmount", r.PlaySheepAmount, 0, AMOUNT_LIMIT);
    });
}

void WinRewards::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigWinRewards;
    _level = ShownLevel(level);
    _source = Checked(Pick<Record>(service, level, true, _missingData), level, [](Record& r, auto&& field) {
        field("CoinsAmount", r.CoinsAmount, 0, AMOUNT_LIMIT);
        field("BonusCoinPerSurvivingSheep", r.BonusCoinPerSurvivingSheep, 0, MAX_BONUS_PER_SHEEP);
        field("SheepPerAd", r.SheepPerAd, 0, AMOUNT_LIMIT);
        field("AdCoinsMultiplier", r.AdCoinsMultiplier, 0, MAX_AD_MULTIPLIER);
        field("MaxSheepAdsAllowed", r.MaxSheepAdsAllowed, 0, AMOUNT_LIMIT);
        field("MaxCoinsAdsAllowed", r.MaxCoinsAdsAllowed, 0, AMOUNT_LIMIT);
    });
}

void WinStarsPercentage::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigWinStars;
    _source = Pick<Record>(service, level, false, _missingData);
    if (!_source) return;
    // The limits are shares of the field (0 to 1), the second not below the first; held
    // one by one they would no longer say which win earns which stars, so the record is
    // refused as a whole and the shipped limits hold.
    const auto outside = [](float limit) { return !(limit >= 0.0F && limit <= 1.0F); };
    const char* field = nullptr;
    std::string problem;
    if (outside(_source->FirstStarLimit)) {
        field = "FirstStarLimit";
        problem = std::to_string(_source->FirstStarLimit) + " is outside 0..1";
    } else if (outside(_source->SecondStarLimit)) {
        field = "SecondStarLimit";
        problem = std::to_string(_source->SecondStarLimit) + " is outside 0..1";
    } else if (_source->SecondStarLimit < _source->FirstStarLimit) {
        field = "SecondStarLimit";
        problem = "below FirstStarLimit";
    }
    if (field == nullptr) return;
    LiveConfigText::ReportRecordField(LiveConfigText::RecordAt(Record::KEY, level), field,
                                      problem + "; the record is refused, 0.32 and 0.55 used");
    _source.reset();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
