/*
 * Supplies in-memory versions of the configs and services that reward code talks to, so tests can
 * run it without real data or user interface. The config types return what they were constructed
 * with, and constants for the rest. The booster service and the animation launcher record the
 * calls that matter in public lists, which a test reads afterwards to check what happened and in
 * what order. The launcher also takes game time and can be told to fail.
 */
#pragma once

// Stand-ins for the services rewards are applied through.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Tasks/Tasks.h"
#include "tests/game/Services/ProgressionFakes.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Interfaces/IWinRewardsConfig.h"
#include "game/Services/Rewards/IRewardAnimationLauncher.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RewardFakes {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace Boosters = QuorvexGames::Ramfold::Services::Boosters;
namespace Rewards = QuorvexGames::Ramfold::Services::Rewards;
using Engine::Tasks::Task;

// A config entry reduced to its kind and amount, for code that turns configured rewards into real
// ones.
class ConfigReward final : public Configs::IReward {
public:
    ConfigReward(Configs::RewardTypeId type, int amount) : _type(type), _amount(amount) {}
    // Empty braces give the enum's zero value, so tests should not depend on the unlock type of
    // this reward.
    Configs::UnlockContentType UnlockContentType() const override { return {}; }
    Configs::RewardTypeId RewardType() const override { return _type; }
    int RewardAmount() const override { return _amount; }

private:
    Configs::RewardTypeId _type;
    int _amount;
};

// Only the coins and the bonus per sheep can be chosen. The ad figures are neutral: the limits are
// zero, and a multiplier of one leaves an amount as it was.
class WinRewardsConfig final : public Configs::IWinRewardsConfig {
public:
    WinRewardsConfig(int coins, int bonusPerSheep) : _coins(coins), _bonus(bonusPerSheep) {}
    int BarNumber() const override { return 1; }
    int CoinsAmount() const override { return _coins; }
    int BonusCoinPerSurvivingSheep() const override { return _bonus; }
    int SheepPerAd() const override { return 0; }
    int AdCoinsMultiplier() const override { return 1; }
    int MaxSheepAdsAllowed() const override { return 0; }
    int MaxCoinsAdsAllowed() const override { return 0; }

private:
    int _coins;
    int _bonus;
};

// Records slot unlocks and inventory additions as "unlock" and "add <id>x<amount>".
class BoosterService final : public Boosters::IBoosterService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    // Neither event is raised by this class, not even on an unlock. They exist so that code under
    // test can subscribe.
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _slotChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _slotUnlocked; }
    // Always succeeds, however often it is called, and records each call. It also clears
    // firstSlotLocked, so a test that sets the flag first can see the unlock take effect.
    bool TryUnlockNextSlot() override {
        calls.push_back("unlock");
        firstSlotLocked = false;
        return true;
    }
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return _selection; }
    SelectionPtr GetBoosterSelectionBySlotId(int) const override { return nullptr; }
    SelectionPtr GetBoosterSelectionByBoosterId(int) const override { return nullptr; }
    bool IsFirstBoosterSlotLocked() const override { return firstSlotLocked; }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return nullptr; }
    // Booster 3 with amount 2 is recorded as "add 3x2". No inventory is kept, so
    // GetBoosterInventoryAmount still returns 0 afterwards.
    void AddBoosterToInventory(int id, int amount) override {
        calls.push_back("add " + std::to_string(id) + "x" + std::to_string(amount));
    }
    void RemoveBoosterFromInventory(int) override {}
    void EquipBoosters() override {}
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    BoosterItemPtr GetBoosterFromInventoryById(int) const override { return nullptr; }
    std::optional<std::string> GetBoosterNameByID(int) const override { return std::nullopt; }
    void AddBoosterToSlot(int, int) override {}
    void RemoveBoosterFromSlot(int) override {}
    int GetBoosterInventoryAmount(int) const override { return 0; }

    // Starts unlocked. A test that needs the locked state sets this before running the code.
    bool firstSlotLocked = false;
    // Unlocks and additions share one list, so their relative order can be checked too.
    std::vector<std::string> calls;

private:
    Engine::Reactive::Event<int> _slotChanged;
    Engine::Reactive::Event<> _slotUnlocked;
    std::vector<SelectionPtr> _selection;
};

using LevelService = ProgressionFakes::StubLevelService;

// Each animation lasts `ms` of game time; the animation of reward number `failAt` (0-based) throws.
class AnimationLauncher final : public Rewards::IRewardAnimationLauncher {
public:
    // The default of -1 can never equal an index, which starts at 0, so no animation fails unless
    // a test asks for it.
    explicit AnimationLauncher(int ms, int failAt = -1) : _ms(ms), _failAt(failAt) {}
    // A coroutine that uses its launcher again after the wait, so the launcher must outlive the
    // tasks it returned.
    Task<void> PerformAnimation(std::shared_ptr<Rewards::RewardTypes::IReward> reward) override {
        // Taken before the push, so it is the reward's own position in the list: 0 for the first
        // call.
        const int index = static_cast<int>(animated.size());
        animated.push_back(reward);
        auto wait = Engine::Tasks::Delay(_ms);
        co_await std::move(wait);
        // Thrown after the full wait, and the reward is already in the list by then. With failAt =
        // 1 the second animation runs its time and then fails, and the error reaches whoever
        // awaits the task.
        if (index == _failAt) throw std::runtime_error("animation broke");
    }
    // Rewards in the order their animations began, held by shared pointers so that they can still
    // be inspected later.
    std::vector<std::shared_ptr<Rewards::RewardTypes::IReward>> animated;

private:
    int _ms;
    int _failAt;
};

}  // namespace RewardFakes
