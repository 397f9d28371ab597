#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dev/MVC_UI/Popups/Cheats/CheatsController.h"
#include "engine/DI/SignalBus.h"
#include "game/Environment/Environment.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "tests/game/MVC_UI/Base/ScreenBaseFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

// The cheats popup on the headless scene of the screen bases, over the game's content, with
// recording stand-ins for the services its cheats change.
namespace RamfoldTests::Cheats {

namespace Services = QuorvexGames::Ramfold::Services;
namespace Env = QuorvexGames::Ramfold::Environment;
using CheatsController = QuorvexGames::Ramfold::MVC::Popups::Cheats::CheatsController;
using Engine::Tasks::Task;
using RewardList = Services::Rewards::IRewardService::RewardList;

// Runs the environment it is given, as a Dev build would; Prod again when it goes.
class ScopedEnvironment : public Env::Environment {
public:
    // Initialising inside the constructor makes the environment take effect as soon as the object
    // exists. Nothing waits for the task, so a test can count only on what InitializeAsync has
    // done by the time it returns.
    explicit ScopedEnvironment(Env::EnvironmentType type) : Env::Environment(type, false, Env::EnvironmentType::Dev) {
        auto start = InitializeAsync();
    }
    // Ends the scope by initialising a short-lived Prod environment, not by restoring what was
    // active before. Two nested scopes would therefore leave Prod behind when the inner one ends.
    ~ScopedEnvironment() override {
        Env::Environment prod(Env::EnvironmentType::Prod);
        auto start = prod.InitializeAsync();
    }

private:
    using Env::Environment::Environment;
};

// Queues rewards in `pending` and applies them only when a perform method runs, so a test can
// check separately what a cheat queued and what reached the player.
class RewardService final : public Services::Rewards::IRewardService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "RewardService"; }
    Engine::Reactive::Event<const RewardPtr&>& RewardPerformed() override { return _performed; }
    RewardList GetWinGameRewards(int) override { return {}; }
    RewardList GetLevelUpRewards() override { return {}; }
    RewardList GetRewardsByIRewardConfig(const ConfigRewardList&) override { return {}; }
    void AddReward(RewardPtr reward) override { pending.push_back(std::move(reward)); }
    void AddReward(const RewardList& rewards, const std::string&, Services::User::BalanceChangeReason) override {
        pending.insert(pending.end(), rewards.begin(), rewards.end());
    }
    // Replaces the queue where AddReward extends it: with A queued, UpdateReward({B}) leaves B
    // alone, while AddReward with {B} leaves A and B.
    void UpdateReward(const RewardList& rewards) override { pending = rewards; }
    void SetAnimationLauncher(std::shared_ptr<Services::Rewards::IRewardAnimationLauncher>) override {}
    // Applies the pending rewards in order, as the real service does without its animations.
    Task<void> PerformRewards(std::function<void()> onRewardAdded) override {
        // Counted here and not in PerformRewardsWithoutAnimation, so a direct call to that method
        // leaves `performs` unchanged. The callback runs after the queue has been applied and
        // emptied, and the returned task is already complete.
        ++performs;
        PerformRewardsWithoutAnimation();
        if (onRewardAdded) onRewardAdded();
        return Engine::Tasks::CompletedTask();
    }
    void PerformRewardsWithoutAnimation() override {
        for (const auto& reward : pending) reward->ApplyRewardToPlayer();
        // Without this a second perform would give the player the same rewards again.
        pending.clear();
    }
    // Hands out the live queue, so changes made through the reference change what the next perform
    // applies.
    RewardList& GetRewards() override { return pending; }
    bool IsRewardsContainsBoosters(const RewardList&) const override { return false; }

    RewardList pending;
    int performs = 0;

private:
    Engine::Reactive::Event<const RewardPtr&> _performed;
};

// Records "unlock", "add <id>x<amount>" and "remove <id>".
class BoosterService final : public Services::Boosters::IBoosterService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _slotChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _slotUnlocked; }
    // Keeps no slot state: each call succeeds and adds one more entry, however many slots were
    // unlocked before.
    bool TryUnlockNextSlot() override {
        calls.push_back("unlock");
        return true;
    }
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return _selection; }
    SelectionPtr GetBoosterSelectionBySlotId(int) const override { return nullptr; }
    SelectionPtr GetBoosterSelectionByBoosterId(int) const override { return nullptr; }
    bool IsFirstBoosterSlotLocked() const override { return false; }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return nullptr; }
    void AddBoosterToInventory(int id, int amount) override {
        // AddBoosterToInventory(3, 5) records "add 3x5". The amount is not stored, so
        // GetBoosterInventoryAmount still answers 0 afterwards.
        calls.push_back("add " + std::to_string(id) + "x" + std::to_string(amount));
    }
    void RemoveBoosterFromInventory(int id) override { calls.push_back("remove " + std::to_string(id)); }
    void EquipBoosters() override {}
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    BoosterItemPtr GetBoosterFromInventoryById(int) const override { return nullptr; }
    std::optional<std::string> GetBoosterNameByID(int) const override { return std::nullopt; }
    void AddBoosterToSlot(int, int) override {}
    void RemoveBoosterFromSlot(int) override {}
    int GetBoosterInventoryAmount(int) const override { return 0; }

    // Entries stand in call order, so a test can compare the whole list and catch extra or
    // reordered calls.
    std::vector<std::string> calls;

private:
    Engine::Reactive::Event<int> _slotChanged;
    Engine::Reactive::Event<> _slotUnlocked;
    // Stays empty; it exists because GetBoosterSelection returns a reference and needs an object
    // that outlives the call.
    std::vector<SelectionPtr> _selection;
};

// A refresh that fails, or ends when the test says.
class ConfigService final : public Services::Configs::IConfigService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ConfigService"; }
    Task<bool> RefreshConfigurations() override {
        // Counted before the failure check, so a refresh that fails is counted too. The method is
        // a coroutine, so the exception goes through its task.
        ++refreshes;
        if (fails) throw std::runtime_error("the back end is down");
        co_return true;
    }
    Task<bool> RefreshBattlefieldConfigurations() override { co_return true; }
    Task<std::shared_ptr<void>> GetConfigObject(std::type_index, int) override { co_return nullptr; }

    int refreshes = 0;
    // Read on each refresh, so a test can switch it between two presses.
    bool fails = false;
};

class LiveOpsService final : public ProgressionFakes::LiveOpsService {
public:
    // Does not call the base class, so a deletion leaves the fake's other state alone and shows up
    // only in the count.
    void DeleteUser() override { ++deletes; }
    int deletes = 0;
};

class UserService final : public ProgressionFakes::UserNs::IUserService {
public:
    // Takes just the data of the new player from ProgressionFakes; the service behaviour around it
    // is this class's own.
    UserService() : data(ProgressionFakes::UserService::NewPlayer()->data) {}
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "UserService"; }
    std::shared_ptr<ProgressionFakes::UserNs::Data::IUserData> GetData() const override { return data; }
    // Reports success without raising `saving` or `saved`; a test that needs those events has to
    // raise them itself.
    bool FlushUserData() override { return true; }
    // Counts the request and leaves `data` untouched, so the profile can still be read after a
    // reset.
    void ResetUserData() override { ++resets; }
    Engine::Reactive::Event<>& UserDataSaving() override { return saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return saved; }
    std::shared_ptr<ProgressionFakes::UserNs::Data::IUserProfile> Profile() const { return data->Profile(); }

    std::shared_ptr<ProgressionFakes::UserNs::Data::UserData> data;
    int resets = 0;
    Engine::Reactive::Event<> saving;
    Engine::Reactive::Event<> saved;
};

class CheatsFixture : public Counter::ScreenBaseFixture {
public:
    CheatsFixture() {
        // An index left by an earlier test would otherwise shift what Blocks() returns.
        QuorvexGames::Ramfold::Signals::MainMenuBlockSignal::SetBlockIndex(0);
        // Declared before the controller receives the bus, so the signal is known by the time the
        // popup initialises.
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::MainMenuBlockSignal>();
        cheats = std::make_shared<CheatsController>(canvas->Ref(), uiLoader, assetLoader, users, levels, configs, nullptr,
                                                    analytics, liveOps, bus, rewards, boosters);
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(Finish(cheats->InitializeAsync()).IsCompletedSuccessfully());
    }
    ~CheatsFixture() { QuorvexGames::Ramfold::Signals::MainMenuBlockSignal::SetBlockIndex(0); }

    // Shown as in a Dev build: hidden buttons take no press.
    void Open() {
        // Created on the first Open and kept for the rest of the test, so a test that never opens
        // the popup does not switch to Dev.
        if (!dev) dev.emplace(Env::EnvironmentType::Dev);
        cheats->Show("");
    }
    void Press(const std::string& button) {
        // A press that closes the popup is fine: the next Press shows it again.
        if (!Shown()) Open();
        auto* b = cheats->View()->Button("Panel/" + button);
        // On failure this leaves Press only; the calling test goes on.
        ASSERT_NE(b, nullptr) << button;
        b->Press();
    }
    bool Shown() const { return cheats->View()->GetNode().ActiveSelf(); }
    std::shared_ptr<ProgressionFakes::UserNs::Data::IUserProfile> Profile() const { return users->Profile(); }
    static int Blocks() { return QuorvexGames::Ramfold::Signals::MainMenuBlockSignal::BlockIndex(); }

    std::shared_ptr<UserService> users = std::make_shared<UserService>();
    std::shared_ptr<ProgressionFakes::StubLevelService> levels = std::make_shared<ProgressionFakes::StubLevelService>();
    std::shared_ptr<ConfigService> configs = std::make_shared<ConfigService>();
    std::shared_ptr<LiveOpsService> liveOps = std::make_shared<LiveOpsService>();
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<RewardService> rewards = std::make_shared<RewardService>();
    std::shared_ptr<BoosterService> boosters = std::make_shared<BoosterService>();
    std::shared_ptr<CheatsController> cheats;
    // Declared last, so it is destroyed first: Prod is back before the controller and the services
    // go.
    std::optional<ScopedEnvironment> dev;
};

}  // namespace RamfoldTests::Cheats
