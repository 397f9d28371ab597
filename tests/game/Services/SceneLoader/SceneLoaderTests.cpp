/*
 * Loads and unloads small in-memory scenes through SceneLoader, using a real SceneManager and
 * AssetSystem stepped by a manual loop. The parameterized tests run the same checks on a scene
 * known to the scene manager and on one known just to the asset system, since the loader keeps
 * separate records of the two. The plain fixture tests cover unknown names, scenes loaded behind
 * the loader's back and Single loads. The fixture's counters for builds and finished announcements
 * tell a reused scene from a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/SceneLoader/SceneLoader.h"

namespace QuorvexGames::Ramfold::Services::SceneLoader {
namespace {

using Engine::Scene::LoadSceneMode;

// Where a test scene comes from.
enum class Source { BuiltIn, Content };

// GoogleTest finds this by argument-dependent lookup and prints the source by name in failure
// messages.
void PrintTo(Source source, std::ostream* out) { *out << (source == Source::BuiltIn ? "built-in" : "content"); }

// Bootstrap is loaded through the manager before the loader is built, because the loader takes the
// scene active at that moment as its current one.
class SceneLoaderFixture : public ::testing::Test {
protected:
    SceneLoaderFixture() {
        DebugManager::EnableLogs = true;
        scenes.RegisterScene("Bootstrap", [](Engine::Scene::Scene& s) { s.CreateRoot("Startup"); });
        scenes.LoadScene("Bootstrap", LoadSceneMode::Single);
        // The content loader and the scene loader share one scene manager, so scenes from both
        // sources show up in the same list of loaded scenes.
        loader = std::make_shared<SceneLoader>(std::make_shared<ContentSceneLoader>(assets, scenes), scenes);
        _finished = loader->SceneLoadingFinished().Subscribe([this] { ++finished; });
    }
    ~SceneLoaderFixture() override { DebugManager::EnableLogs = false; }

    // "Main" as a built-in scene, or only in the asset system.
    void AddMain(Source source) {
        // Both sources use this builder, so builds counts real constructions; a reused scene does
        // not raise it.
        auto build = [this](Engine::Scene::Scene& s) {
            ++builds;
            s.CreateRoot("MainRoot");
        };
        if (source == Source::BuiltIn) {
            scenes.RegisterScene("Main", build);
            return;
        }
        auto* manager = &scenes;
        // The content variant creates its scene when the asset is loaded and returns an object
        // holding the scene's handle, which ties the asset to that one scene.
        assets->RegisterScene("Main", [manager, build]() -> std::shared_ptr<Engine::Assets::GameObject> {
            auto* scene = manager->CreateScene("Main");
            build(*scene);
            return std::make_shared<Engine::Scene::SceneObject>("Main", *manager, scene->Handle());
        });
    }

    // Takes the task by value and gives it back, so the caller can inspect it. It pumps at most
    // five frames; a task still open after that is returned as it is and fails the caller's check.
    template <typename T>
    T Run(T task) {
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        return task;
    }

    // Counts by name rather than looking for a first match, so a duplicate scene is noticed.
    int CopiesOf(const std::string& name) const {
        int count = 0;
        for (auto* s : scenes.LoadedScenes()) count += s->Name() == name ? 1 : 0;
        return count;
    }

    Engine::Log::Capture log;
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<SceneLoader> loader;
    int finished = 0;
    int builds = 0;

private:
    // Declared last, so the handler is gone before the counter it raises.
    Engine::Reactive::Event<>::Subscription _finished;
};

class SceneLoaderTest : public SceneLoaderFixture, public ::testing::WithParamInterface<Source> {};

TEST_P(SceneLoaderTest, LoadsAdditivelyAndAnnouncesOnce) {
    AddMain(GetParam());
    EXPECT_EQ(loader->CurrentActiveSceneName(), "Bootstrap") << "the scene active when the service was built";
    // The load must not finish inside the call, and nothing may be announced before frames have
    // passed.
    auto load = loader->LoadSceneAsync("Main", LoadSceneMode::Additive);
    EXPECT_FALSE(load.IsCompleted()) << "the caller really waits";
    EXPECT_EQ(finished, 0);
    load = Run(std::move(load));
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(loader->CurrentActiveSceneName(), "Main");
    EXPECT_EQ(finished, 1);
    EXPECT_NE(scenes.FindNode("MainRoot"), nullptr);
    EXPECT_NE(scenes.FindNode("Startup"), nullptr) << "additive keeps the start-up scene";
    EXPECT_TRUE(log.Contains("Load scene name => Main"));
    if (GetParam() == Source::BuiltIn) {
        // Bootstrap is not listed, since the manager loaded it and not this service.
        EXPECT_EQ(loader->LoadedBuildInScenes(), std::vector<std::string>{"Main"});
    } else {
        // A content scene is recorded by the content side and must stay out of the built-in list.
        EXPECT_TRUE(loader->HasContentScene("Main"));
        EXPECT_TRUE(loader->LoadedBuildInScenes().empty());
    }
}

// The second load succeeds and is announced like the first, yet it runs no builder and adds no
// copy.
TEST_P(SceneLoaderTest, ASecondLoadReusesTheLoadedScene) {
    AddMain(GetParam());
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Main", LoadSceneMode::Additive)).IsCompletedSuccessfully());
    auto again = Run(loader->LoadSceneAsync("Main", LoadSceneMode::Additive));
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(CopiesOf("Main"), 1);
    EXPECT_EQ(finished, 2) << "every load is announced";
    // One entry for a built-in scene and none for a content scene; two would mean the reuse was
    // recorded again.
    EXPECT_LE(loader->LoadedBuildInScenes().size(), 1U);
}

TEST_P(SceneLoaderTest, OverlappingLoadsOfOneSceneMakeOneCopy) {
    AddMain(GetParam());
    auto first = loader->LoadSceneAsync("Main", LoadSceneMode::Additive);
    // Called before any frame, while the first load is still open, so there is no finished scene
    // to find yet and the two calls have to share the work.
    auto second = loader->LoadSceneAsync("Main", LoadSceneMode::Additive);
    // These frames move both loads on. If the second is done by then, its Run returns without a
    // step.
    first = Run(std::move(first));
    second = Run(std::move(second));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(CopiesOf("Main"), 1);
    EXPECT_EQ(finished, 2);
}

TEST_P(SceneLoaderTest, UnloadingTheCurrentSceneGivesTheNameBack) {
    AddMain(GetParam());
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Main", LoadSceneMode::Additive)).IsCompletedSuccessfully());
    ASSERT_TRUE(Run(loader->UnloadSceneAsync("Main")).IsCompletedSuccessfully());
    // One more frame before the scene is counted, so the removal may finish after the task does.
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(CopiesOf("Main"), 0);
    EXPECT_EQ(scenes.FindNode("MainRoot"), nullptr);
    // With Main gone, the name falls back to the scene that was active before it.
    EXPECT_EQ(loader->CurrentActiveSceneName(), "Bootstrap");
    EXPECT_TRUE(loader->LoadedBuildInScenes().empty());
    EXPECT_FALSE(loader->HasContentScene("Main"));

    // Loaded afresh after the unload.
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Main", LoadSceneMode::Additive)).IsCompletedSuccessfully());
    // A second build shows that no record of the unloaded scene was reused.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(CopiesOf("Main"), 1);
}

// The generator replaces the index in the test names, so a failure ends in BuiltIn or Content.
INSTANTIATE_TEST_SUITE_P(Sources, SceneLoaderTest, ::testing::Values(Source::BuiltIn, Source::Content),
                         [](const auto& info) { return std::string(info.param == Source::BuiltIn ? "BuiltIn" : "Content"); });

using SceneLoaderFailures = SceneLoaderFixture;

// The name is registered with neither source, so the task faults, and the current name, the
// announcements and the load line stay as they were.
TEST_F(SceneLoaderFailures, AnUnknownSceneFailsWithAnErrorLineAndChangesNothing) {
    auto load = Run(loader->LoadSceneAsync("Nowhere", LoadSceneMode::Additive));
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_TRUE(log.Contains("Scene(Invalid)")) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(loader->CurrentActiveSceneName(), "Bootstrap");
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(log.Contains("Load scene name => Nowhere"));
}

// The loader did not load Bootstrap itself, so it has to find the copy among the manager's scenes.
TEST_F(SceneLoaderFailures, TheStartUpSceneLoadedBeforeTheServiceIsReused) {
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Bootstrap", LoadSceneMode::Additive)).IsCompletedSuccessfully());
    EXPECT_EQ(CopiesOf("Bootstrap"), 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SceneLoaderFailures, UnloadingANameNeverLoadedDoesNothing) {
    // Registered but not loaded: the name is known, yet there is nothing to unload, and that
    // counts as success without an error line.
    scenes.RegisterScene("Main", [](Engine::Scene::Scene& s) { s.CreateRoot("MainRoot"); });
    auto unload = Run(loader->UnloadSceneAsync("Main"));
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_EQ(loader->CurrentActiveSceneName(), "Bootstrap");
    EXPECT_NE(scenes.FindNode("Startup"), nullptr) << "nothing else was unloaded";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SceneLoaderFailures, ASingleLoadForgetsTheScenesItReplaced) {
    scenes.RegisterScene("Main", [](Engine::Scene::Scene& s) { s.CreateRoot("MainRoot"); });
    scenes.RegisterScene("Game", [](Engine::Scene::Scene& s) { s.CreateRoot("GameRoot"); });
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Main", LoadSceneMode::Additive)).IsCompletedSuccessfully());
    // Single mode replaces Bootstrap and Main, so the loader's list has to shrink to Game alone.
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Game", LoadSceneMode::Single)).IsCompletedSuccessfully());
    EXPECT_EQ(loader->LoadedBuildInScenes(), std::vector<std::string>{"Game"});
    ASSERT_TRUE(Run(loader->LoadSceneAsync("Main", LoadSceneMode::Additive)).IsCompletedSuccessfully());
    // A stale record of Main would make the loader reuse a scene that no longer exists, and the
    // count would be 0.
    EXPECT_EQ(CopiesOf("Main"), 1) << "loaded again, not taken for the unloaded copy";
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
