/*
 * Exercises the live-ops back end and its SQLite file directly: importing an older players file,
 * bounding stored events, applying the configuration seed and recovering from damage. Most tests
 * prepare the folder first, since import, seeding, trimming and the first damage check happen in
 * the constructor. Scoped blocks close one back end before the file is read or another opens it.
 * Operations report failure through their return value and an error string, and a folder that
 * cannot be used leaves the back end constructed but not open.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsDatabase.h"
#include "engine/Storage/Storage.h"
#include "tests/engine/Sdk/LiveOps/LiveOpsTestSupport.h"

using namespace LiveOpsTest;
using nlohmann::json;

namespace {
// The cast comes before the multiplication because the product does not fit an int: 31 days are
// 2,678,400,000 ms, above the 32-bit limit of 2,147,483,647.
std::int64_t DaysAgoMs(int days) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return now - static_cast<std::int64_t>(days) * 24 * 60 * 60 * 1000;
}

// Lists the entries whose name starts with the prefix. With the error_code form a missing folder
// gives an empty list instead of an exception.
std::vector<fs::path> Named(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    }
    return found;
}

// The players file as versions before the database wrote it.
constexpr const char* OLD_PLAYERS = R"({"players": [
  {"player_id": "11111111-2222-4333-8444-555555555555", "native_id": "device-1", "facebook_id": "",
   "google_id": "", "apple_id": "", "extra_ids": ["", "x-2", ""], "is_tester": true,
   "state": {"name": "Ann", "progression": {"level": 7}}},
  {"player_id": "66666666-7777-4888-9999-000000000000", "state": {}}
]})";
// Must stay equal to the first player_id in OLD_PLAYERS, since the import test looks that account
// up by it. The second entry there has just an id and a state, which covers absent fields.
constexpr const char* OLD_ID = "11111111-2222-4333-8444-555555555555";
}  // namespace

using LiveOpsBackendTest = LiveOpsFixture;

TEST_F(LiveOpsBackendTest, AnOldPlayersFileIsImportedOnceAndKeptAside) {
    // The file has to be in place before the constructor runs, as that is when the import happens.
    WriteText(BackendDir() / LiveOpsBackend::PLAYERS_FILE, OLD_PLAYERS);
    {
        LiveOpsBackend backend(BackendDir(), Settings());
        ASSERT_TRUE(backend.IsOpen()) << backend.OpenError();
        const auto accounts = backend.Accounts();
        ASSERT_EQ(accounts.size(), 2U);
        EXPECT_EQ(accounts[0].Ids.PlayerId, OLD_ID);  // the account keeps its id and its order
        EXPECT_EQ(accounts[0].Ids.NativeId, "device-1");
        EXPECT_EQ(accounts[0].Ids.ExtraIds[1], "x-2");
        EXPECT_TRUE(accounts[0].IsTester);
        const auto state = backend.PlayerState(OLD_ID);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ((*state)["name"], "Ann");
        EXPECT_EQ((*state)["progression"]["level"], 7);

        // The old file is renamed, not deleted: its full text is still there under a name that
        // begins with the old one plus the import tag.
        EXPECT_FALSE(fs::exists(BackendDir() / LiveOpsBackend::PLAYERS_FILE));
        const auto aside = Named(BackendDir(), std::string(LiveOpsBackend::PLAYERS_FILE) + "." + LiveOpsBackend::IMPORTED_TAG);
        ASSERT_EQ(aside.size(), 1U);
        EXPECT_EQ(ReadText(aside[0]), OLD_PLAYERS);

        std::string error;
        // Both changes would be undone by a second import, which would bring the deleted account
        // and Ann's state back. That is what the second start below checks.
        ASSERT_TRUE(backend.DeletePlayer("66666666-7777-4888-9999-000000000000", error)) << error;
        ASSERT_TRUE(backend.StorePlayerState(OLD_ID, {{"name", "Bea"}}, error)) << error;
    }
    // A second start imports nothing: the deleted account stays gone, the new state stays.
    LiveOpsBackend again(BackendDir(), Settings());
    ASSERT_EQ(again.Accounts().size(), 1U);
    EXPECT_EQ((*again.PlayerState(OLD_ID))["name"], "Bea");
    // The prefix fits the original name as well as the renamed one, so a count of one means that
    // the import's copy is still the sole players file.
    EXPECT_EQ(Named(BackendDir(), LiveOpsBackend::PLAYERS_FILE).size(), 1U);
}

TEST_F(LiveOpsBackendTest, EventsBeyondTheCountOrAgeBoundAreDropped) {
    auto settings = Settings();
    settings.MaxEvents = 3;
    settings.MaxEventAgeDays = 30;
    std::string error;
    {
        LiveOpsBackend backend(BackendDir(), settings);
        // Listed from oldest to newest. "too old" falls to the age bound, as 31 days exceed 30. Of
        // the four left, "a" is the oldest and falls to the bound of three, although its own age
        // is allowed.
        const std::vector<std::pair<std::string, int>> events = {
            {"too old", 31}, {"a", 29}, {"b", 2}, {"c", 1}, {"d", 0}};
        for (const auto& [name, days] : events) {
            ASSERT_TRUE(backend.RecordEvent({{"name", name}, {"received_at", DaysAgoMs(days)}}, error)) << error;
        }
        std::vector<std::string> kept;
        for (const auto& e : backend.Events()) kept.push_back(e["name"]);
        EXPECT_EQ(kept, (std::vector<std::string>{"b", "c", "d"}));
    }
    // Tighter bounds apply at the next start, before any new event.
    settings.MaxEvents = 2;
    LiveOpsBackend again(BackendDir(), settings);
    std::vector<std::string> kept;
    for (const auto& e : again.Events()) kept.push_back(e["name"]);
    EXPECT_EQ(kept, (std::vector<std::string>{"c", "d"}));
}

TEST_F(LiveOpsBackendTest, AStartWithAnUnchangedSeedWritesNothing) {
    const fs::path db = BackendDir() / LiveOpsBackend::DATABASE_FILE;
    { LiveOpsBackend first(BackendDir(), Settings()); }
    // Read after the first back end is closed. While a connection is open, SQLite can hold recent
    // pages in a separate log, and the main file alone would not show them.
    const std::string before = ReadText(db);
    ASSERT_FALSE(before.empty());
    {
        LiveOpsBackend second(BackendDir(), Settings());
        EXPECT_EQ(second.Configurations().size(), 3U);
    }
    // Compares the whole file byte for byte, so even rewriting the same seed values would be
    // noticed if it changed the file.
    EXPECT_EQ(ReadText(db), before);

    // A changed seed record is stored and served.
    WriteText(root / "seed" / "stars.json",
              R"({"key":"winstarspercentsge","version":1,"configuration_name":"stars_a",
                  "records":[{"$type":"winstarspercentsge","BarNumber":1,"FirstStarLimit":0.4}]})");
    { LiveOpsBackend third(BackendDir(), Settings()); }
    // The edited seed keeps its key, version and name and differs just in its record, so the back
    // end must compare contents. Comparing versions would miss this edit.
    EXPECT_NE(ReadText(db), before);
    LiveOpsBackend fourth(BackendDir(), Settings());
    const auto served = fourth.Download({{"winstarspercentsge", 1, false}});
    ASSERT_EQ(served.size(), 1U);
    EXPECT_EQ(served[0].Records[0]["FirstStarLimit"], 0.4);
}

TEST_F(LiveOpsBackendTest, TextThatLooksLikeSqlIsStoredAsItIs) {
    // Holds a closing quote, a statement end, a comment mark and a double quote, so text pasted
    // into a statement would break it or run the DELETE. The same string goes through players,
    // states, events and configurations.
    const std::string sqlish = "x'); DELETE FROM players; --\" OR 1=1";
    std::string error;
    {
        LiveOpsBackend backend(BackendDir(), Settings());
        PlayerIds ids;
        ids.NativeId = sqlish;
        const auto id = backend.CreatePlayer(ids, false, error);
        ASSERT_TRUE(id) << error;
        ASSERT_TRUE(backend.StorePlayerState(*id, {{"name", sqlish}}, error)) << error;
        ASSERT_TRUE(backend.RecordEvent({{"name", sqlish}}, error)) << error;
        ASSERT_TRUE(backend.SetConfiguration({sqlish, 1, sqlish, json::array({{{"$type", sqlish}}})}, error)) << error;
    }
    LiveOpsBackend again(BackendDir(), Settings());
    PlayerIds search;
    search.NativeId = sqlish;
    // A failed lookup turns into an empty list here, which the size check then reports together
    // with the error.
    const auto accounts = again.FindRelatedAccounts(search, error).value_or(std::vector<Account>{});
    ASSERT_EQ(accounts.size(), 1U) << error;
    EXPECT_EQ(accounts[0].Ids.NativeId, sqlish);
    // Pasted into a quoted comparison, this text would make the condition true for every row.
    // Bound as a value, it is a native id that nobody has.
    search.NativeId = "' OR ''='";
    // The fallback is a list with one default account, not an empty one, so a failed lookup cannot
    // pass for "nothing found".
    EXPECT_TRUE(again.FindRelatedAccounts(search, error).value_or(std::vector<Account>{{}}).empty());
    EXPECT_EQ((*again.PlayerState(accounts[0].Ids.PlayerId))["name"], sqlish);
    EXPECT_EQ(again.Events().at(0)["name"], sqlish);
    const auto served = again.Download({{sqlish, 1, false}});
    ASSERT_EQ(served.size(), 1U);
    EXPECT_EQ(served[0].ConfigurationName, sqlish);
}

// The machine's faults: the SDK refuses to start at once, naming the path, and never retries.
TEST_F(LiveOpsBackendTest, AFolderThatCannotHoldTheDatabaseFailsTheStartAtOnce) {
    struct Case {
        const char* name;
        // Kept as a function because the damage may be done only after the loop has cleaned up the
        // previous case.
        std::function<void()> arrange;
        fs::path named;  // the path the error must name
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"a file where the back end's folder must be", [&] { WriteText(BackendDir(), "x"); }, BackendDir(), false},
        {"a file where the data folder must be", [&] { WriteText(DataDir(), "x"); }, BackendDir(), false},
        {"a folder where the database must be",
         [&] { fs::create_directories(BackendDir() / LiveOpsBackend::DATABASE_FILE); },
         BackendDir() / LiveOpsBackend::DATABASE_FILE, false},
        {"a read-only folder",
         [&] {
             fs::create_directories(BackendDir());
             fs::permissions(BackendDir(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         BackendDir() / LiveOpsBackend::DATABASE_FILE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes anyway
        std::error_code ec;
        // The read-only case leaves a folder whose entries cannot be removed, so write permission
        // is given back before the deletion. The error code absorbs the cases where the path is a
        // file or missing.
        if (fs::exists(DataDir(), ec)) fs::permissions(BackendDir(), fs::perms::owner_all, ec);
        fs::remove_all(DataDir(), ec);
        c.arrange();

        Engine::Log::Capture capture;
        auto sdk = MakeSdk();
        // The constructor neither throws nor hides the fault: the back end exists but is not open,
        // and Initialize passes its error on to the caller.
        EXPECT_FALSE(sdk->Backend().IsOpen());
        auto r = Await<Done>([&](auto cb) { sdk->Initialize(Init(), cb); });
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->Ok);
        EXPECT_NE(r->Error.find(c.named.string()), std::string::npos) << r->Error;
        EXPECT_FALSE(sdk->IsInitialized());
        EXPECT_EQ(capture.Errors().size(), 1U);  // one line, not one per frame
        // Gives the permission back once more after the last case, so the fixture's folder can be
        // removed.
        fs::permissions(BackendDir(), fs::perms::owner_all, ec);
    }
}

TEST_F(LiveOpsBackendTest, ADatabaseFoundDamagedAtOpenIsSetAsideAsItWas) {
    namespace Db = Engine::Sdk::LiveOps::Db;
    const fs::path file = BackendDir() / LiveOpsBackend::DATABASE_FILE;
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a garbage page",
         [&] {
             // Moves pages from SQLite's write-ahead log into the main file and empties the log.
             // Otherwise a good copy of the page could be read from the log and hide the damage.
             // The temporary connection closes at the end of this statement, before the file is
             // opened as a stream.
             Db::Database(file).Execute("PRAGMA wal_checkpoint(TRUNCATE)");
             // Opening for reading and writing keeps the contents; output mode alone would cut the
             // file to nothing.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);  // the second page; the default page size
             // Overwrites bytes 4096 to 8191 and leaves the first page, with the file header,
             // intact. The file still looks like a database, so the damage has to be found further
             // in.
             f.write(std::string(4096, '\x5a').data(), 4096);
         }},
        {"a missing column", [&] { Db::Database(file).Execute("ALTER TABLE events RENAME COLUMN received_at TO at"); }},
        {"a missing table", [&] { Db::Database(file).Execute("DROP TABLE configurations"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with no folder, so the one account and the one ".corrupt-" copy counted
        // below belong to this case.
        fs::remove_all(DataDir());
        {
            LiveOpsBackend backend(BackendDir(), Settings());
            std::string error;
            ASSERT_TRUE(backend.CreatePlayer({}, false, error)) << error;
        }
        c.damage();
        // Taken before the back end opens the file, so that the copy set aside can be compared
        // with the exact bytes it was given.
        const std::string damaged = ReadText(file);

        Engine::Log::Capture capture;
        LiveOpsBackend backend(BackendDir(), Settings());
        ASSERT_TRUE(backend.IsOpen()) << backend.OpenError();
        const auto copies = Named(BackendDir(), std::string(LiveOpsBackend::DATABASE_FILE) + ".corrupt-");
        ASSERT_EQ(copies.size(), 1U);
        EXPECT_EQ(ReadText(copies[0]), damaged);
        EXPECT_TRUE(capture.Contains("starting a new database"));
        // The account made before the damage is not carried over; the new database starts without
        // players and takes new ones at once.
        EXPECT_TRUE(backend.Accounts().empty());
        std::string error;
        EXPECT_TRUE(backend.CreatePlayer({}, false, error)) << error;
    }
}

// Here the schema changes through a second connection while the back end is already open, so the
// checks made at opening cannot see it. The fault first shows in the next query, which must
// recover by itself.
TEST_F(LiveOpsBackendTest, DamageFoundWhileReadingSetsTheDatabaseAsideAndTheCallGoesOn) {
    LiveOpsBackend backend(BackendDir(), Settings());
    std::string error;
    const auto id = backend.CreatePlayer({}, false, error);
    ASSERT_TRUE(id) << error;
    // Another hand changes the tables under the running back end.
    Engine::Sdk::LiveOps::Db::Database(backend.DatabasePath()).Execute("ALTER TABLE players RENAME COLUMN native_id TO gone");

    PlayerIds ids;
    ids.PlayerId = *id;
    Engine::Log::Capture capture;
    const auto found = backend.FindRelatedAccounts(ids, error);
    // The caller gets a successful answer, not an error: the query fails, the database is set
    // aside, and the same call is answered from the new one.
    ASSERT_TRUE(found) << error;
    EXPECT_TRUE(found->empty());  // answered by the new database
    EXPECT_EQ(Named(BackendDir(), std::string(LiveOpsBackend::DATABASE_FILE) + ".corrupt-").size(), 1U);
    EXPECT_TRUE(capture.Contains("no such column"));

    // An account lost with its database is made again under the id asked for, once.
    EXPECT_EQ(backend.CreatePlayer(ids, false, error), id);
    EXPECT_FALSE(backend.CreatePlayer(ids, false, error));
    EXPECT_EQ(error, "the requested player id is taken");
    // The refused second request added no row and did not replace the first account.
    EXPECT_EQ(backend.Accounts().size(), 1U);
}
