/*
 * Takes a player through a start, some progress and a quit, harms the back end's files, and checks
 * that the next start brings the same player back. Two sets of files outlive each run: the back
 * end's data folder and the device store. A run must be quit fully before its files are touched.
 * The recovery is then judged by the player id, the new-user flag and, where the database was
 * damaged, a snapshot of progress taken before the quit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsDatabase.h"
#include "game/Services/User/UserService.h"
#include "tests/game/Services/LiveOps/LiveOpsServiceFixture.h"
#include "tests/game/Services/User/UserServiceTestSupport.h"

using namespace LiveOpsServiceTesting;
namespace fs = std::filesystem;
namespace Db = Engine::Sdk::LiveOps::Db;
using QuorvexGames::Ramfold::Services::LiveOps::KinoaManager;
using QuorvexGames::Ramfold::Services::User::UserService;
using QuorvexGames::Ramfold::Services::User::Data::UserData;
using QuorvexGames::Ramfold::Services::User::Data::UserProfile;

namespace {

// Overwrites the database's second page with bytes that are no b-tree page; the header stays valid.
void WriteGarbagePage(const fs::path& file) {
    // Everything into the main file first, so no logged page covers the damaged one.
    Db::Database(file).Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    // SQLite keeps its page size as a big-endian number in bytes 16 and 17 of the file header, so
    // reading 18 bytes is enough. Bytes 0x10 0x00 give 4096.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[18] = {};
    f.read(reinterpret_cast<char*>(header), sizeof header);
    std::size_t pageSize = (static_cast<std::size_t>(header[16]) << 8U) | header[17];
    // 65536 does not fit in two bytes; SQLite stores 1 for it.
    if (pageSize == 1) pageSize = 65536;
    // Page two must lie wholly inside the file, otherwise the write below would lengthen the
    // database instead of damaging it.
    ASSERT_GE(fs::file_size(file), 3 * pageSize);
    std::string garbage(pageSize, '\0');
    // The first byte comes out as 11, which is none of SQLite's b-tree page types (2, 5, 10 and
    // 13); the next is 48.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 37U + 11U) & 0xFFU);
    f.seekp(static_cast<std::streamoff>(pageSize));
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// The file stays a well-formed SQLite database, so the damage shows only when a statement asks for
// the state column.
void DropTheStateColumn(const fs::path& file) {
    Db::Database db(file);
    db.Execute("ALTER TABLE players RENAME COLUMN state TO old_state");
}

std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        // With position 0, rfind can match only at the start of the name, so this is a prefix
        // test. The live database itself is not counted.
        if (e.path().filename().string().rfind(std::string(Engine::Sdk::LiveOps::LiveOpsBackend::DATABASE_FILE) + ".corrupt-", 0) == 0)
            found.push_back(e.path());
    }
    return found;
}

class BackendRecoveryTest : public LiveOpsServiceFixture {
protected:
    // Runs before the base fixture's destructor, so the user service is let go before the LiveOps
    // service it was built on is disposed.
    ~BackendRecoveryTest() override { users.reset(); }

    // Needs a service that has logged in, which StartGame sees to. Null means the loaded data was
    // not a UserData.
    std::shared_ptr<UserProfile> StartUsers() {
        users = std::make_shared<UserService>(device, configs, service);
        auto task = users->InitializeAsync();
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        auto data = std::dynamic_pointer_cast<UserData>(users->GetData());
        return data ? data->GetUserProfile() : nullptr;
    }

    // A whole start: the back end's login within a few seconds, then the user record.
    std::shared_ptr<UserProfile> StartGame() {
        auto login = service->InitializeAsync();
        EXPECT_TRUE(RunUntil([&] { return login.IsCompleted(); }, 5000.0)) << "the start did not finish";
        if (!login.IsCompletedSuccessfully() || !service->GetPlayer()) return nullptr;
        return StartUsers();
    }

    // The app saves and goes; Launch starts it again over the same folders.
    void Quit() {
        if (users) users->FlushUserData();
        // Let the player-state sends land first.
        loop.AdvanceFrames(30);
        // The users go before the service they were given. With the SDK and the device store
        // released too, the caller can damage or delete files before the next Launch.
        users.reset();
        service->Dispose();
        service.reset();
        sdk.reset();
        device.reset();
    }

    std::shared_ptr<UserServiceTesting::FakeConfigService> configs = std::make_shared<UserServiceTesting::FakeConfigService>();
    std::shared_ptr<UserService> users;
};

// Plain values copied out of a profile, so a snapshot outlives its run and can be compared with
// one taken after a restart.
struct Progress {
    std::int64_t coins;
    std::int32_t level, stars, sheep;
    std::vector<std::int32_t> stack;  // booster id, amount

    static Progress Of(const UserProfile& p) {
        Progress now{p.Coins()->GetAmount(), p.Level(), p.TotalStars()->GetAmount(), p.Energy()->GetAmount(), {}};
        // A booster adds two numbers: id 2 with amount 3 adds 2, 3. Equality therefore depends on
        // the order of the items as well.
        for (const auto& item : p.BoosterItemData()->BoosterItems()) {
            now.stack.push_back(item->ID());
            now.stack.push_back(item->Amount());
        }
        return now;
    }
    bool operator==(const Progress&) const = default;
};

}  // namespace

TEST_F(BackendRecoveryTest, ADatabaseDamagedInsideIsSetAsideAndThePlayerKeepsProgressAndId) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damages = {
        {"a garbage page", WriteGarbagePage},
        {"a missing column", DropTheStateColumn},
    };
    for (const auto& [what, damage] : damages) {
        // Each damage gets a new account. With the first round's progress left in place, the coins
        // would not come to 1234 below.
        fs::remove_all(DataDir());
        fs::remove_all(root / "device");
        Launch();
        auto p = StartGame();
        ASSERT_NE(p, nullptr) << what;
        const std::string id = service->GetPlayerId();
        p->Coins()->TryAdd(934);
        p->SetLevel(4);
        p->TotalStars()->TryAdd(17);
        p->Energy()->SetAmount(6);
        p->BoosterItemData()->AddItem(2, 3);
        const Progress played = Progress::Of(*p);
        // 934 on top of the 300 a new profile begins with. Checking here keeps a refused TryAdd
        // from passing later as kept progress.
        ASSERT_EQ(played.coins, 1234);
        Quit();

        damage(BackendDir() / Engine::Sdk::LiveOps::LiveOpsBackend::DATABASE_FILE);
        // Capturing begins before the launch, so the recovery message is caught at whatever point
        // of the start it comes.
        Engine::Log::Capture capture;
        Launch();
        p = StartGame();
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(CorruptCopies(BackendDir()).size(), 1U) << what;
        EXPECT_TRUE(capture.Contains("starting a new database")) << what;
        EXPECT_EQ(Progress::Of(*p), played) << what;
        EXPECT_EQ(service->GetPlayerId(), id) << what;
        EXPECT_EQ(device->ReadData<std::string>(KinoaManager::_playerIdKey, ""), id) << what;
        EXPECT_FALSE(service->IsNewUser()) << what;
        EXPECT_EQ(PlayerCount(), 1U) << what;
        Quit();

        // The rebuilt account was handed the device's record: a start from it changes nothing.
        Launch();
        p = StartGame();
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(Progress::Of(*p), played) << what;
        EXPECT_EQ(service->GetPlayerId(), id) << what;
        // Asks the back end itself: the profile could be right while the rebuilt account still
        // lacked the coins.
        EXPECT_EQ((*sdk->Backend().PlayerState(id))["inventory"]["coins"], 1234) << what;
        Quit();
    }
}

TEST_F(BackendRecoveryTest, WithTheStoredIdLostTooTheUserRecordsIdNamesThePlayer) {
    Launch();
    auto p = StartGame();
    ASSERT_NE(p, nullptr);
    const std::string id = service->GetPlayerId();
    // The recovery below rests on this: the user record carries the player id too.
    ASSERT_EQ(p->UserId(), id);
    Quit();

    // Both the file with the id and the back end's database are gone; the user record is left.
    fs::remove_all(BackendDir());
    // remove returns false when there was no such file, so the test stops here rather than pass
    // with the id still stored elsewhere.
    ASSERT_TRUE(fs::remove(root / "device" / "_primitivesData"));
    Launch();
    p = StartGame();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(service->GetPlayerId(), id);
    EXPECT_FALSE(service->IsNewUser());
}
