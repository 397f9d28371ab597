#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsPlayerState.h"
#include "game/Services/LiveOps/IPlayerData.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

// The player state as the back end keeps it. Reading is lenient: a member
// of the wrong type is logged and keeps its default; a missing part stays
// missing until Init. Which members arrived usable is kept for the restore,
// so that a default never passes for the player's value.
class PlayerData final : public Engine::Sdk::LiveOps::PlayerState, public IPlayerData {
public:
    class FlockData final : public IFlockData {
    public:
        std::int64_t SheepBought = 0;
        bool IsFlockFull = false;
        std::int64_t SheepGainedEnergy = 0;
        std::int64_t MaxSize = 0;
        std::int64_t Amount = 0;
        std::int64_t LifetimeSheep = 0;

        std::int64_t GetSheepBought() const override { return SheepBought; }
        void SetSheepBought(std::int64_t value) override { SheepBought = value; }
        bool GetIsFlockFull() const override { return IsFlockFull; }
        void SetIsFlockFull(bool value) override { IsFlockFull = value; }
        std::int64_t GetSheepGainedEnergy() const override { return SheepGainedEnergy; }
        void SetSheepGainedEnergy(std::int64_t value) override { SheepGainedEnergy = value; }
        std::int64_t GetMaxSize() const override { return MaxSize; }
        void SetMaxSize(std::int64_t value) override { MaxSize = value; }
        std::int64_t GetAmount() const override { return Amount; }
        void SetAmount(std::int64_t value) override { Amount = value; }
        std::int64_t GetLifetimeSheep() const override { return LifetimeSheep; }
        void SetLifetimeSheep(std::int64_t value) override { LifetimeSheep = value; }
    };

    class InventoryData final : public IInventory {
    public:
        std::int64_t Coins = 0;
        std::int64_t CoinsLimit = 0;
        std::optional<std::vector<BoosterItem>> BoostersInventories;

        std::int64_t GetCoins() const override { return Coins; }
        void SetCoins(std::int64_t value) override { Coins = value; }
        std::int64_t GetCoinsLimit() const override { return CoinsLimit; }
        void SetCoinsLimit(std::int64_t value) override { CoinsLimit = value; }
        const std::vector<BoosterItem>& GetBoostersInventories() const override;
        void SetBoostersInventories(std::vector<BoosterItem> value) override { BoostersInventories = std::move(value); }
    };

    class ProgressionData final : public IProgressionData {
    public:
        std::int64_t Level = 1;
        std::int64_t TotalStars = 0;
        std::int64_t LevelStars = 0;

        std::int64_t GetTotalStars() const override { return TotalStars; }
        void SetTotalStars(std::int64_t value) override { TotalStars = value; }
        std::int64_t GetLevel() const override { return Level; }
        void SetLevel(std::int64_t value) override { Level = value; }
        std::int64_t GetLevelStars() const override { return LevelStars; }
        void SetLevelStars(std::int64_t value) override { LevelStars = value; }
    };

    class StatisticData final : public IStatisticData {
    public:
        std::int64_t TotalPlayedGames = 0;
        std::int64_t WinGames = 0;

        std::int64_t GetTotalPlayedGames() const override { return TotalPlayedGames; }
        void SetTotalPlayedGames(std::int64_t value) override { TotalPlayedGames = value; }
        std::int64_t GetWinGames() const override { return WinGames; }
        void SetWinGames(std::int64_t value) override { WinGames = value; }
    };

    class BoosterData final : public IBoosterData {
    public:
        std::vector<BoosterSlot> BoosterSlots;

        const std::vector<BoosterSlot>& GetBoosterSlots() const override { return BoosterSlots; }
        void SetBoosterSlots(std::vector<BoosterSlot> value) override { BoosterSlots = std::move(value); }
    };

    class TutorialData final : public ITutorialData {
    public:
        std::int32_t StepId = 0;

        std::int32_t GetStepId() const override { return StepId; }
        void SetStepId(std::int32_t value) override { StepId = value; }
    };

    std::string Name;
    std::shared_ptr<FlockData> Flock;
    std::shared_ptr<InventoryData> Inventory;
    std::shared_ptr<ProgressionData> Progression;
    std::int64_t LifetimeGamesPlayed = 0;
    std::int64_t UnlockedBoosterSlots = 0;
    std::int32_t SegmentNumber = 0;
    std::shared_ptr<StatisticData> Statistic;
    std::shared_ptr<BoosterData> Boosters;
    std::shared_ptr<TutorialData> Tutorial;

    // A state as received from the back end; anything but an object reads as an empty state (logged).
    // `report`: log each refused member (off for a state read once already).
    static std::shared_ptr<PlayerData> FromJson(const nlohmann::json& j, bool report = true);
    nlohmann::json ToJson() const;

    // Fills in the missing parts with their defaults and the inventory's booster list.
    void Init(bool isTester);

    bool IsReceived(std::string_view member) const override;
    // Forgets the members `sent` did not hold: a state echoed back after
    // sending one read with defaults must not pass those defaults off as received.
    void KeepReceivedOnlyAsIn(const PlayerData& sent);

    const std::string& GetName() const override { return Name; }
    void SetName(std::string value) override { Name = std::move(value); }
    std::int64_t GetLifetimeGamesPlayed() const override { return LifetimeGamesPlayed; }
    void SetLifetimeGamesPlayed(std::int64_t value) override { LifetimeGamesPlayed = value; }
    std::int64_t GetUnlockedBoosterSlots() const override { return UnlockedBoosterSlots; }
    void SetUnlockedBoosterSlots(std::int64_t value) override { UnlockedBoosterSlots = value; }
    std::shared_ptr<IFlockData> GetFlock() const override { return Flock; }
    std::shared_ptr<IInventory> GetInventory() const override { return Inventory; }
    std::shared_ptr<IProgressionData> GetProgression() const override { return Progression; }
    std::int32_t GetSegmentNumber() const override { return SegmentNumber; }
    void SetSegmentNumber(std::int32_t value) override { SegmentNumber = value; }
    std::shared_ptr<IStatisticData> GetStatisticData() const override { return Statistic; }
    std::shared_ptr<IBoosterData> GetBoosterData() const override { return Boosters; }
    std::shared_ptr<ITutorialData> GetTutorialData() const override { return Tutorial; }

private:
    std::set<std::string, std::less<>> _received;
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
