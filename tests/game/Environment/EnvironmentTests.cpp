/*
 * Checks how the kind of build and an optional request together select the environment, and how
 * that choice drives the debug console and the log switch. The selected type and the switch are
 * static and outlive each environment object, so the fixture's destructor initialises a production
 * environment to reset them. Run sets the console callback before InitializeAsync, and the tests
 * then read the effects.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Log/Log.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/Environment.h"

using QuorvexGames::Ramfold::DebugManager;
using EnvType = QuorvexGames::Ramfold::Environment::EnvironmentType;
using QuorvexGames::Ramfold::Environment::ParseEnvironmentType;
using Env = QuorvexGames::Ramfold::Environment::Environment;

namespace {

// Builds an environment as a build of the given kind would.
class EnvironmentOfBuild : public Env {
public:
    // Passes the build kind to the three-argument base constructor, so both kinds can be tested
    // whatever setting this binary was built with.
    EnvironmentOfBuild(std::optional<EnvType> requested, bool showLogs, EnvType build)
        : Env(requested, showLogs, build) {}
};

struct EnvironmentTest : ::testing::Test {
    Engine::Log::Capture log;
    bool consoleActivated = false;

    // Members are destroyed after this body, so the capture still takes lines written here.
    ~EnvironmentTest() override {
        // Later tests run in the default environment with the default log switch.
        Env prod(EnvType::Prod, false);
        auto t = prod.InitializeAsync();
    }
    void Run(Env& env) {
        env.SetDebugConsole([this] { consoleActivated = true; });
        auto t = env.InitializeAsync();
        // Nothing here steps a loop, so initialisation must be finished on return. A failed
        // assertion leaves Run but not the calling test.
        ASSERT_TRUE(t.IsCompletedSuccessfully());
    }
};

TEST_F(EnvironmentTest, BuildAndRequestDecideTheEnvironment) {
    struct Case {
        EnvType build;
        std::optional<EnvType> requested;
        bool showLogs;
        EnvType expected;
        bool console;
        bool logs;
        bool refused;
    };
    // A Prod build refuses a Dev request with an error and ignores showLogs as well. A Dev build
    // defaults to Dev and accepts Prod. The console follows the resulting environment, while logs
    // need both Dev and showLogs.
    const Case cases[] = {
        {EnvType::Prod, std::nullopt, false, EnvType::Prod, false, false, false},
        {EnvType::Prod, EnvType::Dev, true, EnvType::Prod, false, false, true},
        {EnvType::Dev, std::nullopt, true, EnvType::Dev, true, true, false},
        {EnvType::Dev, EnvType::Prod, false, EnvType::Prod, false, false, false},
        {EnvType::Dev, EnvType::Dev, false, EnvType::Dev, true, false, false},
    };
    for (const auto& c : cases) {
        // One fixture serves all rows, so the error from the second row would otherwise count as a
        // refusal in the third.
        log.Clear();
        consoleActivated = false;
        EnvironmentOfBuild env(c.requested, c.showLogs, c.build);
        Run(env);
        EXPECT_EQ(Env::EnvironmentType(), c.expected);
        EXPECT_EQ(env.IsDebugConsoleActive(), c.console);
        EXPECT_EQ(consoleActivated, c.console);
        EXPECT_EQ(DebugManager::EnableLogs, c.logs);
        EXPECT_EQ(!log.Errors().empty(), c.refused);
    }
}

TEST_F(EnvironmentTest, AnnouncesTheEnvironmentOnlyWithLogsOn) {
    EnvironmentOfBuild dev(std::nullopt, true, EnvType::Dev);
    Run(dev);
    EXPECT_TRUE(log.Contains("Current environment is Dev  !!!"));
    log.Clear();
    // The first run left the shared switch on, so this one also covers the change from on to off.
    EnvironmentOfBuild quiet(std::nullopt, false, EnvType::Dev);
    Run(quiet);
    EXPECT_FALSE(log.Contains("Current environment is"));
}

TEST_F(EnvironmentTest, ThisBuildsDefaultComesFromTheBuildSetting) {
    EXPECT_EQ(Env::BUILD_ENVIRONMENT, ParseEnvironmentType(RAMFOLD_DEFAULT_ENV).value_or(EnvType::Prod));
    Env fromFlag(ParseEnvironmentType("Dev"), true);
    Run(fromFlag);
    // A Dev build would honour the request, so these checks hold for Prod builds only.
    if (Env::BUILD_ENVIRONMENT == EnvType::Prod) {
        EXPECT_EQ(Env::EnvironmentType(), EnvType::Prod);
        EXPECT_FALSE(fromFlag.IsDebugConsoleActive());
        EXPECT_FALSE(DebugManager::EnableLogs);
    }
    EXPECT_EQ(ParseEnvironmentType("dev"), std::nullopt);
}

}  // namespace
