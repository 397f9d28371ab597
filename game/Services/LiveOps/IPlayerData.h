/*
 * Gives typed, in-place read and write access to a player's state, split into abstract parts for
 * flock, inventory, progression, statistics, boosters and tutorial. Plain values sit on the root,
 * while each part comes as a shared pointer and is changed through its own setters. There is no
 * save or send call here, so passing a changed state on is left to other code. Callers test a part
 * for null before using it, and ask IsReceived where a default must not be taken for a real value.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvexGames::Ramfold::Services::LiveOps {

// The player state mirrored on the live-ops back end, as the profile reads
// and writes it in place.
class IPlayerData {
public:
    // Equality compares both members, so a slot that keeps its Id but opens counts as changed: {3,
    // false} differs from {3, true}. A slot made without values is closed and has Id 0.
    struct BoosterSlot {
        std::int32_t Id = 0;
        bool IsOpen = false;
        bool operator==(const BoosterSlot&) const = default;
    };
    // Lists of these items compare with ==, and order matters: {2, 5} then {4, 1} is not equal to
    // {4, 1} then {2, 5}.
    struct BoosterItem {
        std::int32_t BoosterID = 0;
        std::int32_t Amount = 0;
        bool operator==(const BoosterItem&) const = default;
    };

    class IFlockData {
    public:
        virtual ~IFlockData() = default;
        virtual std::int64_t GetSheepBought() const = 0;
        virtual void SetSheepBought(std::int64_t value) = 0;
        virtual bool GetIsFlockFull() const = 0;
        virtual void SetIsFlockFull(bool value) = 0;
        virtual std::int64_t GetSheepGainedEnergy() const = 0;
        virtual void SetSheepGainedEnergy(std::int64_t value) = 0;
        virtual std::int64_t GetMaxSize() const = 0;
        virtual void SetMaxSize(std::int64_t value) = 0;
        virtual std::int64_t GetAmount() const = 0;
        virtual void SetAmount(std::int64_t value) = 0;
        virtual std::int64_t GetLifetimeSheep() const = 0;
        virtual void SetLifetimeSheep(std::int64_t value) = 0;
    };

    class IInventory {
    public:
        virtual ~IInventory() = default;
        virtual std::int64_t GetCoins() const = 0;
        virtual void SetCoins(std::int64_t value) = 0;
        virtual std::int64_t GetCoinsLimit() const = 0;
        virtual void SetCoinsLimit(std::int64_t value) = 0;
        // Empty while the list is missing.
        virtual const std::vector<BoosterItem>& GetBoostersInventories() const = 0;
        // Replaces the whole list. To change one amount, copy the list from the getter, edit the
        // copy and move it in here; the by-value parameter lets the move avoid a second copy.
        virtual void SetBoostersInventories(std::vector<BoosterItem> value) = 0;
    };

    class IProgressionData {
    public:
        virtual ~IProgressionData() = default;
        virtual std::int64_t GetTotalStars() const = 0;
        virtual void SetTotalStars(std::int64_t value) = 0;
        virtual std::int64_t GetLevel() const = 0;
        virtual void SetLevel(std::int64_t value) = 0;
        virtual std::int64_t GetLevelStars() const = 0;
        virtual void SetLevelStars(std::int64_t value) = 0;
    };

    class IStatisticData {
    public:
        virtual ~IStatisticData() = default;
        virtual std::int64_t GetTotalPlayedGames() const = 0;
        virtual void SetTotalPlayedGames(std::int64_t value) = 0;
        virtual std::int64_t GetWinGames() const = 0;
        virtual void SetWinGames(std::int64_t value) = 0;
    };

    class IBoosterData {
    public:
        virtual ~IBoosterData() = default;
        virtual const std::vector<BoosterSlot>& GetBoosterSlots() const = 0;
        // Takes the full list of slots, so a caller that opens one slot passes the others along
        // with it.
        virtual void SetBoosterSlots(std::vector<BoosterSlot> value) = 0;
    };

    class ITutorialData {
    public:
        virtual ~ITutorialData() = default;
        virtual std::int32_t GetStepId() const = 0;
        virtual void SetStepId(std::int32_t value) = 0;
    };

    virtual ~IPlayerData() = default;

    virtual const std::string& GetName() const = 0;
    virtual void SetName(std::string value) = 0;
    virtual std::int64_t GetLifetimeGamesPlayed() const = 0;
    virtual void SetLifetimeGamesPlayed(std::int64_t value) = 0;
    // A count kept apart from the slot list in GetBoosterData; the interface does not promise that
    // setting one updates the other.
    virtual std::int64_t GetUnlockedBoosterSlots() const = 0;
    virtual void SetUnlockedBoosterSlots(std::int64_t value) = 0;
    // Parts are none until the state has been initialised.
    virtual std::shared_ptr<IFlockData> GetFlock() const = 0;
    virtual std::shared_ptr<IInventory> GetInventory() const = 0;
    virtual std::shared_ptr<IProgressionData> GetProgression() const = 0;
    virtual std::int32_t GetSegmentNumber() const = 0;
    virtual void SetSegmentNumber(std::int32_t value) = 0;
    virtual std::shared_ptr<IStatisticData> GetStatisticData() const = 0;
    virtual std::shared_ptr<IBoosterData> GetBoosterData() const = 0;
    virtual std::shared_ptr<ITutorialData> GetTutorialData() const = 0;

    // Whether the member, named by its JSON path ("inventory.coins"), came from the
    // back end with a usable value; a missing or refused one holds only a default.
    // A state that does not track it holds only what it was given.
    virtual bool IsReceived(std::string_view /*member*/) const { return true; }
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
