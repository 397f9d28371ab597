/*
 * Measures what saving and loading a large user record costs, and splits the save into its parts.
 * One benchmark saves through the device store, one loads a folder from scratch, one only
 * serialises the document and one only replaces a file on disk. All four use the same generated
 * record, so their times can be set against each other. Those that touch the disk work in a
 * temporary folder of their own, which is removed when the benchmark function returns.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/Storage/Storage.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/DeviceData/DeviceDataService.h"

namespace fs = std::filesystem;
using namespace QuorvexGames::Ramfold::Services::DeviceData;

namespace {
// Shaped like a long-played user record: wallets, shop limits, rewards, notifications.
JsonDocument UserRecordStandIn() {
    JsonDocument profile;
    profile["UserId"] = "5f0c2a7e-0d1b-4c3e-9a8f-2b6d7e1c4a90";
    profile["Level"] = 37;
    profile["BotLevel"] = 1;
    profile["Name"] = {{"Value", "PlayerDefaultGeneratedName"}, {"HasValue", true}};
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    profile["TotalStars"] = {{"_limitJson", -1}, {"_valueJson", 412}};
    profile["Coins"] = {{"_limitJson", -1}, {"_valueJson", 1234567}};
    profile["Energy"] = {{"_timerLeft", 143.5}, {"_limitJson", 30}, {"_valueJson", 18}};
    for (int i = 0; i < 100; ++i) {
        // The first push_back turns the missing entry into an array; in the same way, indexing by
        // a string below creates the nested objects.
        profile["Rewards"].push_back(
            {{"RewardType", "QuorvexGames.Ramfold.Services.Rewards.RewardTypes.CoinsReward"}, {"Id", i}, {"Amount", 50 * i}});
    }
    for (int i = 0; i < 130; ++i) {
        // The keys run from "1000" to "1129", as strings, which makes this an object with 130
        // members and not an array.
        profile["ShopItems"]["_limits"][std::to_string(1000 + i)] = {
            {"Amount", 5}, {"AmountPerDay", 1}, {"CooldownTimestamp", 86400 - i}};
    }
    for (int i = 0; i < 3; ++i) profile["BoosterSlotData"]["BoosterSlots"].push_back({{"_id", i}, {"_isOpen", i < 2}});
    for (int i = 0; i < 3; ++i) profile["BoosterItemData"]["BoosterItems"].push_back({{"_id", i}, {"_amount", 4}});
    profile["Tutorial"] = {{"_tutorialStepId", 15}, {"_tutorialVersion", "0.1.2"}, {"_isFeatureActive", true}};
    for (int i = 0; i < 6; ++i) {
        profile["LocalPushNotificationData"]["_notifications"][std::to_string(i)] = {
            {"NotificationType", i}, {"AmountSeen", 3}, {"LastSent", "2024-05-01T10:15:00"},
            {"ScheduledTo", "0001-01-01T00:00:00"}};
    }
    JsonDocument record;
    record["_lastExitTimeTicks"] = 638500000000000000LL;
    record["_profile"] = profile;
    record["_settings"] = {{"_volumeSfx", 0.0}, {"_volumeMusic", -80.0}};
    record["_isNewUser"] = false;
    return record;
}

// Owns a temporary folder for one benchmark. An instance has to be declared before the stores that
// use its folder, so that it is destroyed after them.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "ramfold-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and the finished name is read back from the same string.
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    // Only names the subfolder. BM_AtomicWrite20KB, which runs without a store, has to create it
    // by hand.
    fs::path Folder() const { return _path / "DeviceData"; }

private:
    fs::path _path;
};

// Inode of every file in the folder: an atomic write replaces the file's inode, so the files
// whose inode changed are the files one operation wrote (one fsync each).
std::map<std::string, ino_t> Inodes(const fs::path& folder) {
    // The iterator throws if the folder does not exist, so the store must have set it up first. A
    // file whose stat fails is left out of the map.
    std::map<std::string, ino_t> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        struct stat st {};
        if (::stat(e.path().c_str(), &st) == 0) out[e.path().filename().string()] = st.st_ino;
    }
    return out;
}

// Counts names that are new or have another inode. With A:10 and B:11 before, and A:10, B:12 and
// C:13 after, the result is 2. A file that has disappeared is not counted.
int FilesWritten(const std::map<std::string, ino_t>& before, const std::map<std::string, ino_t>& after) {
    int n = 0;
    for (const auto& [name, ino] : after) {
        const auto it = before.find(name);
        n += it == before.end() || it->second != ino ? 1 : 0;
    }
    return n;
}

// One save of the user record with the player id and the booster stacks also in the store.
void BM_SaveUserRecord(benchmark::State& state) {
    BenchDir dir;
    DeviceDataService store(dir.Folder());
    store.Initialize();
    const JsonDocument record = UserRecordStandIn();
    store.WriteData<std::string>("KinoaPlayerId", "5f0c2a7e-0d1b-4c3e-9a8f-2b6d7e1c4a90");
    store.WriteData("InventoryData", record["_profile"]["BoosterItemData"]);
    // This first save comes before the inode snapshot, so the save that is counted replaces an
    // existing record, as the timed ones do.
    store.WriteData("UserData", record);
    const auto before = Inodes(dir.Folder());
    store.WriteData("UserData", record);
    const int written = FilesWritten(before, Inodes(dir.Folder()));
    for (auto _ : state) {
        if (!store.WriteData("UserData", record)) state.SkipWithError("write failed");
    }
    // Size of the compact text of the record alone, without the other two entries.
    state.counters["bytes"] = static_cast<double>(record.dump().size());
    state.counters["atomic_writes"] = written;
}
BENCHMARK(BM_SaveUserRecord)->Unit(benchmark::kMicrosecond);

// Start-up load of the same folder, then the typed read of the record.
void BM_LoadUserRecord(benchmark::State& state) {
    BenchDir dir;
    {
        // The writer is gone before timing starts, so the loads below depend on what it left in
        // the folder.
        DeviceDataService writer(dir.Folder());
        writer.Initialize();
        writer.WriteData<std::string>("KinoaPlayerId", "5f0c2a7e-0d1b-4c3e-9a8f-2b6d7e1c4a90");
        writer.WriteData("UserData", UserRecordStandIn());
    }
    for (auto _ : state) {
        // A new store for each pass makes Initialize load the folder again. Building and
        // destroying the store are timed too.
        DeviceDataService store(dir.Folder());
        store.Initialize();
        auto record = store.ReadData<JsonDocument>("UserData", JsonDocument());
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_LoadUserRecord)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// The part of a save that is not the disk: serialising the document.
void BM_SerializeUserRecord(benchmark::State& state) {
    const JsonDocument record = UserRecordStandIn();
    for (auto _ : state) {
        auto text = record.dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerializeUserRecord)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// One bare atomic replace of a record-sized file, without the store around it.
void BM_AtomicWrite20KB(benchmark::State& state) {
    BenchDir dir;
    fs::create_directories(dir.Folder());
    // Serialised once, outside the timed loop, so the loop holds only the file work. The size
    // follows from the record, not from a constant.
    const std::string text = UserRecordStandIn().dump();
    for (auto _ : state) {
        if (!Engine::Storage::WriteFileAtomic(dir.Folder() / "UserData", text)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_AtomicWrite20KB)->Unit(benchmark::kMicrosecond);
}  // namespace
