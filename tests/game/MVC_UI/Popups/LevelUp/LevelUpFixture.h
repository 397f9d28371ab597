/*
 * Sets up the four level-up popups and their launcher over fakes that note calls in one shared
 * journal, so that a test can check the order of events across services. A test puts
 * configurations, rewards and slots into the fakes, calls MakePopups, triggers a level-up or uses
 * the launcher, and moves time on with Advance. It then reads the popup on screen from ShownPopup
 * and the sequence of events from Joined. The reward fake really takes time and blocks the menu
 * while it runs, so the result depends on how many frames have passed. The fakes refer to the
 * fixture's journal and must not outlive it.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/Tasks/Waits.h"
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterController.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotController.h"
#include "game/MVC_UI/Popups/LevelUp/Default/LevelUpDefaultController.h"
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeController.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpComponentTypes.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpScreenLauncher.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpTemplateBuilder.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"
#include "game/Signals/LevelUpPopupClosedSignal.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RamfoldTests::LevelUp {

namespace Services = QuorvexGames::Ramfold::Services;
namespace Signals = QuorvexGames::Ramfold::Signals;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace LevelUpNs = QuorvexGames::Ramfold::MVC::Popups::LevelUp;
namespace RewardTypes = QuorvexGames::Ramfold::Services::Rewards::RewardTypes;
using Engine::Tasks::Task;
using Journal = std::vector<std::string>;
using RewardList = Services::Rewards::IRewardService::RewardList;
using Configs::UnlockContentType;

// This helper and the three after it pass null as the last argument. That is enough here because
// the fake Rewards only moves the pointer from one list to another and never asks the reward to
// pay itself out.
inline std::shared_ptr<RewardTypes::IReward> Coins(int amount) {
    return std::make_shared<RewardTypes::CoinsReward>(amount, nullptr);
}
// The only kind of reward that IsRewardsContainsBoosters looks for.
inline std::shared_ptr<RewardTypes::IReward> Booster(int id, int amount) {
    return std::make_shared<RewardTypes::BoosterReward>(id, amount, nullptr);
}
inline std::shared_ptr<RewardTypes::IReward> Field(int amount) {
    return std::make_shared<RewardTypes::FieldIncreaseReward>(amount, nullptr);
}
inline std::shared_ptr<RewardTypes::IReward> Flock(int amount) {
    return std::make_shared<RewardTypes::FlockIncreaseReward>(amount, nullptr);
}

// One configured reward with fixed answers. The enum is written with its namespace inside the
// class because the method of the same name hides it there.
class ConfigReward final : public Configs::IReward {
public:
    ConfigReward(Configs::UnlockContentType unlock, Configs::RewardTypeId type, int amount)
        : _unlock(unlock), _type(type), _amount(amount) {}
    Configs::UnlockContentType UnlockContentType() const override { return _unlock; }
    Configs::RewardTypeId RewardType() const override { return _type; }
    int RewardAmount() const override { return _amount; }

private:
    Configs::UnlockContentType _unlock;
    Configs::RewardTypeId _type;
    int _amount;
};

// A level's reward configuration holding the unlock kind and the list of rewards. Rewards()
// returns a reference into this object, so a caller must keep the configuration alive while
// reading it.
class LevelUpConfig final : public Configs::ILevelUpRewardsConfig {
public:
    LevelUpConfig(Configs::UnlockContentType unlock, std::vector<std::shared_ptr<const Configs::IReward>> rewards)
        : _unlock(unlock), _rewards(std::move(rewards)) {}
    Configs::UnlockContentType UnlockContentType() const override { return _unlock; }
    const std::vector<std::shared_ptr<const Configs::IReward>>& Rewards() const override { return _rewards; }

private:
    Configs::UnlockContentType _unlock;
    std::vector<std::shared_ptr<const Configs::IReward>> _rewards;
};

// Builds a configuration from pairs of type and amount, in the given order and with duplicates
// kept. Every entry gets the same unlock kind as the level itself; an empty list gives a level
// without rewards.
inline std::shared_ptr<LevelUpConfig> Config(UnlockContentType unlock,
                                             std::vector<std::pair<Configs::RewardTypeId, int>> rewards) {
    std::vector<std::shared_ptr<const Configs::IReward>> list;
    for (const auto& [type, amount] : rewards) list.push_back(std::make_shared<ConfigReward>(unlock, type, amount));
    return std::make_shared<LevelUpConfig>(unlock, std::move(list));
}

// A bar of `required` stars whose progress the test sets; GainStars fills it the level service's way:
// LevelUp is raised before the stars reach the total-star wallet.
class Levels final : public Services::LevelStars::ILevelService {
public:
    // The profile is needed only for the total-star wallet; progress on the bar is kept in this
    // class.
    explicit Levels(std::shared_ptr<Services::User::Data::IUserProfile> profile) : _profile(std::move(profile)) {}
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "LevelService"; }
    Engine::Reactive::Event<>& LevelUp() override { return levelUp; }
    Engine::Reactive::Event<>& ConfigurationsUpdated() override { return configurationsUpdated; }
    // With 2 of 3 stars, a gain of 2 makes 4, which leaves 1 of 4 on the bar, raises LevelUp and
    // then adds 2 to the wallet. At most one level is gained per call: a gain of 8 from an empty
    // bar of 3 leaves 5 of 4. The configurations do not move on by themselves, so a test sets
    // `current` and `previous` to suit the new level.
    Task<void> GainStars(int experience) override {
        stars += experience;
        if (stars >= required) {
            // The bar is carried over before the event is raised, so a handler reading the
            // progress already sees the new level's stars and requirement.
            stars -= required;
            required = nextRequired;
            levelUp.Raise();
        }
        _profile->TotalStars()->TryAdd(experience);
        co_return;
    }
    std::pair<int, int> GetCurrentStarsProgress() override { return {stars, required}; }
    int GetCurrentLevelId() const override { return 1; }
    std::shared_ptr<Configs::ISheepConfig> GetSheepConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IBoardConfig> GetBoardConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IBotConfig> GetBotConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IWinRewardsConfig> GetWinRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IWinStarsConfig> GetWinStarsPercentage() const override { return nullptr; }
    // Null until the test assigns it, as is the previous level's configuration.
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const override { return current; }
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const override { return previous; }
    std::shared_ptr<Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IBoostersConfig> GetBoostersConfig() const override { return nullptr; }
    Task<void> RefreshFullConfigurations() override { return Engine::Tasks::CompletedTask(); }

    // Public so that a test can also raise a level-up without gaining any stars.
    Engine::Reactive::Event<> levelUp;
    Engine::Reactive::Event<> configurationsUpdated;
    int stars = 0;
    int required = 3;
    // Becomes the requirement at each level-up and is not changed by it, so later levels need 4 as
    // well unless the test sets another number.
    int nextRequired = 4;
    std::shared_ptr<Configs::ILevelUpRewardsConfig> current;
    std::shared_ptr<Configs::ILevelUpRewardsConfig> previous;

private:
    std::shared_ptr<Services::User::Data::IUserProfile> _profile;
};

// Pending rewards as the real service keeps them: one run at a time (a call during a run is
// ignored), 500 ms per reward, the menu blocked meanwhile; `levelUpRewards` are the level's rewards.
class Rewards final : public Services::Rewards::IRewardService {
public:
    // Keeps a reference to the journal, not a copy, so its entries fall in order among those of
    // the other fakes.
    Rewards(Journal& journal, std::shared_ptr<Engine::DI::SignalBus> bus) : _journal(journal), _bus(std::move(bus)) {}
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "RewardService"; }
    Engine::Reactive::Event<const RewardPtr&>& RewardPerformed() override { return _performed; }
    RewardList GetWinGameRewards(int) override { return {}; }
    RewardList GetLevelUpRewards() override { return levelUpRewards; }
    RewardList GetRewardsByIRewardConfig(const ConfigRewardList&) override { return {}; }
    // Adds silently; only the overload taking a list leaves a journal entry.
    void AddReward(RewardPtr reward) override { pending.push_back(std::move(reward)); }
    // Two rewards from a source "X" with a reason whose value is 3 are noted as "add 2 X 3". An
    // empty list is noted too, with a count of 0.
    void AddReward(const RewardList& rewards, const std::string& source, Services::User::BalanceChangeReason reason) override {
        _journal.push_back("add " + std::to_string(rewards.size()) + " " + source + " " +
                           std::to_string(static_cast<int>(reason)));
        pending.insert(pending.end(), rewards.begin(), rewards.end());
    }
    // Replaces the whole pending list. A run in progress works on its own copy and still grants
    // what it started with.
    void UpdateReward(const RewardList& rewards) override { pending = rewards; }
    void SetAnimationLauncher(std::shared_ptr<Services::Rewards::IRewardAnimationLauncher>) override {}
    // Two rewards take about a second, and each moves to `granted` as its own wait ends, so a test
    // can stop halfway and find one in each list. With nothing pending, the menu is blocked and
    // released without a wait and the callback still runs. A call ignored because of a running one
    // does not get its callback called.
    Task<void> PerformRewards(std::function<void()> onRewardAdded) override {
        if (running) co_return;
        running = true;
        _journal.push_back("perform");
        _bus->Fire(Signals::MainMenuBlockSignal(true));
        // Rewards added during the run wait for the next one.
        const RewardList run = pending;
        // Iterates over the copy, because the pending list shrinks inside the loop and may grow
        // during the waits.
        for (const auto& reward : run) {
            auto wait = Engine::Tasks::Delay(500);
            co_await std::move(wait);
            granted.push_back(reward);
            // Compares pointers, not amounts: two separate rewards of 50 coins are removed one at
            // a time, while a pointer queued twice loses both entries at once.
            std::erase(pending, reward);
        }
        // The menu is released while `running` is still set, so a PerformRewards call made from
        // inside this Fire is ignored.
        _bus->Fire(Signals::MainMenuBlockSignal(false));
        running = false;
        // The count covers all runs so far: a run of two and then a run of one are noted as
        // "granted 2" and "granted 3".
        _journal.push_back("granted " + std::to_string(granted.size()));
        // Called last, when `running` is already false, so the callback may start the next run
        // itself. An empty function is skipped.
        if (onRewardAdded) onRewardAdded();
    }
    // Does nothing, so pending rewards stay where they are; only PerformRewards grants them.
    void PerformRewardsWithoutAnimation() override {}
    RewardList& GetRewards() override { return pending; }
    // Goes by the reward's class. An empty list gives false, and a null entry is passed over
    // because a dynamic_cast of null yields null.
    bool IsRewardsContainsBoosters(const RewardList& rewards) const override {
        for (const auto& r : rewards)
            if (dynamic_cast<const RewardTypes::BoosterReward*>(r.get()) != nullptr) return true;
        return false;
    }

    RewardList pending;
    RewardList granted;
    RewardList levelUpRewards;
    bool running = false;

private:
    Journal& _journal;
    std::shared_ptr<Engine::DI::SignalBus> _bus;
    Engine::Reactive::Event<const RewardPtr&> _performed;
};

// Slots of given open flags; the inventory holds the boosters in `held`.
class Boosters final : public Services::Boosters::IBoosterService {
public:
    explicit Boosters(Journal& journal) : _journal(journal) {}
    // Each flag becomes a slot whose id is its position: {true, false} gives slot 0 open and slot
    // 1 closed. The old slots are dropped, so pointers taken earlier no longer belong to the list.
    void SetSlots(const std::vector<bool>& open) {
        _selection.clear();
        for (std::size_t i = 0; i < open.size(); ++i) {
            _selection.push_back(std::make_shared<Services::Boosters::Data::BoosterSelection>(
                std::make_shared<Services::DeviceData::Booster::BoosterSlot>(static_cast<int>(i), open[i])));
        }
    }
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _slotChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _slotUnlocked; }
    bool TryUnlockNextSlot() override { return false; }
    // Hands out the live list, so a later SetSlots changes what a holder of this reference sees.
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return _selection; }
    SelectionPtr GetBoosterSelectionBySlotId(int) const override { return nullptr; }
    SelectionPtr GetBoosterSelectionByBoosterId(int) const override { return nullptr; }
    // Fixed, whatever flags SetSlots was given; the open flags are visible only through
    // GetBoosterSelection.
    bool IsFirstBoosterSlotLocked() const override { return true; }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return nullptr; }
    void AddBoosterToInventory(int, int) override {}
    void RemoveBoosterFromInventory(int) override {}
    void EquipBoosters() override { _journal.push_back("equip"); }
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    // A booster counts as owned when its id is in `held`, and is then returned as a new item with
    // an amount of 1. Null means it is not owned.
    BoosterItemPtr GetBoosterFromInventoryById(int id) const override {
        for (int h : held)
            if (h == id) return std::make_shared<Services::User::Data::BoosterItem>(id, 1);
        return nullptr;
    }
    std::optional<std::string> GetBoosterNameByID(int) const override { return std::nullopt; }
    void AddBoosterToSlot(int, int) override {}
    void RemoveBoosterFromSlot(int) override {}
    int GetBoosterInventoryAmount(int) const override { return 0; }

    std::vector<int> held;

private:
    Journal& _journal;
    Engine::Reactive::Event<int> _slotChanged;
    Engine::Reactive::Event<> _slotUnlocked;
    std::vector<SelectionPtr> _selection;
};

// Records booster balance changes only; coin, star and flock changes pass through without a trace.
class Listener final : public Services::User::IUserDataEventListener {
public:
    explicit Listener(Journal& journal) : _journal(journal) {}
    void Initialize() override {}
    void Dispose() override {}
    Engine::Reactive::Event<const Services::User::CurrencyData&>& CurrencyChanged() override { return _currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return _level; }
    void BalanceChanged(Configs::RewardTypeId, Services::User::BalanceChangeReason, const std::string&) override {}
    void BoosterBalanceChanged(int id, Services::User::BalanceChangeReason reason, int amount,
                               const std::string& source) override {
        // The order is id, reason as a number, amount, source: booster 2, reason 4, amount 1 from
        // "X" gives "booster balance 2 4 1 X".
        _journal.push_back("booster balance " + std::to_string(id) + " " + std::to_string(static_cast<int>(reason)) +
                           " " + std::to_string(amount) + " " + source);
    }
    Services::User::CachedUserData UserData() const override { return {}; }

private:
    Journal& _journal;
    Engine::Reactive::Event<const Services::User::CurrencyData&> _currency;
    Engine::Reactive::Event<int> _level;
};

// The four level-up popups from their real templates over recording fakes, registered with the
// real UI loader in the main scene's order, and the launcher over them. Every signal the popups
// fire is noted in the journal.
struct LevelUpFixture : Popups::PopupFixture {
    // Prepares everything the popups need but builds none of them, so a test can still change
    // slots, rewards or configurations before MakePopups.
    LevelUpFixture() {
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(*registry, {animation, bus, nullptr});
        bus->DeclareSignal<Signals::LevelUpPopupClosedSignal>();
        bus->DeclareSignal<Signals::PushNotificationPermissionSignal>();
        bus->DeclareSignal<Signals::TutorialStepStartSignal>();
        // Declared for the reward fake, which fires it around each run; no subscription below puts
        // it in the journal.
        bus->DeclareSignal<Signals::MainMenuBlockSignal>();
        // The block index is static and outlives a single fixture, so it is set to zero here and
        // again in the destructor to keep one test's blocking out of the next.
        Signals::MainMenuBlockSignal::SetBlockIndex(0);
        _closed = bus->SubscribeScoped<Signals::LevelUpPopupClosedSignal>(
            [this](const Signals::LevelUpPopupClosedSignal&) { journal.push_back("closed"); });
        _permission = bus->SubscribeScoped<Signals::PushNotificationPermissionSignal>(
            [this](const Signals::PushNotificationPermissionSignal&) { journal.push_back("permission"); });
        // Only the main menu's step is noted; the same signal for another screen leaves no entry.
        _tutorial = bus->SubscribeScoped<Signals::TutorialStepStartSignal>([this](const Signals::TutorialStepStartSignal& s) {
            if (s.ScreenSignal == Signals::TutorialStepStartSignal::TutorialScreenSignal::MainMenu) {
                journal.push_back("tutorial start");
            }
        });
        // Has to be bound before MakePopups, which passes this container to the default and
        // booster popups.
        container->BindInstance(LevelUpNs::LevelUpTemplateBuilder::FromAssets(assets, registry));
        // All three slots start closed; a test about open slots calls SetSlots again.
        boosters->SetSlots({false, false, false});
    }
    ~LevelUpFixture() { Signals::MainMenuBlockSignal::SetBlockIndex(0); }

    // Must run before ShownPopup or any use of the launcher, since the popups are null until then.
    // All four are built and initialised before the launcher exists, and the launcher gets the UI
    // loader rather than the popups themselves.
    void MakePopups() {
        using namespace LevelUpNs;
        defaultPopup = std::make_unique<LevelUpDefaultController>(canvas->Ref(), uiLoader, assetLoader, nullptr, nullptr,
                                                                  analytics, listener, bus, rewards, sprites, catalogue,
                                                                  boosters, container);
        boosterPopup = std::make_unique<LevelUpBoosterController>(canvas->Ref(), uiLoader, assetLoader, nullptr, nullptr,
                                                                  analytics, listener, bus, rewards, catalogue, boosters,
                                                                  container);
        farmPopup = std::make_unique<LevelUpFarmUpgradeController>(canvas->Ref(), uiLoader, assetLoader, nullptr, nullptr,
                                                                   analytics, listener, bus, rewards, sprites, boosters);
        slotPopup = std::make_unique<LevelUpBoosterSlotController>(canvas->Ref(), uiLoader, assetLoader, nullptr, analytics,
                                                                   listener, bus, rewards, boosters);
        // This order is the order of registration with the loader, so it should not be rearranged
        // for looks.
        Initialize(*defaultPopup);
        Initialize(*boosterPopup);
        Initialize(*farmPopup);
        Initialize(*slotPopup);
        launcher = std::make_shared<LevelUpScreenLauncher>(levels, uiLoader, rewards, boosters, bus);
    }
    // Frames of 1/60 s until at least ms have passed.
    void Advance(int ms) {
        // Rounds up to whole frames: 500 ms gives 30999 / 1000 = 30 frames, 501 ms gives 31, and 0
        // gives none. Rounding down would stop short of a wait that ends exactly at the given
        // time.
        for (int frames = (ms * 60 + 999) / 1000; frames > 0; --frames) Frame();
    }
    // The popup the loader shows now, by its view's activity.
    std::string ShownPopup() const {
        // Joins the names of all active popups with spaces, so a wrong double showing reads
        // "default booster" instead of hiding behind the first match. Nothing on screen gives an
        // empty string.
        std::string shown;
        const auto note = [&shown](const char* name, bool active) {
            if (active) shown += shown.empty() ? name : std::string(" ") + name;
        };
        note("default", defaultPopup->View()->GetNode().ActiveSelf());
        note("booster", boosterPopup->View()->GetNode().ActiveSelf());
        note("farm", farmPopup->View()->GetNode().ActiveSelf());
        note("slot", slotPopup->View()->GetNode().ActiveSelf());
        return shown;
    }
    // Puts the whole journal on one line, as in "perform | granted 1", so one comparison checks
    // both the entries and their order.
    std::string Joined() const {
        std::string out;
        for (const auto& line : journal) out += (out.empty() ? "" : " | ") + line;
        return out;
    }

    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    // Stands before the level fake because that one's initialiser already reads the profile from
    // it.
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>(users->Profile());
    // The journal and the bus are inherited, so they exist before this initialiser runs and are
    // destroyed after the fakes that use them.
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>(journal, bus);
    std::shared_ptr<Boosters> boosters = std::make_shared<Boosters>(journal);
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(journal);
    // The booster catalogue and the sprite table below are loaded from the local JSON assets, not
    // made up here, so changes to that data can change what the popups show.
    std::shared_ptr<const LevelUpNs::LevelUpBoosterController::BoostersData> catalogue =
        Services::Configs::Providers::LocalConfig::LocalAssetJson::Load<LevelUpNs::LevelUpBoosterController::BoostersData>();
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> sprites =
        Services::Configs::Providers::LocalConfig::LocalAssetJson::Load<Services::Rewards::Animations::RewardSpriteDatabase>();
    // The popups and the launcher come after the services they use. Members are destroyed in
    // reverse order, so the launcher goes first, then the popups, then the fakes.
    std::unique_ptr<LevelUpNs::LevelUpDefaultController> defaultPopup;
    std::unique_ptr<LevelUpNs::LevelUpBoosterController> boosterPopup;
    std::unique_ptr<LevelUpNs::LevelUpFarmUpgradeController> farmPopup;
    std::unique_ptr<LevelUpNs::LevelUpBoosterSlotController> slotPopup;
    std::shared_ptr<LevelUpNs::LevelUpScreenLauncher> launcher;

private:
    // The subscriptions are the last members and so the first to be destroyed; no signal fired
    // while the popups are torn down can reach the handlers, which write through the fixture's
    // pointer.
    Engine::Reactive::Disposable _closed;
    Engine::Reactive::Disposable _permission;
    Engine::Reactive::Disposable _tutorial;
};

}  // namespace RamfoldTests::LevelUp
