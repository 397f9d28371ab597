/*
 * Checks how the game's credentials, the back end's settings and the configuration seed are loaded
 * from files and environment variables. ScopedEnv sets or clears a variable for one scope and puts
 * the old value back, so the machine's own environment does not leak into a test or out of it.
 * Faulty input does not throw: loaders log an error and go on with an empty value, a default or
 * the entries that are left.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "tests/engine/Sdk/LiveOps/LiveOpsTestSupport.h"

using namespace LiveOpsTest;

namespace {
// Passing nullptr for the value removes the variable, which differs from setting it to an empty
// text. The environment belongs to the whole process, so this is not for use while other threads
// read it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // the variable is changed below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // No saved value means that the variable did not exist before, so it is removed again
        // instead of being left empty.
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Just the pointer is kept and the destructor uses it again, so the name must outlive this
    // object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};
}  // namespace

using LiveOpsSettingsTest = LiveOpsFixture;

TEST_F(LiveOpsSettingsTest, ShippedCredentialsAreAcceptedByTheShippedBackEnd) {
    // Both variables are cleared because they take precedence over the file, and the test is about
    // the shipped values.
    ScopedEnv id("RAMFOLD_LIVEOPS_GAME_ID", nullptr);
    ScopedEnv token("RAMFOLD_LIVEOPS_TOKEN", nullptr);
    const auto secrets = LoadGameSecrets(ContentDir());
    EXPECT_EQ(secrets.GameId.size(), 36U);
    EXPECT_EQ(secrets.GameToken.size(), 24U);
    const auto backend = LoadBackendSettings(ContentDir());
    EXPECT_EQ(secrets.GameId, backend.GameId);
    EXPECT_EQ(secrets.GameToken, backend.GameToken);
    const auto seed = LoadConfigurationSeed(backend.SeedFolder);
    ASSERT_FALSE(seed.empty());
    for (const auto& s : seed) {
        EXPECT_FALSE(s.ConfigurationName.empty()) << s.Key;
        // A record names its type in "$type", and in the shipped seed that must be the key it is
        // filed under.
        for (const auto& r : s.Records) EXPECT_EQ(r.value("$type", ""), s.Key);
    }
}

TEST_F(LiveOpsSettingsTest, EnvironmentOverridesTheSettingsFileAndMissingValuesAreLogged) {
    WriteText(root / "content" / "liveops" / "settings.json", R"({"game_id":"file-id","game_token":"file-token"})");
    {
        ScopedEnv id("RAMFOLD_LIVEOPS_GAME_ID", "env-id");
        ScopedEnv token("RAMFOLD_LIVEOPS_TOKEN", nullptr);
        const auto secrets = LoadGameSecrets(root / "content");
        // The two values are looked up separately: the id comes from the environment and the
        // token, not set there, from the file.
        EXPECT_EQ(secrets.GameId, "env-id");
        EXPECT_EQ(secrets.GameToken, "file-token");
    }
    ScopedEnv id("RAMFOLD_LIVEOPS_GAME_ID", nullptr);
    ScopedEnv token("RAMFOLD_LIVEOPS_TOKEN", nullptr);
    Engine::Log::Capture capture;
    // A folder that does not exist gives empty credentials and a logged error, not an exception.
    const auto missing = LoadGameSecrets(root / "nowhere");
    EXPECT_TRUE(missing.GameId.empty());
    EXPECT_TRUE(missing.GameToken.empty());
    EXPECT_FALSE(capture.Errors().empty());
}

TEST_F(LiveOpsSettingsTest, ContentDirFollowsTheEnvironment) {
    // The temporary path lives until the constructor returns, which is long enough because setenv
    // copies the value.
    ScopedEnv dir("RAMFOLD_CONTENT_DIR", (root / "content").c_str());
    EXPECT_EQ(ContentDir(), root / "content");
}

TEST_F(LiveOpsSettingsTest, SeedLoaderSkipsBadFilesAndEntries) {
    const auto folder = root / "seed2";
    WriteText(folder / "a.json", R"({"key":"A","version":1,"configuration_name":"a","records":[{"$type":"A"}]})");
    WriteText(folder / "b.json", "{ broken");
    WriteText(folder / "c.json", R"([{"key":"C","version":70000,"records":[]},
                                     {"key":"D","version":2,"records":[1]},
                                     {"key":"E","version":2,"records":[]}])");
    WriteText(folder / "notes.txt", "ignored");
    Engine::Log::Capture capture;
    const auto seed = LoadConfigurationSeed(folder);
    ASSERT_EQ(seed.size(), 2U);
    EXPECT_EQ(seed[0].Key, "A");
    EXPECT_EQ(seed[1].Key, "E");
    EXPECT_TRUE(seed[1].ConfigurationName.empty());  // served as it is
    // One error each for the broken file b.json, for C with version 70000 and for D, whose record
    // is a number and not an object. A bad entry does not cost its neighbours: E from the same
    // file is kept. notes.txt is passed over without an error.
    EXPECT_EQ(capture.Errors().size(), 3U);
}

TEST_F(LiveOpsSettingsTest, EventBoundsComeFromTheServerFileAndBadOnesKeepTheDefaults) {
    WriteText(root / "content" / "liveops" / "server.json",
              R"({"game_id":"g","game_token":"t","events_kept":5,"event_days_kept":0})");
    Engine::Log::Capture capture;
    const auto settings = LoadBackendSettings(root / "content");
    // The bounds are judged one by one: 5 is taken, while 0 days is refused with one error naming
    // its field and the default stays.
    EXPECT_EQ(settings.MaxEvents, 5);
    EXPECT_EQ(settings.MaxEventAgeDays, BackendSettings{}.MaxEventAgeDays);
    ASSERT_EQ(capture.Errors().size(), 1U);
    EXPECT_NE(capture.Errors()[0].find("event_days_kept"), std::string::npos);
}
