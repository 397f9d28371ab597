/*
 * Checks when a change to the profile reaches the record file. The first change arms one write
 * about a second ahead and later changes join it; a flush writes at once, and a reset erases the
 * file and keeps the old player from being written again. The tests move the loop's time by hand,
 * in milliseconds, then compare the number of writes and the content on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/Services/User/UserServiceTestSupport.h"

using namespace UserServiceTesting;
using nlohmann::json;

// Progress reaches the disk about a second after it changes, pause or not.
using UserServiceSave = UserServiceFixture;

TEST_F(UserServiceSave, ABurstOfChangesGivesOneWriteASecondAfterTheFirst) {
    StoreRecord(DeviceRecord());
    auto service = Start();
    const auto p = Profile(*service);
    _loop.SetTimeScale(0.0F);  // a paused game clock does not hold the save back

    p->Coins()->TryAdd(3);
    _loop.AdvanceTime(300);
    p->Energy()->TrySubtract(1);
    _loop.AdvanceTime(300);
    p->TotalStars()->TryAdd(2);
    // 300 + 300 + 380 = 980, just short of a second after the first change.
    _loop.AdvanceTime(380);
    EXPECT_EQ(_store->UserDataWrites, 0);

    // At 1020 the write is due. Had the later changes restarted the delay, it would come only
    // after 1600.
    _loop.AdvanceTime(40);
    ASSERT_EQ(_store->UserDataWrites, 1);
    const auto disk = OnDisk();
    EXPECT_EQ(disk["_profile"]["Coins"]["_valueJson"], 780);
    EXPECT_EQ(disk["_profile"]["Energy"]["_valueJson"], 8);
    EXPECT_EQ(disk["_profile"]["TotalStars"]["_valueJson"], 42);

    _loop.AdvanceTime(3000);
    EXPECT_EQ(_store->UserDataWrites, 1);  // nothing changed since
}

// Each kind of change must arm a write by itself, so a part of the profile whose changes go
// unnoticed fails on its own row.
TEST_F(UserServiceSave, EveryKindOfProgressIsSaved) {
    StoreRecord(DeviceRecord());
    auto service = Start();
    const auto p = Profile(*service);
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* pointer;
        json expected;
    };
    // The rows share one service and run in order, so their changes add up on disk; each row
    // checks just its own field.
    const std::vector<Case> cases = {
        {"coins", [&] { p->Coins()->TryAdd(1); }, "/_profile/Coins/_valueJson", 778},
        {"flock", [&] { p->Energy()->SetNewLimit(16); }, "/_profile/Energy/_limitJson", 16},
        {"total stars", [&] { p->TotalStars()->TryAdd(1); }, "/_profile/TotalStars/_valueJson", 41},
        {"level stars", [&] { p->LevelStars()->TryAdd(1); }, "/_profile/LevelStars/_valueJson", 31},
        {"level", [&] { p->SetLevel(6); }, "/_profile/Level", 6},
        {"booster slot", [&] { p->BoosterSlotData()->UnlockSlot(2); },
         "/_profile/BoosterSlotData/BoosterSlots/2/_isOpen", true},
        {"booster stack", [&] { p->BoosterItemData()->AddItem(1); },
         "/_profile/BoosterItemData/BoosterItems/0/_amount", 3},
        {"tutorial step", [&] { p->Tutorial()->SetStepId(10); }, "/_profile/Tutorial/_tutorialStepId", 10},
    };
    int writes = 0;
    for (const auto& c : cases) {
        c.change();
        _loop.AdvanceTime(1000);
        // Exactly one more write per row: none means the change was not noticed, two that it was
        // armed twice.
        ASSERT_EQ(_store->UserDataWrites, ++writes) << c.name;
        EXPECT_EQ(OnDisk().at(json::json_pointer(c.pointer)), c.expected) << c.name;
    }
}

TEST_F(UserServiceSave, FlushWritesAtOnceAndDropsTheArmedWrite) {
    StoreRecord(DeviceRecord());
    auto service = Start();
    Profile(*service)->Coins()->TryAdd(5);
    service->FlushUserData();
    EXPECT_EQ(_store->UserDataWrites, 1);
    EXPECT_EQ(OnDisk()["_profile"]["Coins"]["_valueJson"], 782);
    // Well past the moment the armed write was due, so a second write would have shown by now.
    _loop.AdvanceTime(2000);
    EXPECT_EQ(_store->UserDataWrites, 1);
}

TEST_F(UserServiceSave, CoinsSurviveAKillBetweenTheChangeAndTheNextPause) {
    StoreRecord(DeviceRecord());
    {
        auto service = Start();
        Profile(*service)->Coins()->TryAdd(50);
        // Long enough for the armed write to run, which is what saves the 50 coins.
        _loop.AdvanceTime(1000);
        // Killed: no pause, no quit, no flush.
        service.reset();
        // The store goes too, so the next start has to take the coins from the file: 777 + 50 =
        // 827.
        _store.reset();
    }
    auto service = Start();
    EXPECT_EQ(Profile(*service)->Coins()->GetAmount(), 827);
}

TEST_F(UserServiceSave, ResetErasesTheRecordAndDropsTheArmedWrite) {
    StoreRecord(DeviceRecord());
    auto service = Start();
    Profile(*service)->Coins()->TryAdd(5);
    service->ResetUserData();
    // The change before the reset had armed a write, which would bring the file back if it still
    // ran.
    _loop.AdvanceTime(2000);
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));
    EXPECT_EQ(_store->UserDataWrites, 0);

    // Nor does a later change, a pause or the quit write the old player back.
    Profile(*service)->Coins()->TryAdd(5);
    _loop.AdvanceTime(2000);
    // Reports success although it writes nothing after a reset.
    EXPECT_TRUE(service->FlushUserData());
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));
    EXPECT_EQ(_store->UserDataWrites, 0);
    service.reset();
    EXPECT_EQ(Profile(*Start())->Coins()->GetAmount(), 300);  // a new player
}

TEST_F(UserServiceSave, AnArmedWriteOfAServiceThatIsGoneDoesNothing) {
    StoreRecord(DeviceRecord());
    const std::string before = StorageTesting::ReadRaw(RecordFile());
    auto service = Start();
    Profile(*service)->Coins()->TryAdd(5);
    // Destroying the service does not save the change, and the loop runs on past the due time,
    // when the armed write must not touch the service.
    service.reset();
    _loop.AdvanceTime(2000);
    // Compares the raw text, so even a rewrite with a different layout would be noticed.
    EXPECT_EQ(StorageTesting::ReadRaw(RecordFile()), before);
}
