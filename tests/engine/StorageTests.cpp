/*
 * Tests of the file layer and of the settings stored on top of it. The first group covers where
 * data goes, atomic writes that leave either the old or the new content, and the clean-up of
 * temporary and damaged files. The StoredSettings group checks that values survive a reload, which
 * plays a restart, and that bad files do not stop later saves. Files are prepared and checked with
 * raw reads and writes, so the code under test does not vouch for itself.
 */
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "engine/Log/Log.h"
#include "engine/Storage/Storage.h"
#include "engine/Storage/StoredSettings.h"
#include "tests/engine/StorageTempDir.h"

namespace fs = std::filesystem;
using namespace Engine::Storage;
using StorageTesting::Names;
using StorageTesting::ReadRaw;
using StorageTesting::TempDir;
using StorageTesting::WriteRaw;

namespace {
// Restores an environment variable when the test ends.
class EnvVar {
public:
    // The name is kept as a pointer, so it must outlive this object; the tests pass literals. The
    // old value is copied, since a later setenv can invalidate what getenv returned.
    explicit EnvVar(const char* name) : _name(name) {
        if (const char* v = std::getenv(name)) _old = v;
    }
    ~EnvVar() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }
    // Null removes the variable, which is not the same as setting it to an empty string.
    void Set(const char* value) const {
        if (value) ::setenv(_name, value, 1);
        else ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};
}  // namespace

TEST(Storage, DataDirFollowsXdgThenHomeAndTheOverrideWins) {
    EnvVar xdg("XDG_DATA_HOME");
    EnvVar home("HOME");
    home.Set("/home/sheep");
    xdg.Set("/xdg/data");
    EXPECT_EQ(DefaultDataDir(), fs::path("/xdg/data/ramfold"));
    xdg.Set("relative/data");  // not absolute: ignored
    EXPECT_EQ(DefaultDataDir(), fs::path("/home/sheep/.local/share/ramfold"));
    xdg.Set(nullptr);
    // With no override set, DataDir gives the default folder.
    EXPECT_EQ(DataDir(), fs::path("/home/sheep/.local/share/ramfold"));
    SetDataDir("/profiles/two");
    EXPECT_EQ(DataDir(), fs::path("/profiles/two"));
    // An empty path removes the override.
    SetDataDir({});
    EXPECT_EQ(DataDir(), fs::path("/home/sheep/.local/share/ramfold"));
    // Neither absolute: no default at all, never the current folder.
    home.Set("relative/home");
    EXPECT_TRUE(DefaultDataDir().empty());
    home.Set(nullptr);
    EXPECT_TRUE(DefaultDataDir().empty());
}

TEST(Storage, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "UserData";
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    ASSERT_TRUE(WriteFileAtomic(file, "new content"));
    EXPECT_EQ(ReadRaw(file), "new content");
    // The temporary file used for writing must be gone after both writes.
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"UserData"});
}

TEST(Storage, AtomicWriteIntoMissingFolderFailsWithoutCreatingIt) {
    TempDir dir;
    const Result r = WriteFileAtomic(dir.Path() / "gone" / "UserData", "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("gone"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "gone"));
}

TEST(Storage, FailedWriteMidwayKeepsTheOldFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "UserData";
    ASSERT_TRUE(WriteFileAtomic(file, "old and whole"));

    // A file-size limit makes write() fail part way, like a full disk.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    // By default SIGXFSZ ends the process. With the signal ignored, write() returns an error that
    // the code under test can handle.
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    // Only the soft limit is lowered, so the test may raise it again without special rights.
    rlimit small = oldLimit;
    // 16 bytes is enough for the 13 of the old content but not for the 4096 written next, so that
    // write breaks off part way.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result r = WriteFileAtomic(file, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    ::signal(SIGXFSZ, oldHandler);

    // Checked after the limit is lifted, because it holds for the whole process and would also hit
    // test output going to a file.
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ReadRaw(file), "old and whole");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"UserData"});
}

TEST(Storage, LeftoversOfAKilledRunWithTheSameProcessIdDoNotBlockWrites) {
    TempDir dir;
    // A write into a missing folder names the temporary file it would have used.
    const Result probe = WriteFileAtomic(dir.Path() / "gone" / "UserData", "x");
    // Splits the temporary name into a stem and its trailing digits. For example,
    // ".UserData.tmp-4242-0:" gives "4242-" and "0", and the files made below then run from 4242-0
    // to 4242-63.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(probe.error, m, std::regex(R"(\.UserData\.tmp-([^ :/]*?)(\d*):)"))) << probe.error;
    // A run that got the same process id and was killed mid-write left the names that follow.
    const std::string stem = ".UserData.tmp-" + m[1].str();
    // A name that does not end in a digit starts the count at 0.
    const long next = m[2].str().empty() ? 0 : std::stol(m[2].str());
    for (long n = next; n < next + 64; ++n) WriteRaw(dir.Path() / (stem + std::to_string(n)), "half a save");

    ASSERT_TRUE(WriteFileAtomic(dir.Path() / "UserData", "whole"));
    ASSERT_TRUE(WriteFileAtomic(dir.Path() / "UserData", "whole again"));
    EXPECT_EQ(ReadRaw(dir.Path() / "UserData"), "whole again");
    EXPECT_EQ(Names(dir.Path()).size(), 65u);  // the record and the untouched leftovers

    // The return value is the number of files removed: all 64 leftovers, while the record itself
    // stays.
    EXPECT_EQ(RemoveTemporaryFiles(dir.Path()), 64);
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"UserData"});
}

TEST(Storage, OnlyTemporaryFilesAreRemoved) {
    TempDir dir;
    // Near misses: the last two lack a record name and a leading dot, so neither has the full form
    // of a temporary name.
    const std::string kept[] = {"UserData", ".hidden", "UserData.corrupt-20240101-000000", ".tmp-", "a.tmp-1"};
    const std::string temporary[] = {".UserData.tmp-4242-0", ".UserData.tmp-9f3ac01b22d4e5f6",
                                     ".settings.json.tmp-1-2"};
    for (const auto& n : kept) WriteRaw(dir.Path() / n, "k");
    for (const auto& n : temporary) WriteRaw(dir.Path() / n, "t");
    fs::create_directory(dir.Path() / ".Folder.tmp-1");  // not a file of ours

    for (const auto& n : kept) EXPECT_FALSE(IsTemporaryName(n)) << n;
    for (const auto& n : temporary) EXPECT_TRUE(IsTemporaryName(n)) << n;

    // Given a record name, only that record's temporary files go. The call without one then
    // removes the two of UserData.
    EXPECT_EQ(RemoveTemporaryFiles(dir.Path(), "settings.json"), 1);
    EXPECT_TRUE(fs::exists(dir.Path() / ".UserData.tmp-4242-0"));
    EXPECT_EQ(RemoveTemporaryFiles(dir.Path()), 2);
    std::set<std::string> left(std::begin(kept), std::end(kept));
    left.insert(".Folder.tmp-1");
    EXPECT_EQ(Names(dir.Path()), left);
    std::string error;
    // A missing folder means nothing to remove and is not an error.
    EXPECT_EQ(RemoveTemporaryFiles(dir.Path() / "missing", {}, &error), 0);
    EXPECT_TRUE(error.empty());
}

TEST(Storage, ReadTextFileTellsMissingFromUnreadable) {
    TempDir dir;
    // Starts non-empty to show that the call clears it: a missing file gives no text and no error,
    // while the folder read below gives no text and an error.
    std::string error = "stale";
    EXPECT_FALSE(ReadTextFile(dir.Path() / "none", &error));
    EXPECT_TRUE(error.empty());
    // The length is given because the zero byte would otherwise end the string after "a".
    WriteRaw(dir.Path() / "f", std::string("a\0b", 3));
    EXPECT_EQ(ReadTextFile(dir.Path() / "f"), std::string("a\0b", 3));
    fs::create_directory(dir.Path() / "folder");
    EXPECT_FALSE(ReadTextFile(dir.Path() / "folder", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Storage, CutTornLastLineKeepsEveryWholeLine) {
    const std::string block(5000, 'x');  // longer than one read of the backwards scan
    const struct {
        const char* name;
        std::string content;
        std::string kept;
    } cases[] = {
        {"whole lines stay", "a\nb\n", "a\nb\n"},
        {"a torn last line goes", "a\nb\ntor", "a\nb\n"},
        {"one torn line only", "torn", ""},
        {"empty", "", ""},
        {"a torn line longer than a block", "a\n" + block, "a\n"},
        {"a newline a block before the end", block + "\n" + block + block, block + "\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir.Path() / "events.jsonl";
        WriteRaw(file, c.content);
        std::string error;
        // The result is the number of bytes cut: "a\nb\ntor" has 7 bytes and keeps 4, so 3 are
        // reported.
        EXPECT_EQ(CutTornLastLine(file, &error), c.content.size() - c.kept.size()) << c.name;
        EXPECT_EQ(ReadRaw(file), c.kept) << c.name;
        EXPECT_TRUE(error.empty()) << c.name;
    }
    TempDir dir;
    // A missing file has nothing to cut and must not be created by the attempt.
    EXPECT_EQ(CutTornLastLine(dir.Path() / "missing"), 0U);
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

TEST(Storage, PlainFileNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    // Refused are names that could lead out of the folder, a name with a zero byte, and one shaped
    // like a temporary file, which the clean-up would delete.
    const Case cases[] = {{"UserData", true},        {"_primitivesData", true}, {"a.b", true},
                          {"", false},               {".", false},              {"..", false},
                          {"../UserData", false},    {"a/b", false},            {"/etc/passwd", false},
                          {std::string("a\0b", 3), false}, {".UserData.tmp-1-0", false}};
    for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(Storage, MoveAsideNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const fs::path file = dir.Path() / "UserData";
    WriteRaw(file, "first");
    // Both moves can fall within the same second, so a time stamp alone would not keep the two
    // names apart.
    const auto a = MoveAside(file, "corrupt");
    WriteRaw(file, "second");
    const auto b = MoveAside(file, "corrupt");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(ReadRaw(*a), "first");
    EXPECT_EQ(ReadRaw(*b), "second");
    EXPECT_TRUE(IsAsideName(a->filename().string(), "corrupt"));
    EXPECT_FALSE(fs::exists(file));
}

TEST(StoredSettings, ValuesSurviveARestartAndKeepTheirTypes) {
    TempDir dir;
    // A killed save of the settings, and another module's file that only looks alike.
    WriteRaw(dir.Path() / ".settings.json.tmp-4242-0", "{\"Hap");
    WriteRaw(dir.Path() / ".players.json.tmp-4242-0", "{");
    // Drops values an earlier test left in memory, so this one starts from its own folder.
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("HapticVibration"));
    EXPECT_EQ(StoredSettings::GetInt("HapticVibration", 1), 1);
    ASSERT_TRUE(StoredSettings::SetInt("HapticVibration", 0));
    ASSERT_TRUE(StoredSettings::SetFloat("Volume", -80.0f));
    ASSERT_TRUE(StoredSettings::SetString("Env", "Dev"));
    // The settings' own leftover is gone by now, while the one belonging to the other file is left
    // alone.
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{".players.json.tmp-4242-0", StoredSettings::FILE_NAME}));

    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("HapticVibration", 1), 0);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Volume"), -80.0f);
    EXPECT_EQ(StoredSettings::GetString("Env"), "Dev");
    // A value of another type reads as the default.
    EXPECT_EQ(StoredSettings::GetInt("Env", 7), 7);
    // Numbers are not converted: a stored integer reads as the default both as a string and as a
    // float.
    EXPECT_EQ(StoredSettings::GetString("HapticVibration", "d"), "d");
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("HapticVibration", 2.5f), 2.5f);

    ASSERT_TRUE(StoredSettings::DeleteKey("Env"));
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("Env"));
}

TEST(StoredSettings, FollowsTheDataFolderAndSetsADamagedFileAside) {
    TempDir first;
    StoredSettings::Reload();
    ASSERT_TRUE(StoredSettings::SetInt("HapticVibration", 0));
    {
        TempDir second;  // switches the data folder
        WriteRaw(second.Path() / StoredSettings::FILE_NAME, "{\"HapticVibration\": 0");
        Engine::Log::Capture capture;
        // The first folder holds 0 for this key. Getting 1 shows that its value did not carry over
        // and that the damaged file gave nothing.
        EXPECT_EQ(StoredSettings::GetInt("HapticVibration", 1), 1);
        EXPECT_EQ(capture.Errors().size(), 1u);
        ASSERT_TRUE(StoredSettings::SetInt("HapticVibration", 1));
        int aside = 0;
        for (const auto& name : Names(second.Path())) aside += IsAsideName(name, "corrupt") ? 1 : 0;
        // The save above did not set a second file aside, so the damaged one was moved exactly
        // once.
        EXPECT_EQ(aside, 1);
    }
    // The inner TempDir cleared the override when it went, so the first folder has to be chosen
    // again before its value can be read.
    SetDataDir(first.Path());
    EXPECT_EQ(StoredSettings::GetInt("HapticVibration", 1), 0);
}

TEST(StoredSettings, StrayBytesAndHandEditedValuesNeitherThrowNorStopLaterSaves) {
    TempDir dir;
    StoredSettings::Reload();
    Engine::Log::Capture capture;
    // The byte 0xff does not occur in valid UTF-8, which JSON text needs. The save must succeed
    // all the same, and so must the next one, which writes this value again.
    ASSERT_TRUE(StoredSettings::SetString("Name", "bad \xff byte"));
    ASSERT_TRUE(StoredSettings::SetInt("HapticVibration", 0));
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("HapticVibration", 1), 0);
    EXPECT_TRUE(StoredSettings::HasKey("Name"));

    // Both numbers fit a double but lie beyond the float range of about 3.4e38, so GetFloat
    // returns the default instead of an infinity.
    WriteRaw(dir.Path() / StoredSettings::FILE_NAME, "{\"Volume\": 1e300, \"Pitch\": -1e39}");
    StoredSettings::Reload();
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Pitch", 0.5f), 0.5f);
}
