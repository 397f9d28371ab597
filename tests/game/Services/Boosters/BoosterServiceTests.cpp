/*
 * Checks how a BoosterService gives a new player boosters, fills unlocked slots from the inventory
 * stacks, and keeps the slots in step with level caps and match ends. The fixture builds the
 * service over fakes that share one player profile, one inventory and a loop moved by hand. Tests
 * prepare slots, stacks and caps before start-up, because that is when the slots are first filled,
 * and Contents turns the selection into plain pairs for comparison. Table tests replace the
 * player, inventory and service for each case, so one case's boosters do not reach the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/Boosters/BoosterService.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Inventory/BoostersInventory.h"
#include "game/Signals/GameEndedSignal.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::Boosters {
namespace {

using namespace ProgressionFakes;
using Slot = std::pair<int, int>;  // booster id and amount; {-1, 0} for an empty slot
constexpr Slot EMPTY{-1, 0};
constexpr const char* CATALOGUE =
    R"({"Booster":[{"ID":0,"Name":"TrimmerStrike"},{"ID":1,"Name":"BladeRunner"},{"ID":2,"Name":"MowMentum"}]})";

class BoosterServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _bus->DeclareSignal<Signals::GameEndedSignal>();
        _levels->boostersConfig = std::make_shared<BoostersConfig>(std::map<int, int>{{0, 2}, {1, 2}, {2, 2}});
        // The lambda reads firstBoosterAmount when the config is asked for, so a test can still
        // change it after SetUp. The default of 0 means no gift.
        _configs->Provide<Configs::INewPlayerConfig>(
            [this](int) { return std::make_shared<NewPlayerConfig>(firstBoosterAmount); });
        auto start = _inventory->InitializeAsync();
    }

    // A fresh player record and booster inventory for one table case.
    Engine::Tasks::Task<void> NewPlayer() {
        // A service is given its player and inventory when it is constructed, so a table case
        // calls this first and builds its own service afterwards.
        _users = UserService::NewPlayer();
        _inventory = std::make_shared<Inventory::BoostersInventory>(_users, _device);
        return _inventory->InitializeAsync();
    }
    void OpenSlots(int count) {
        // Opens slots from the front. The index is not checked here, so count must not exceed the
        // profile's slots, which the tests expect to be three.
        for (int i = 0; i < count; ++i) Profile()->BoosterSlotData()->GetBoosterSlots()[i]->UnlockSlot();
    }
    void Stacks(const std::vector<LiveOps::IPlayerData::BoosterItem>& stacks) {
        Profile()->BoosterItemData()->InitBoosterItemFromKinoa(stacks);
    }
    void Start() {
        // Kept in a member so that the task outlives this helper. One frame is enough when the
        // player id is present and the config comes without delay.
        _startup = service->InitializeAsync();
        _loop.AdvanceFrames(1);
        ASSERT_TRUE(_startup.IsCompletedSuccessfully());
    }
    std::vector<Slot> Contents() const {
        std::vector<Slot> slots;
        // Booster is read only after IsBoosterInSlot, so an empty slot is not dereferenced.
        for (const auto& s : service->GetBoosterSelection())
            slots.push_back(s->IsBoosterInSlot() ? Slot{s->Booster->ID(), s->Booster->Amount()} : EMPTY);
        return slots;
    }
    std::shared_ptr<User::Data::IUserProfile> Profile() const { return _users->Profile(); }

    // The loop is declared before the services so that it is destroyed after them. The service
    // comes after the fakes because its initialiser uses them.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    int firstBoosterAmount = 0;
    std::shared_ptr<Engine::DI::SignalBus> _bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<UserService> _users = UserService::NewPlayer();
    std::shared_ptr<DataService> _device = std::make_shared<DataService>();
    std::shared_ptr<Inventory::BoostersInventory> _inventory =
        std::make_shared<Inventory::BoostersInventory>(_users, _device);
    std::shared_ptr<StubLevelService> _levels = std::make_shared<StubLevelService>();
    std::shared_ptr<ConfigService> _configs = std::make_shared<ConfigService>();
    std::shared_ptr<LiveOpsService> _liveOps = std::make_shared<LiveOpsService>();
    std::shared_ptr<const IBoosterService::BoostersData> _catalogue =
        Configs::Providers::LocalConfig::LocalAssetJson::FromText<IBoosterService::BoostersData>(CATALOGUE);
    std::shared_ptr<BoosterService> service =
        std::make_shared<BoosterService>(_users, _inventory, _catalogue, _bus, _levels, _configs, _liveOps);
    Engine::Tasks::Task<void> _startup;
};

TEST_F(BoosterServiceTest, EquipFillsOpenSlotsFromTheStacksInOrder) {
    struct Case {
        const char* name;
        int openSlots;
        std::map<int, int> caps;
        std::vector<LiveOps::IPlayerData::BoosterItem> stacks;
        std::vector<Slot> slots;
    };
    // In the first case the stack of 5 is cut to its cap of 2, the stack of 0 is passed over
    // without using up a slot, and booster 2 lands in the second slot. In the third, 1 + 1 of
    // booster 0 makes 2 in one slot, under the cap of 3.
    const Case cases[] = {
        {"caps cut, empty stacks skipped", 3, {{0, 2}, {1, 2}, {2, 2}}, {{0, 5}, {1, 0}, {2, 1}},
         {{0, 2}, {2, 1}, EMPTY}},
        {"no free slot stops the filling", 1, {{0, 2}, {1, 2}}, {{0, 1}, {1, 1}}, {{0, 1}, EMPTY, EMPTY}},
        {"stacks of one id share its slot", 1, {{0, 3}}, {{0, 1}, {0, 1}}, {{0, 2}, EMPTY, EMPTY}},
        {"a booster with cap 0 takes no slot", 2, {{0, 0}, {1, 2}}, {{0, 3}, {1, 2}}, {{1, 2}, EMPTY, EMPTY}},
        {"locked slots stay empty", 0, {{0, 2}}, {{0, 2}}, {EMPTY, EMPTY, EMPTY}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto inventoryStart = NewPlayer();
        _levels->boostersConfig = std::make_shared<BoostersConfig>(c.caps);
        service = std::make_shared<BoosterService>(_users, _inventory, _catalogue, _bus, _levels, _configs, _liveOps);
        OpenSlots(c.openSlots);
        Stacks(c.stacks);
        Start();
        EXPECT_EQ(Contents(), c.slots);
        // The stacks themselves are not reduced.
        EXPECT_EQ(_inventory->GetAllBoosters().size(), c.stacks.size());
        EXPECT_EQ(_inventory->GetAllBoosters()[0]->Amount(), c.stacks[0].Amount);
    }
}

TEST_F(BoosterServiceTest, StartUpWaitsFrameByFrameForThePlayerIdAndStopsWhenDisposed) {
    _liveOps->playerId.clear();
    // Start-up checks for the player id on each frame, so the selection stays unbuilt for as long
    // as the id is missing and is complete one frame after it appears.
    auto startup = service->InitializeAsync();
    _loop.AdvanceFrames(10);
    EXPECT_FALSE(startup.IsCompleted());
    EXPECT_TRUE(service->GetBoosterSelection().empty());
    _liveOps->playerId = "player-1";
    _loop.AdvanceFrames(1);
    EXPECT_TRUE(startup.IsCompletedSuccessfully());
    EXPECT_EQ(service->GetBoosterSelection().size(), 3U);
    // The selection holds the profile's own slot object, not a copy, so a slot unlocked in the
    // profile is open in the selection too.
    EXPECT_EQ(service->GetBoosterSelection()[1]->Slot, Profile()->BoosterSlotData()->GetBoosterSlots()[1]);

    auto other = std::make_shared<BoosterService>(_users, _inventory, _catalogue, _bus, _levels, _configs, _liveOps);
    _liveOps->playerId.clear();
    auto waiting = other->InitializeAsync();
    _loop.AdvanceFrames(2);
    // Disposed in mid-wait, the task must end as cancelled instead of completing, and it gets one
    // more frame to do so.
    other->Dispose();
    _loop.AdvanceFrames(1);
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST_F(BoosterServiceTest, NewPlayerGetsTheFirstBoostersAndTheFirstSlot) {
    // The gift and the open slot must both be in place before the slots are filled, or the first
    // slot would stay empty. The cap of 2 lets the whole gift in.
    firstBoosterAmount = 2;
    Start();
    ASSERT_EQ(_inventory->GetAllBoosters().size(), 1U);
    EXPECT_EQ(_inventory->GetAllBoosters()[0]->ID(), 0);
    EXPECT_EQ(_inventory->GetAllBoosters()[0]->Amount(), 2);
    EXPECT_TRUE(Profile()->BoosterSlotData()->GetBoosterSlots()[0]->IsOpen());
    EXPECT_FALSE(service->IsFirstBoosterSlotLocked());
    EXPECT_EQ(Contents(), (std::vector<Slot>{{0, 2}, EMPTY, EMPTY}));
}

TEST_F(BoosterServiceTest, FirstBoosterGiftIsSkippedOrRefused) {
    struct Case {
        const char* name;
        int firstAmount;
        bool emptyStack;
        const char* catalogue;
        const char* error;
    };
    // The first slot stays locked in each case, as it is opened along with the gift. A stack of 0
    // still makes the inventory non-empty, so that player is not treated as new.
    const Case cases[] = {
        {"no gift configured", 0, false, CATALOGUE, nullptr},
        {"a stack of 0 counts as owning boosters", 2, true, CATALOGUE, nullptr},
        {"no catalogue entry", 2, false, R"({"Booster":[{"ID":1,"Name":"BladeRunner"}]})",
         "There is no data in booster local data info for BoosterName.TrimmerStrike"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the shared log so that an error from an earlier case cannot satisfy this one's
        // check.
        _log.Clear();
        auto inventoryStart = NewPlayer();
        if (c.emptyStack) Stacks({{1, 0}});
        firstBoosterAmount = c.firstAmount;
        _catalogue = Configs::Providers::LocalConfig::LocalAssetJson::FromText<IBoosterService::BoostersData>(c.catalogue);
        service = std::make_shared<BoosterService>(_users, _inventory, _catalogue, _bus, _levels, _configs, _liveOps);
        Start();
        EXPECT_EQ(_inventory->GetAllBoosters().size(), c.emptyStack ? 1U : 0U);
        EXPECT_TRUE(service->IsFirstBoosterSlotLocked());
        if (c.error) {
            EXPECT_TRUE(_log.Contains(c.error));
        }
    }
}

TEST_F(BoosterServiceTest, UnlockingOpensTheNextLockedSlotAndSavesIt) {
    OpenSlots(1);
    Start();
    int unlocked = 0;
    int slotDataChanged = 0;
    auto onUnlock = service->SlotUnlocked().Subscribe([&] { ++unlocked; });
    auto onSaved = Profile()->BoosterSlotData()->BoosterSlotsChanged().Subscribe([&] { ++slotDataChanged; });

    EXPECT_TRUE(service->TryUnlockNextSlot());
    EXPECT_TRUE(Profile()->BoosterSlotData()->GetBoosterSlots()[1]->IsOpen());
    EXPECT_FALSE(Profile()->BoosterSlotData()->GetBoosterSlots()[2]->IsOpen());
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(slotDataChanged, 1);

    EXPECT_TRUE(service->TryUnlockNextSlot());
    // With three slots open nothing is left to unlock: the call returns false and raises neither
    // event, so both counts stay at 2.
    EXPECT_FALSE(service->TryUnlockNextSlot());
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(slotDataChanged, 2);
}

TEST_F(BoosterServiceTest, AddingToASlotRaisesItsChangeWheneverTheSlotChanged) {
    OpenSlots(2);
    Stacks({{0, 1}, {1, 2}});
    Start();
    ASSERT_EQ(Contents(), (std::vector<Slot>{{0, 1}, {1, 2}, EMPTY}));
    std::vector<int> changed;
    auto sub = service->SlotBoosterChanged().Subscribe([&](int slot) { changed.push_back(slot); });

    // The first argument is a booster id, while the event carries the index of the slot that
    // changed.
    service->AddBoosterToSlot(1, 1);  // already at its cap
    EXPECT_TRUE(changed.empty());
    service->AddBoosterToSlot(2, 1);  // in no slot, every open slot taken
    EXPECT_TRUE(changed.empty());
    // One held plus three more would be 4, but the cap of 2 lets in just one. The amount still
    // changed, so the event is raised.
    service->AddBoosterToSlot(0, 3);  // filled only up to the cap
    EXPECT_EQ(Contents()[0], (Slot{0, 2}));
    EXPECT_EQ(changed, (std::vector<int>{0}));

    service->RemoveBoosterFromSlot(1);
    service->AddBoosterToSlot(2, 1);  // into the freed slot
    EXPECT_EQ(Contents()[1], (Slot{2, 1}));
    // Removal raises the change even for 7, beyond the three slots, so a subscriber has to check
    // the index before using it.
    service->RemoveBoosterFromSlot(7);
    EXPECT_EQ(changed, (std::vector<int>{0, 1, 1, 7}));
}

TEST_F(BoosterServiceTest, InventoryAmountLeavesOutWhatIsEquipped) {
    OpenSlots(1);
    Stacks({{0, 4}});
    Start();
    // Four owned minus the two equipped under the cap leaves 2, while the stack itself still reads
    // 4. Booster 2 is not owned, so it has no stack, but its name is found because names come from
    // the catalogue.
    EXPECT_EQ(service->GetBoosterInventoryAmount(0), 2);
    EXPECT_EQ(service->GetBoosterInventoryAmount(2), 0);
    EXPECT_EQ(service->GetBoosterFromInventoryById(0)->Amount(), 4);
    EXPECT_EQ(service->GetBoosterFromInventoryById(2), nullptr);
    EXPECT_EQ(service->GetBoosterNameByID(2), "MowMentum");
    EXPECT_EQ(service->GetBoosterNameByID(5), std::nullopt);
}

TEST_F(BoosterServiceTest, SlotsFollowTheLevelsCapsAndAreRefilledAfterEachMatch) {
    OpenSlots(2);
    Stacks({{0, 5}});
    Start();
    ASSERT_EQ(Contents()[0], (Slot{0, 2}));

    _levels->boostersConfig = std::make_shared<BoostersConfig>(std::map<int, int>{{0, 1}, {1, 3}});
    // This event makes the service apply the new caps to filled slots: booster 0 drops from 2 to
    // 1.
    _levels->configurationsUpdated.Raise();
    EXPECT_EQ(Contents()[0], (Slot{0, 1}));
    EXPECT_EQ(service->GetBoosterSelection()[0]->Booster->CapAmount(), 1);

    // A match consumed a booster and a new one was bought: both show after the game-over popup closes.
    service->RemoveBoosterFromInventory(0);
    service->AddBoosterToInventory(1, 4);
    // The signal refills the slots from the stacks. Booster 0 is down from 5 to 4 and still fills
    // its cap of 1; the four of booster 1 are cut to 3 in the second open slot.
    _bus->Fire<Signals::GameEndedSignal>();
    EXPECT_EQ(Contents(), (std::vector<Slot>{{0, 1}, {1, 3}, EMPTY}));
    EXPECT_EQ(_inventory->GetAllBoosters()[0]->Amount(), 4);

    // The selection can still be read after Dispose, but neither the signal nor the level event
    // may change it any more.
    service->Dispose();
    service->AddBoosterToInventory(2, 1);
    _bus->Fire<Signals::GameEndedSignal>();
    _levels->configurationsUpdated.Raise();
    EXPECT_EQ(Contents(), (std::vector<Slot>{{0, 1}, {1, 3}, EMPTY}));
}

TEST_F(BoosterServiceTest, DisposedWhileItsStartUpWaitsNothingOfTheStartUpRunsAfterwards) {
    // A new player's gift would fill the inventory, open a slot and equip it.
    firstBoosterAmount = 2;
    // Holds start-up at the new-player config in the second case, where the player id is there at
    // once.
    _configs->DelayOf<Configs::INewPlayerConfig>(500);
    struct Case {
        const char* name;
        bool loggedIn;
    };
    const Case cases[] = {{"waiting for the login", false}, {"waiting for the new-player record", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _log.Clear();
        auto inventoryStart = NewPlayer();
        // The later check compares with this count instead of zero, because the fake device is
        // shared by both cases and by the inventory set up for them.
        const int inventoryWrites = _device->writes["InventoryData"];
        service = std::make_shared<BoosterService>(_users, _inventory, _catalogue, _bus, _levels, _configs, _liveOps);
        int slotChanges = 0;
        auto onChange = service->SlotBoosterChanged().Subscribe([&](int) { ++slotChanges; });
        _liveOps->playerId = c.loggedIn ? "player-1" : "";

        auto startup = service->InitializeAsync();
        _loop.AdvanceFrames(2);
        ASSERT_FALSE(startup.IsCompleted());
        service->Dispose();
        _liveOps->playerId = "player-1";
        // This goes well past the 500 ms delay, so a start-up that ignored its cancellation would
        // have had time to hand out the gift and be caught below.
        _loop.AdvanceTime(1000);

        EXPECT_TRUE(startup.IsCanceled());
        EXPECT_TRUE(_inventory->GetAllBoosters().empty());
        EXPECT_EQ(_device->writes["InventoryData"], inventoryWrites);
        for (const auto& slot : Profile()->BoosterSlotData()->GetBoosterSlots()) EXPECT_FALSE(slot->IsOpen());
        // The counts cover the whole bus and event, so neither case may leave a subscription
        // behind.
        EXPECT_EQ(_bus->SubscriberCount<Signals::GameEndedSignal>(), 0U);
        EXPECT_EQ(_levels->configurationsUpdated.Count(), 0U);
        EXPECT_EQ(slotChanges, 0);
        // Cancelling is a normal end of start-up and must not be logged as an error.
        EXPECT_TRUE(_log.Errors().empty());
    }
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Boosters
