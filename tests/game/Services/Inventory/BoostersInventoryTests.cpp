/*
 * Checks that booster changes reach the right stacks and are stored on the device. A
 * BoostersInventory runs over fake user, device and live-ops services, so a change made through it
 * can be read back from the profile, the stored JSON or the mirrored player data. What a test
 * alters in the user's data has to be in place before Start, because start-up settles which record
 * the inventory works on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/Inventory/BoostersInventory.h"
#include "game/Services/LiveOps/PlayerData.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::Inventory {
namespace {

using namespace ProgressionFakes;

class BoostersInventoryTest : public ::testing::Test {
protected:
    // Start-up has to finish inside the InitializeAsync call, as the loop is not advanced here. A
    // failing ASSERT leaves this helper only, and the test body goes on.
    void Start() {
        auto start = inventory->InitializeAsync();
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    DeviceData::JsonDocument Stored() { return _device->documents.at("InventoryData"); }

    Engine::Loop::FrameLoop _loop{true};
    // Must be declared after _loop, which it refers to: members are built in this order and
    // destroyed in reverse.
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    std::shared_ptr<UserService> _users = UserService::NewPlayer();
    std::shared_ptr<DataService> _device = std::make_shared<DataService>();
    std::shared_ptr<LiveOpsService> _liveOps = std::make_shared<LiveOpsService>();
    std::shared_ptr<BoostersInventory> inventory = std::make_shared<BoostersInventory>(_users, _device, _liveOps);
};

TEST_F(BoostersInventoryTest, ChangesGoToTheProfilesStacksAndEachIsWritten) {
    Start();
    // Loading a profile that already has its stack record writes nothing, so the 4 writes counted
    // below are one per change.
    EXPECT_EQ(_device->writes["InventoryData"], 0);
    inventory->AddItem(2);
    inventory->AddItem(0, 3);
    inventory->AddItem(2);
    inventory->RemoveItem(0);

    const auto stacks = _users->Profile()->BoosterItemData()->BoosterItems();
    ASSERT_EQ(stacks.size(), 2U);
    // Stacks keep the order of their first add, so ID 2 comes before ID 0. The amounts are 1 + 1 =
    // 2 and 3 - 1 = 2.
    EXPECT_EQ(stacks[0]->ID(), 2);
    EXPECT_EQ(stacks[0]->Amount(), 2);
    EXPECT_EQ(stacks[1]->ID(), 0);
    EXPECT_EQ(stacks[1]->Amount(), 2);
    EXPECT_EQ(inventory->GetAllBoosters(), stacks);
    EXPECT_EQ(_device->writes["InventoryData"], 4);
    EXPECT_EQ(Stored().dump(), R"({"BoosterItems":[{"_id":2,"_amount":2},{"_id":0,"_amount":2}]})");
}

TEST_F(BoostersInventoryTest, RemovingAnUnknownOrEmptyStackChangesNothingButStillWrites) {
    Start();
    inventory->AddItem(1, 1);
    inventory->RemoveItem(1);
    inventory->RemoveItem(1);
    inventory->RemoveItem(5);
    EXPECT_EQ(inventory->GetAllBoosters().size(), 1U);
    // An emptied stack stays in the list at 0, and removing from it again does not take it below
    // zero.
    EXPECT_EQ(inventory->GetAllBoosters()[0]->Amount(), 0);
    EXPECT_EQ(_device->writes["InventoryData"], 4);
    EXPECT_TRUE(_log.Contains("There is no item with ID = 5. You can't remove it"));
}

TEST_F(BoostersInventoryTest, WithoutAUserRecordTheDeviceKeyIsUsed) {
    _users->data = nullptr;
    Start();
    // Nothing stored yet: an empty list, written at once.
    EXPECT_TRUE(inventory->GetAllBoosters().empty());
    EXPECT_EQ(Stored().dump(), R"({"BoosterItems":[]})");

    inventory->AddItem(1, 4);
    // Shares the device fake with the first instance; without a user record, the stack of 4 has to
    // come from the stored document.
    auto restarted = std::make_shared<BoostersInventory>(_users, _device);
    auto start = restarted->InitializeAsync();
    ASSERT_EQ(restarted->GetAllBoosters().size(), 1U);
    EXPECT_EQ(restarted->GetAllBoosters()[0]->ID(), 1);
    EXPECT_EQ(restarted->GetAllBoosters()[0]->Amount(), 4);
}

TEST_F(BoostersInventoryTest, ProfileWithoutStacksGetsARecordThatIsSavedAndMirrored) {
    auto player = LiveOps::PlayerData::FromJson(nlohmann::json::object());
    player->Init(false);
    _liveOps->player = player;
    // Done before Start, since start-up is where the absent record is logged as an error and
    // replaced.
    _users->Profile()->SetBoosterItemData(nullptr);
    Start();
    ASSERT_NE(_users->Profile()->BoosterItemData(), nullptr);
    EXPECT_FALSE(_log.Errors().empty());

    inventory->AddItem(0, 2);
    EXPECT_EQ(_users->Profile()->BoosterItemData()->BoosterItems().size(), 1U);
    EXPECT_EQ(player->GetInventory()->GetBoostersInventories(),
              (std::vector<LiveOps::IPlayerData::BoosterItem>{{0, 2}}));
    EXPECT_EQ(_liveOps->backendWrites, 1);
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Inventory
