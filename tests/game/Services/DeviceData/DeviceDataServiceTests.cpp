/*
 * These tests drive DeviceDataService, which keeps values by key in memory and in a folder on
 * disk. Texts and enums share one file, _primitivesData, while other values get a file named after
 * their key. A typical test plants raw files or writes through the service, then reads the bytes
 * on disk, and often starts a second service on the same folder to see what a restart finds. Files
 * have to be planted before Start(), because that is when the folder is read into memory. Other
 * tests cover failed writes, where memory runs ahead of the disk, and damaged files, which are set
 * aside as copies instead of being lost.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Storage/Storage.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "tests/engine/StorageTempDir.h"

namespace fs = std::filesystem;
using namespace QuorvexGames::Ramfold::Services::DeviceData;
using StorageTesting::Names;
using StorageTesting::ReadRaw;
using StorageTesting::TempDir;
using StorageTesting::WriteRaw;

namespace {
// The values leave a gap on purpose of the check: Grumpy is 2 but second in the list, so the
// stored 2 proves that the enum's value is written and not its position.
enum class Mood { Calm = 0, Grumpy = 2 };

// The sample value for keys that get a file of their own.
struct Record {
    int Level = 0;
    std::string Name;
};
// A template on the JSON type, so it works with whichever JSON class the service converts through.
template <typename Json>
void to_json(Json& j, const Record& r) {
    j = Json{{"Level", r.Level}, {"Name", r.Name}};
}
// at() throws when a member is missing and get_to() throws when its type is wrong. The wrong-shape
// test relies on this: {"Level":"high"} must fail to convert instead of giving a Record with Level
// 0.
template <typename Json>
void from_json(const Json& j, Record& r) {
    j.at("Level").get_to(r.Level);
    j.at("Name").get_to(r.Name);
}

// gtest builds a new fixture object for each test, so each one has its own temporary directory,
// while several services started within a test share it and so stand for restarts.
class DeviceDataServiceTest : public ::testing::Test {
protected:
    fs::path Folder() const { return _dir.Path() / "DeviceData"; }
    // Creates a service without naming a folder; the first test checks that it settles on
    // Folder(). A failed Initialize marks the test as failed, but the service is still returned.
    std::unique_ptr<DeviceDataService> Start() {
        auto service = std::make_unique<DeviceDataService>();
        EXPECT_TRUE(service->Initialize());
        return service;
    }
    // An atomic write replaces the file's inode: the files whose inode changed are the ones written.
    std::map<std::string, ino_t> Inodes() const {
        // A name whose stat call fails is left out of the snapshot instead of being recorded with
        // a made-up number.
        std::map<std::string, ino_t> out;
        for (const auto& n : Names(Folder())) {
            struct stat st {};
            if (::stat((Folder() / n).c_str(), &st) == 0) out[n] = st.st_ino;
        }
        return out;
    }
    // Compares a fresh snapshot with an earlier one. A new name counts as written, and so does a
    // file rewritten with the same bytes, since its inode changes as well. Deleted files do not
    // show up.
    std::set<std::string> WrittenSince(const std::map<std::string, ino_t>& before) const {
        std::set<std::string> out;
        for (const auto& [name, ino] : Inodes()) {
            const auto it = before.find(name);
            if (it == before.end() || it->second != ino) out.insert(name);
        }
        return out;
    }
    // The names come from an ordered set, so two results can be compared directly to show that no
    // copy was added between them.
    std::vector<std::string> AsideCopies() const {
        std::vector<std::string> out;
        for (const auto& n : Names(Folder()))
            if (Engine::Storage::IsAsideName(n, "corrupt")) out.push_back(n);
        return out;
    }

    TempDir _dir;
};
}  // namespace

TEST_F(DeviceDataServiceTest, FirstStartCreatesTheFolderAndAnswersDefaults) {
    auto store = Start();
    EXPECT_EQ(store->Folder(), Folder());
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_TRUE(Names(Folder()).empty());
    // Nothing is stored yet, so the second argument must come back unchanged, be it a text, a
    // number or a null pointer.
    EXPECT_EQ(store->ReadData<std::string>("KinoaPlayerId", "none"), "none");
    EXPECT_EQ(store->ReadData<int>("Count", 5), 5);
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", nullptr), nullptr);
}

TEST_F(DeviceDataServiceTest, TextsAndEnumsShareThePrimitivesFileOthersGetTheirOwn) {
    auto store = Start();
    // The type is spelled out so that the value is handled as a std::string and not as a character
    // literal.
    ASSERT_TRUE(store->WriteData<std::string>("A", "player-1"));
    ASSERT_TRUE(store->WriteData("M", Mood::Grumpy));
    ASSERT_TRUE(store->WriteData("B", 42));
    ASSERT_TRUE(store->WriteData("C", true));
    ASSERT_TRUE(store->WriteData("UserData", Record{3, "Bo"}));

    // Numbers and booleans do not count as primitives here: B and C have files of their own, and
    // only A and M went into the shared one.
    EXPECT_EQ(Names(Folder()), (std::set<std::string>{"_primitivesData", "B", "C", "UserData"}));
    EXPECT_EQ(ReadRaw(Folder() / "_primitivesData"), R"({"A":"player-1","M":2})");
    EXPECT_EQ(ReadRaw(Folder() / "B"), "42");
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), R"({"Level":3,"Name":"Bo"})");

    // A second service has none of the first one's memory, so what it answers must come from the
    // files.
    auto restarted = Start();
    EXPECT_EQ(restarted->ReadData<std::string>("A", ""), "player-1");
    EXPECT_EQ(restarted->ReadData("M", Mood::Calm), Mood::Grumpy);
    EXPECT_EQ(restarted->ReadData("B", 0), 42);
    EXPECT_TRUE(restarted->ReadData("C", false));
    // Written as a plain Record but read through a shared pointer, which lets an absent value show
    // as null instead of as a default Record.
    const auto record = restarted->ReadData<std::shared_ptr<Record>>("UserData", nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Level, 3);
    EXPECT_EQ(record->Name, "Bo");
}

TEST_F(DeviceDataServiceTest, NullsAndReplacedPrimitives) {
    fs::create_directories(Folder());
    // Planted before Start() so that the null is loaded the way an existing installation would
    // have it.
    WriteRaw(Folder() / "_primitivesData", R"({"KinoaPlayerId":null,"Other":"x"})");
    auto store = Start();
    // A stored null text counts as absent and gives the default.
    EXPECT_EQ(store->ReadData<std::string>("KinoaPlayerId", "default"), "default");

    ASSERT_TRUE(store->WriteData<std::string>("KinoaPlayerId", "p2"));
    // The shared file is rewritten as a whole, so the member that was not touched has to survive
    // the change.
    EXPECT_EQ(ReadRaw(Folder() / "_primitivesData"), R"({"KinoaPlayerId":"p2","Other":"x"})");
    ASSERT_TRUE(store->WriteData("UserData", std::shared_ptr<Record>()));
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), "null");
    // Unlike a null text, a stored null object is a real answer: the caller gets nullptr and not
    // the default Record it passed in.
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", std::make_shared<Record>()), nullptr);
}

TEST_F(DeviceDataServiceTest, AWriteReplacesOnlyTheFileOfItsKey) {
    fs::create_directories(Folder());
    // The odd spacing and the final line break are there to be lost: parsing this file and saving
    // it again would change its bytes.
    WriteRaw(Folder() / "InventoryData", "{ \"BoosterItems\" : [ ] }\n");
    WriteRaw(Folder() / "Legacy.json", "[1, 2]");
    WriteRaw(Folder() / "_primitivesData", R"({"KinoaPlayerId":"p1"})");
    auto store = Start();
    // The write is stored as a function so that the loop can take its inode snapshot first and run
    // the write afterwards.
    struct Case {
        const char* name;
        std::function<DataWriteResult()> write;
        std::set<std::string> written;
    };
    const Case cases[] = {
        {"record", [&] { return store->WriteData("UserData", Record{1, "A"}); }, {"UserData"}},
        {"record again", [&] { return store->WriteData("UserData", Record{2, "A"}); }, {"UserData"}},
        {"text", [&] { return store->WriteData<std::string>("KinoaPlayerId", "p2"); }, {"_primitivesData"}},
        {"number", [&] { return store->WriteData("B", 3); }, {"B"}},
    };
    // The cases share one store and run in order, so the later ones also show that files written
    // earlier are not written again. The second record write leaves Level 2 on disk.
    for (const auto& c : cases) {
        const auto before = Inodes();
        ASSERT_TRUE(c.write()) << c.name;
        EXPECT_EQ(WrittenSince(before), c.written) << c.name;
    }
    // Files found at start-up keep their bytes.
    EXPECT_EQ(ReadRaw(Folder() / "InventoryData"), "{ \"BoosterItems\" : [ ] }\n");
    EXPECT_EQ(ReadRaw(Folder() / "Legacy.json"), "[1, 2]");
    EXPECT_EQ(ReadRaw(Folder() / "_primitivesData"), R"({"KinoaPlayerId":"p2"})");
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), R"({"Level":2,"Name":"A"})");
}

TEST_F(DeviceDataServiceTest, EraseKeepsMemoryAndLaterWritesLeaveNoFile) {
    auto store = Start();
    ASSERT_TRUE(store->WriteData("UserData", Record{9, "Z"}));
    // Removes the folder but not the values in memory, as the read below shows.
    store->EraseFiles();
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", nullptr)->Level, 9);

    Engine::Log::Capture capture;
    const DataWriteResult r = store->WriteData("UserData", Record{10, "Z"});
    // The write reports failure and must not bring the folder back, otherwise erased data would
    // reappear on disk.
    EXPECT_FALSE(r);
    EXPECT_EQ(r.FailedFiles, std::vector<std::string>{"UserData"});
    EXPECT_FALSE(capture.Errors().empty());
    EXPECT_FALSE(fs::exists(Folder()));

    auto next = Start();  // the next start begins afresh
    EXPECT_EQ(next->ReadData<std::shared_ptr<Record>>("UserData", nullptr), nullptr);
}

TEST_F(DeviceDataServiceTest, KilledWriteLeavesTheOldFileReadable) {
    // The whole state is planted by hand: a complete file from an earlier save and two unfinished
    // temporary files beside it.
    fs::create_directories(Folder());
    WriteRaw(Folder() / "UserData", R"({"Level":4,"Name":"Old"})");
    // What writes killed before their rename leave behind, named as earlier builds and this one do.
    WriteRaw(Folder() / ".UserData.tmp-4242-0", R"({"Level":5,"Na)");
    WriteRaw(Folder() / "._primitivesData.tmp-5e1f09a2c4b3d687", "{");
    auto store = Start();
    // Level 4 comes from the complete file; the 5 in the unfinished one must not be picked up.
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", nullptr)->Level, 4);
    // Unfinished temporary files are deleted outright. They are not treated as damaged data worth
    // a copy.
    EXPECT_TRUE(AsideCopies().empty());
    EXPECT_EQ(Names(Folder()), std::set<std::string>{"UserData"});  // the leftovers are gone

    ASSERT_TRUE(store->WriteData("UserData", Record{5, "New"}));
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), R"({"Level":5,"Name":"New"})");
}

TEST_F(DeviceDataServiceTest, DamagedFileIsSetAsideAndReadsAbsent) {
    fs::create_directories(Folder());
    // Cut off in the middle of a member name, so it cannot be parsed. It is kept in a variable to
    // compare the copy with it byte for byte later.
    const std::string truncated = R"({"Level":4,"Na)";
    WriteRaw(Folder() / "UserData", truncated);
    WriteRaw(Folder() / "_primitivesData", R"({"KinoaPlayerId":"p1"})");

    Engine::Log::Capture capture;
    auto store = Start();
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", nullptr), nullptr);
    // The damage stays confined to its own file; the other one loads as usual.
    EXPECT_EQ(store->ReadData<std::string>("KinoaPlayerId", ""), "p1");
    EXPECT_TRUE(capture.Contains("DeviceDataService - > error read file "));
    EXPECT_TRUE(capture.Contains("UserData is damaged"));

    const auto aside = AsideCopies();
    ASSERT_EQ(aside.size(), 1u);
    // Only the start of the name is checked, since the rest varies. The match at position 0 ties
    // the copy to the key it came from.
    EXPECT_EQ(aside[0].rfind("UserData.corrupt-", 0), 0u);
    EXPECT_EQ(ReadRaw(Folder() / aside[0]), truncated);
    // The damaged file was moved and not duplicated, so its name is free for the next save.
    EXPECT_FALSE(fs::exists(Folder() / "UserData"));

    // The copy is not taken for a key on the next start, nor set aside again.
    auto again = Start();
    EXPECT_EQ(again->ReadData<std::shared_ptr<Record>>("UserData", nullptr), nullptr);
    EXPECT_EQ(AsideCopies(), aside);
}

TEST_F(DeviceDataServiceTest, StrayEntriesAreLeftAlone) {
    // None of these entries belongs to a key of this test: a subfolder, a file that is not JSON
    // and a dot file that holds valid JSON.
    fs::create_directories(Folder() / "Saves");
    WriteRaw(Folder() / "Saves" / "x", "1");
    WriteRaw(Folder() / "notes.txt", "not json");
    WriteRaw(Folder() / ".hidden", "{}");
    WriteRaw(Folder() / "UserData", R"({"Level":2,"Name":"S"})");

    auto store = Start();
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", nullptr)->Level, 2);
    // Text that cannot be parsed gives the default here, yet the file is neither moved nor
    // changed, unlike the damaged UserData in the test above.
    EXPECT_EQ(store->ReadData<int>("notes.txt", -1), -1);
    // A save while the stray entries are present, so the checks below cover writing as well as
    // start-up.
    ASSERT_TRUE(store->WriteData("UserData", Record{3, "S"}));
    EXPECT_EQ(ReadRaw(Folder() / "notes.txt"), "not json");
    EXPECT_EQ(ReadRaw(Folder() / ".hidden"), "{}");
    EXPECT_EQ(ReadRaw(Folder() / "Saves" / "x"), "1");
    EXPECT_TRUE(AsideCopies().empty());
}

TEST_F(DeviceDataServiceTest, OneFailedKeyDoesNotStopTheOthers) {
    auto store = Start();
    // A folder in the way makes the rename of this key fail.
    fs::create_directories(Folder() / "Blocked");
    // A file inside makes it possible to see later that the folder in the way was not cleared to
    // make room.
    WriteRaw(Folder() / "Blocked" / "keep", "k");

    Engine::Log::Capture capture;
    EXPECT_FALSE(store->WriteData("Blocked", 1));
    // This write fails as a whole although its own file is saved, because the service also retries
    // Blocked, which is still pending. A false result therefore does not mean that the key just
    // written is missing on disk; FailedFiles tells which ones are.
    const DataWriteResult r = store->WriteData("UserData", Record{7, "U"});
    EXPECT_FALSE(r);
    EXPECT_EQ(r.FailedFiles, std::vector<std::string>{"Blocked"});
    EXPECT_NE(r.Error.find("Blocked"), std::string::npos);
    EXPECT_TRUE(capture.Contains("cannot save Blocked"));
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), R"({"Level":7,"Name":"U"})");
    EXPECT_EQ(ReadRaw(Folder() / "Blocked" / "keep"), "k");
    // Memory keeps the value that did not reach the disk.
    EXPECT_EQ(store->ReadData("Blocked", 0), 1);

    // Once the way is clear, the next write of any key brings it to the disk.
    fs::remove_all(Folder() / "Blocked");
    // Taken after the obstacle is gone and before the write, so both files that the write brings
    // along show up as written.
    const auto before = Inodes();
    EXPECT_TRUE(store->WriteData("UserData", Record{8, "U"}));
    EXPECT_EQ(WrittenSince(before), (std::set<std::string>{"Blocked", "UserData"}));
    EXPECT_EQ(ReadRaw(Folder() / "Blocked"), "1");
    const auto after = Inodes();
    EXPECT_TRUE(store->WriteData("UserData", Record{9, "U"}));
    // Once saved, Blocked is no longer pending, so a further write goes back to touching its own
    // file only.
    EXPECT_EQ(WrittenSince(after), std::set<std::string>{"UserData"});
}

// A full disk: every write fails, is counted and announced with its cause, and memory keeps the
// values; once there is room the next write brings them all to the disk.
TEST_F(DeviceDataServiceTest, FailedWritesAreCountedAndAnnouncedAndTriedAgain) {
    auto store = Start();
    bool full = true;
    // Stands in for the disk. The flag is captured by reference, so clearing it later in the test
    // makes the same writer succeed. The error code ENOSPC is what the NoSpace flag checked below
    // is expected to reflect.
    store->SetFileWriter([&](const fs::path& file, std::string_view content) {
        if (full) return Engine::Storage::Result{false, "cannot write " + file.string() + ": No space left", ENOSPC};
        return Engine::Storage::WriteFileAtomic(file, content);
    });
    std::vector<DataWriteResult> announced;
    // The results are copied into a list so that they can be examined after the writes have
    // returned.
    auto sub = store->SaveFailed().Subscribe([&](const DataWriteResult& r) { announced.push_back(r); });
    Engine::Log::Capture capture;

    EXPECT_FALSE(store->WriteData("UserData", Record{7, "U"}));
    EXPECT_FALSE(store->WriteData("KinoaPlayerId", std::string("p-1")));
    // Counts failed saves, not failed files: the first save missed one file and the second two,
    // which makes 2 and not 3.
    EXPECT_EQ(store->FailedSaves(), 2);
    ASSERT_EQ(announced.size(), 2U);
    EXPECT_TRUE(announced[0].NoSpace);
    // The second announcement lists the file of the current key together with the one still
    // pending from the first save.
    EXPECT_EQ(announced[1].FailedFiles, (std::vector<std::string>{"_primitivesData", "UserData"}));
    // A failed write must leave nothing behind in the folder, not even a partial file.
    EXPECT_TRUE(Names(Folder()).empty());
    EXPECT_EQ(store->ReadData("UserData", Record{}).Level, 7);

    full = false;
    // A write of a third key is enough to bring all three files to the disk.
    EXPECT_TRUE(store->WriteData("InventoryData", 3));
    EXPECT_EQ(Names(Folder()), (std::set<std::string>{"InventoryData", "UserData", "_primitivesData"}));
    // Success neither resets the counter nor announces anything, so both still stand at the two
    // failures.
    EXPECT_EQ(store->FailedSaves(), 2);
    EXPECT_EQ(announced.size(), 2U);
}

TEST_F(DeviceDataServiceTest, KeysThatAreNotPlainFileNamesAreRefused) {
    auto store = Start();
    // Covers the empty key, dot names, relative and absolute paths and a hidden name. The key with
    // a zero byte needs its length of 9 (4 + 1 + 4), as the text would otherwise end after "User".
    // The last one is shaped like the name of a copy set aside.
    const std::string keys[] = {"",         ".",          "..",         "../UserData", "a/b",
                                "/tmp/evil", ".hidden",   std::string("User\0Data", 9),
                                "UserData.corrupt-20240101-000000"};
    for (const auto& key : keys) {
        Engine::Log::Capture capture;
        const DataWriteResult r = store->WriteData(key, Record{1, "x"});
        EXPECT_FALSE(r) << key;
        EXPECT_EQ(r.FailedFiles, std::vector<std::string>{key});
        EXPECT_TRUE(capture.Contains("refused key")) << key;
        // A refused value is not kept in memory either, unlike a value whose write merely failed.
        EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>(key, nullptr), nullptr) << key;
        // The direct file operations apply the same rule to keys, for writing and for reading.
        EXPECT_FALSE(store->WriteToFile(key, 1)) << key;
        EXPECT_EQ(store->ReadFromFile(key, -1), -1) << key;
    }
    // A refused text key does not slip into the primitives file either.
    EXPECT_FALSE(store->WriteData<std::string>("../KinoaPlayerId", "p"));
    EXPECT_TRUE(Names(Folder()).empty());
    // Looks one level up as well, because that is where a key such as "../UserData" would have
    // landed.
    EXPECT_EQ(Names(_dir.Path()), std::set<std::string>{"DeviceData"});
}

TEST_F(DeviceDataServiceTest, StoredDocumentOfTheWrongShapeReadsAsDefaultAndIsKept) {
    fs::create_directories(Folder());
    // Both files are valid JSON, so loading accepts them; the mismatch only appears when a value
    // is converted to the type the caller asks for.
    WriteRaw(Folder() / "UserData", R"({"Level":"high"})");
    WriteRaw(Folder() / "_primitivesData", R"({"KinoaPlayerId":17})");
    auto store = Start();

    // This switch is global and outlives the test, so its value is saved here and put back after
    // the loop. The loop uses EXPECT and not ASSERT, so that a failed check cannot skip putting it
    // back.
    const bool logsWere = QuorvexGames::Ramfold::DebugManager::EnableLogs;
    for (const bool dev : {false, true}) {
        QuorvexGames::Ramfold::DebugManager::EnableLogs = dev;
        Engine::Log::Capture capture;
        EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("UserData", nullptr), nullptr);
        EXPECT_EQ(store->ReadData<std::string>("KinoaPlayerId", "d"), "d");
        // Prod writes no information line; the errors are written either way.
        EXPECT_EQ(capture.Infos().empty(), !dev);
        if (dev) EXPECT_TRUE(capture.Contains("DeviceDataService - > error read file "));
        // One error for each of the two reads, and again in the second round: reading a value that
        // does not convert is reported each time.
        EXPECT_EQ(capture.Errors().size(), 2u) << dev;
        EXPECT_TRUE(capture.Contains("UserData does not convert"));
    }
    QuorvexGames::Ramfold::DebugManager::EnableLogs = logsWere;
    // The original stays on disk, plus a copy that a later save cannot overwrite.
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), R"({"Level":"high"})");
    std::set<std::string> kept;
    // Gathers contents instead of names, so the check does not depend on how the copies are
    // called. Equal contents fold into one entry of the set.
    for (const auto& n : AsideCopies()) kept.insert(ReadRaw(Folder() / n));
    EXPECT_EQ(kept, (std::set<std::string>{R"({"KinoaPlayerId":17})", R"({"Level":"high"})"}));
}

TEST_F(DeviceDataServiceTest, ALostPlayerIdFileTakesTheIdBackFromTheUserRecord) {
    // The expected file has a default that fits most cases. Only the case with a second member
    // overrides it, to show that the member is kept when the id is replaced.
    struct Case {
        const char* name;
        std::string primitives;
        std::string record;
        std::string expectedId;
        std::string expectedFile = R"({"KinoaPlayerId":"player-7"})";
    };
    // The second source of the id: _profile.UserId inside the user record. It is used when the
    // shared file cannot supply a text for KinoaPlayerId.
    const std::string record = R"({"_lastExitTimeTicks":0,"_profile":{"UserId":"player-7","Level":3}})";
    const Case cases[] = {
        {"truncated", R"({"KinoaPlayerId":"play)", record, "player-7"},
        {"an array", R"(["player-7"])", record, "player-7"},
        {"a bare text", R"("player-7")", record, "player-7"},
        {"an id that is no text", R"({"KinoaPlayerId":17,"Other":"x"})", record, "player-7",
         R"({"KinoaPlayerId":"player-7","Other":"x"})"},
        {"no id in the record", R"({"Kinoa)", R"({"_profile":{"UserId":null}})", ""},
        {"no record", R"([1)", "", ""},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so copies set aside by the previous case do not
        // spoil the count below.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        WriteRaw(Folder() / "_primitivesData", c.primitives);
        // An empty record means that no UserData file exists at all, which is a different case
        // from a record without an id.
        if (!c.record.empty()) WriteRaw(Folder() / "UserData", c.record);

        Engine::Log::Capture capture;
        auto store = Start();
        EXPECT_EQ(store->ReadData<std::string>("KinoaPlayerId", ""), c.expectedId) << c.name;
        EXPECT_FALSE(capture.Errors().empty()) << c.name;
        // What the damaged file held is kept aside, never written over.
        const auto aside = AsideCopies();
        // Exactly one copy: only the primitives file is set aside, while the user record stays
        // where it is.
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(ReadRaw(Folder() / aside[0]), c.primitives) << c.name;
        // With no id to recover, no shared file is written in place of the damaged one, and there
        // is nothing left for a restart to read.
        if (c.expectedId.empty()) {
            EXPECT_FALSE(fs::exists(Folder() / "_primitivesData")) << c.name;
            continue;
        }
        // No WriteData call was made, so the repaired file was put on disk by the service itself.
        EXPECT_EQ(ReadRaw(Folder() / "_primitivesData"), c.expectedFile) << c.name;
        auto restarted = Start();
        EXPECT_EQ(restarted->ReadData<std::string>("KinoaPlayerId", ""), "player-7") << c.name;
        // The repair holds: the second start finds a readable file and sets nothing further aside.
        EXPECT_EQ(AsideCopies(), aside) << c.name;
    }
}

TEST_F(DeviceDataServiceTest, FileOperationsBypassMemory) {
    auto store = Start();
    // Goes straight to the disk under the same folder and naming, but leaves the values in memory
    // alone.
    ASSERT_TRUE(store->WriteToFile("Extra", Record{2, "F"}));
    EXPECT_EQ(ReadRaw(Folder() / "Extra"), R"({"Level":2,"Name":"F"})");
    // Memory does not know this key, so ReadData gives the default although the file exists.
    // ReadFromFile on the next line does see it.
    EXPECT_EQ(store->ReadData<std::shared_ptr<Record>>("Extra", nullptr), nullptr);
    EXPECT_EQ(store->ReadFromFile<std::shared_ptr<Record>>("Extra", nullptr)->Name, "F");
    EXPECT_EQ(store->ReadFromFile<int>("Missing", 3), 3);
    WriteRaw(Folder() / "Broken", "{");
    // A file that cannot be parsed gives the default just as a missing one does, so the caller
    // cannot tell the two apart from the result.
    EXPECT_EQ(store->ReadFromFile<int>("Broken", 4), 4);
}

TEST_F(DeviceDataServiceTest, InvalidUtf8InATextDoesNotStopSaving) {
    auto store = Start();
    // The byte 0xff never occurs in valid UTF-8, and JSON libraries commonly refuse to write it.
    // The save must succeed all the same; how the byte ends up in the file is left open.
    EXPECT_TRUE(store->WriteData("UserData", Record{1, "bad\xff"}));
    EXPECT_TRUE(store->WriteData("UserData", Record{2, "good"}));
    EXPECT_EQ(ReadRaw(Folder() / "UserData"), R"({"Level":2,"Name":"good"})");
}

TEST_F(DeviceDataServiceTest, StartUpStepLoadsOrFailsWithTheReason) {
    fs::create_directories(Folder());
    WriteRaw(Folder() / "B", "42");
    // Built directly instead of through Start(), because this test calls the asynchronous start-up
    // step itself.
    DeviceDataService store;
    EXPECT_FALSE(store.IsNeedCheckInternet());
    EXPECT_EQ(store.ClassName(), "DeviceDataService");
    auto ok = store.InitializeAsync();
    // The task is already complete when it is returned, so the value can be read at once without
    // waiting.
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    EXPECT_EQ(store.ReadData("B", 0), 42);

    // A plain file where the folder should be: it can neither be listed nor created.
    WriteRaw(_dir.Path() / "Blocked", "x");
    // Uses the constructor that takes a folder. Its parent is a plain file, so creating the
    // directory has to fail.
    DeviceDataService blocked(_dir.Path() / "Blocked" / "DeviceData");
    Engine::Log::Capture capture;
    auto failed = blocked.InitializeAsync();
    ASSERT_TRUE(failed.IsFaulted());
    try {
        // Asking a failed task for its result throws the stored error, so FAIL is reached only if
        // nothing was thrown. The message must give the reason, not just the fact of the failure.
        failed.Result();
        FAIL() << "expected the task's failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(capture.Errors().empty());
}
