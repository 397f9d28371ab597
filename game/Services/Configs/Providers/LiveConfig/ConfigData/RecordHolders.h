/*
 * Answers the game's config interfaces from live records, one record per adapter. AcquireData
 * stores a shared pointer to the record, or to a corrected copy when a value was out of range, and
 * each getter tests that pointer before reading it. An empty pointer selects the fallback written
 * in the getter, so the getters can be called before AcquireData or after a failed fetch. Since
 * the choice hangs on the whole record, live values and fallbacks do not mix within one adapter.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"
#include "game/Services/Configs/Interfaces/ILevelProgressionConfig.h"
#include "game/Services/Configs/Interfaces/ILobbyHeaderConfig.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/Interfaces/IShopHeaderConfig.h"
#include "game/Services/Configs/Interfaces/IWinRewardsConfig.h"
#include "game/Services/Configs/Interfaces/IWinStarsConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/GameConfigConfigs.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBarProgression.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoard.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLobbyHeader.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigNewUser.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigSheep.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopHeader.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinStars.h"

// Adapters that read one record of their key. Those whose record is required
// report a missing one through MissingData and answer safe values meanwhile,
// so no getter ever reads through a missing record. Values the game cannot
// play with are held to a range, with an error line naming the member.
namespace QuorvexGames::Ramfold::Services::Configs {

// Asks the service for level 0 whatever level is passed in; the passed level appears only in the
// error lines about values out of range.
class NewPlayer : public INewPlayerConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const std::string& PlayerId() const override { return _playerId; }
    // The id does not come from the record: it is empty until set here, and AcquireData leaves it
    // alone.
    void SetPlayerId(std::string playerId) override { _playerId = std::move(playerId); }
    // The safe values are those of the shipped new-player settings
    // (local/NewPlayerDataSettings.json), which answer in their place.
    int Level() const override { return _source ? _source->Level : 1; }
    int MaxFlockSize() const override { return _source ? _source->MaxFlockSize : 15; }
    int SheepCount() const override { return _source ? _source->SheepCount : 15; }
    int FirstBoosterAmount() const override { return _source ? _source->FirstBoosterAmount : 0; }
    int Stars() const override { return _source ? _source->Stars : 0; }
    // The record holds a plain int, widened here for the interface. Its check therefore only
    // changes negative values, which become 0.
    std::int64_t Coins() const override { return _source ? static_cast<std::int64_t>(_source->Coins) : 500; }
    int AdsLimit() const override { return _source ? _source->LobbyAdsLimit : 5; }

private:
    std::shared_ptr<const Providers::LiveConfig::LiveConfigNewUser> _source;
    std::string _playerId;
    std::string _missingData;
};

// Also read for level 0. Sheep, formations and sheep per formation are held to at least 1, while
// single sheep may be 0.
class Board : public IBoardConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    int SheepAmount() const override { return _source ? _source->SheepAmount : 6; }
    int FormationsAmount() const override { return _source ? _source->FormationsAmount : 3; }
    int MaxSheepPerFormation() const override { return _source ? _source->MaxSheepPerFormation : 3; }
    int MaxSingleSheep() const override { return _source ? _source->MaxSingleSheep : 1; }

private:
    std::shared_ptr<const Providers::LiveConfig::LiveConfigBoard> _source;
    std::string _missingData;
};

class GameConfig : public IGameConfig, public Providers::LiveConfig::ILiveConfig {
public:
    // Seconds; far past any playable move, and milliseconds of it fit in int.
    static constexpr int MAX_MOVE_SECONDS = 3600;

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // At least 1 second, so a move always has some time. At the cap, 3600 seconds are 3,600,000
    // milliseconds.
    int MoveTimeLeft() const override { return _source ? _source->MoveTimeLeft : 20; }
    int TechnicalMovesLoseLimit() const override { return _source ? _source->TechnicalMovesLoseLimit : 3; }
    int LevelWhenChangeBotComplexity() const override { return _source ? _source->LevelWhenChangeBotComplexity : 4; }

private:
    std::shared_ptr<const Providers::LiveConfig::GameConfigConfigs> _source;
    std::string _missingData;
};

// One header element (lobby or shop): the two keys hold the same record shape.
template <class TInterface, class TRecord>
class HeaderElement : public TInterface, public Providers::LiveConfig::ILiveConfig {
public:
    // The level is ignored and level 0 requested, so a gap is also reported as level 0. The record
    // is kept as fetched, since it has no numbers to hold to a range.
    void AcquireData(const LiveOps::ILiveOpsService& service, int) override {
        _source = service.GetConfiguration<TRecord>(0);
        if (!_source) _missingData = Providers::LiveConfig::LiveConfigText::NoRecordFor(TRecord::KEY, 0);
    }
    const std::string& MissingData() const override { return _missingData; }

    // Returned by value because the fallback is a temporary string, to which a reference would
    // dangle.
    std::string ElementName() const override { return _source ? _source->ElementName : std::string(); }
    std::string ElementAction() const override { return _source ? _source->ElementAction : std::string(); }
    std::string Data() const override { return _source ? _source->Data : std::string(); }

private:
    std::shared_ptr<const TRecord> _source;
    std::string _missingData;
};

using LobbyHeader = HeaderElement<ILobbyHeaderConfig, Providers::LiveConfig::LiveConfigLobbyHeader>;
using ShopHeader = HeaderElement<IShopHeaderConfig, Providers::LiveConfig::LiveConfigShopHeader>;

// The record is looked up by the level passed in, and a missing one is noted as a gap.
class LevelProgression : public ILevelProgressionConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // Without a record the bar takes the number of the level asked for. The record's own number is
    // passed on without a range check.
    int BarNumber() const override { return _source ? _source->BarNumber : _level; }
    // A bar that can be filled, so a level-up stays reachable.
    int BarStars() const override { return _source ? _source->BarStars : 10; }

private:
    std::shared_ptr<const Providers::LiveConfig::LiveConfigBarProgression> _source;
    // Held to at least 1 by AcquireData, so a request for level 0 shows bar 1.
    int _level = 1;
    std::string _missingData;
};

class Sheep : public ISheepConfig, public Providers::LiveConfig::ILiveConfig {
public:
    // A week; milliseconds of it still fit in int.
    static constexpr int MAX_MINUTES_FOR_SHEEP = 7 * 24 * 60;

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // Never below 1, so the wait cannot be zero. At the cap, 10,080 minutes are 604,800,000
    // milliseconds.
    int MinutesForSheep() const override { return _source ? _source->MinutesForSheep : 4; }
    int CoinsForSheep() const override { return _source ? _source->CoinsForSheep : 25; }
    int SheepAmountForAds() const override { return _source ? _source->SheepPerAd : 3; }
    int MaxAdsPerDay() const override { return _source ? _source->MaxAdsPerDay : 5; }
    int TimerSheepAmount() const override { return _source ? _source->TimerSheepAmount : 1; }
    int PlaySheepAmount() const { return _source ? _source->PlaySheepAmount : 6; }

private:
    std::shared_ptr<const Providers::LiveConfig::LiveConfigSheep> _source;
    std::string _missingData;
};

class WinRewards : public IWinRewardsConfig, public Providers::LiveConfig::ILiveConfig {
public:
    // So that the coins of a win, bonus and ad multiple included, stay inside int.
    static constexpr int MAX_BONUS_PER_SHEEP = 10'000;
    // At the caps, 1,000,000 base coins times 100 make 100,000,000, and each surviving sheep adds
    // up to 10,000 times 100, or 1,000,000. That leaves room for 2,047 sheep below the int limit,
    // so raising one cap means working this out again.
    static constexpr int MAX_AD_MULTIPLIER = 100;

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // Follows the requested level when there is no record, with level 0 shown as 1.
    int BarNumber() const override { return _source ? _source->BarNumber : _level; }
    int CoinsAmount() const override { return _source ? _source->CoinsAmount : 50; }
    int BonusCoinPerSurvivingSheep() const override { return _source ? _source->BonusCoinPerSurvivingSheep : 5; }
    int SheepPerAd() const override { return _source ? _source->SheepPerAd : 3; }
    int AdCoinsMultiplier() const override { return _source ? _source->AdCoinsMultiplier : 2; }
    int MaxSheepAdsAllowed() const override { return _source ? _source->MaxSheepAdsAllowed : 3; }
    int MaxCoinsAdsAllowed() const override { return _source ? _source->MaxCoinsAdsAllowed : 3; }

private:
    std::shared_ptr<const Providers::LiveConfig::LiveConfigWinRewards> _source;
    int _level = 1;
    std::string _missingData;
};

// The record is optional here, so a missing one leaves MissingData empty. A record with a limit
// outside 0 to 1, or a second limit below the first, is dropped whole: 0.6 and 0.4 give 0.32 and
// 0.55, not a repaired pair.
class WinStarsPercentage : public IWinStarsConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // A refused record loses its bar number too, so this answers 1 whatever the level.
    int BarNumber() const override { return _source ? _source->BarNumber : 1; }
    // The error line in AcquireData spells out both fallback limits as text, so a change here or
    // in the next getter needs the same change there.
    float FirstStarLimit() const override { return _source ? _source->FirstStarLimit : 0.32F; }
    float SecondStarLimit() const override { return _source ? _source->SecondStarLimit : 0.55F; }

private:
    // Empty both when no record came and when AcquireData refused it; only the refusal writes an
    // error line.
    std::shared_ptr<const Providers::LiveConfig::LiveConfigWinStars> _source;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
