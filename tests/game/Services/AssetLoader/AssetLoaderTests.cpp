/*
 * Checks AssetLoader over a real AssetSystem that reads a temporary content folder. Tests start a
 * load or an instantiation, then use Run to step the frame loop until the task ends, and look at
 * the result, the failure or the captured error log. They separate three outcomes: an asset, a
 * null with success, and a fault with a set message. The rest covers which instances a release or
 * Dispose may destroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/AssetLoader/AssetLoaderExceptions.h"
#include "tests/engine/Assets/AssetsTestContent.h"

using namespace QuorvexGames::Ramfold::Services::AssetLoader;
using Engine::Assets::AssetSystem;
using Engine::Assets::DataAsset;
using Engine::Assets::GameObject;
using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using Engine::Tasks::Task;

namespace {

struct BotNameData {
    std::vector<std::string> names;
};
// Found by argument-dependent lookup, so it must stay in the namespace of BotNameData. at() throws
// when "names" is absent.
void from_json(const nlohmann::json& j, BotNameData& d) { j.at("names").get_to(d.names); }

class AssetLoaderTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. The catalogue lists no assets, so
    // "BotNameData" is found through the search folder, as config/local/BotNameData.json, and
    // "LoadingView" through the registered builder.
    AssetLoaderTest() {
        content.Write("assets/catalogue.json", R"({ "assets": {}, "searchFolders": ["config/local"] })");
        content.Write("config/local/BotNameData.json", R"({ "names": ["Ann", "Bob", "Cid"] })");
        assets->RegisterBuilder("LoadingView", [] { return std::make_shared<GameObject>("LoadingView"); });
    }

    template <typename T>
    Task<T> Run(Task<T> task) {
        // Three frames at most, so a task that never ends cannot hang the test; it comes back
        // unfinished and the caller's checks fail.
        for (int i = 0; i < 3 && !task.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        return task;
    }

    template <typename E, typename T>
    std::string FailureOf(Task<T>& task) {
        // Result() rethrows the task's failure. An exception of another type gives a fixed text,
        // so comparing the message checks the type too.
        try {
            task.Result();
        } catch (const E& e) {
            return e.what();
        } catch (...) {
            return "another exception";
        }
        return "no failure";
    }

    // Order matters: current needs loop, assets needs the content folder, and loader needs assets.
    // Destruction runs in reverse.
    FrameLoop loop{true};
    ScopedCurrentLoop current{loop};
    AssetsTesting::TempContent content;
    std::shared_ptr<AssetSystem> assets = std::make_shared<AssetSystem>(content.Root());
    std::shared_ptr<AssetLoader> loader = std::make_shared<AssetLoader>(assets);
    Engine::Log::Capture log;
};

}  // namespace

TEST_F(AssetLoaderTest, StartsWithTheCatalogueAndNeedsNoNetwork) {
    EXPECT_FALSE(loader->IsNeedCheckInternet());
    auto init = Run(loader->InitializeAsync());
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(assets->IsInitialized());
}

TEST_F(AssetLoaderTest, LoadsTypedAssetsAndGivesNullForAnotherType) {
    auto names = loader->LoadAsync<BotNameData>("BotNameData");
    // Even a small local file is not ready at once; the loop has to run first.
    EXPECT_FALSE(names.IsCompleted());
    names = Run(std::move(names));
    ASSERT_TRUE(names.Result());
    EXPECT_EQ(names.Result()->names.size(), 3U);

    auto view = Run(loader->LoadAsync<GameObject>("LoadingView"));
    EXPECT_EQ(view.Result()->Name(), "LoadingView");

    // An existing key of another type succeeds with null and logs nothing, in both directions.
    // Only a missing key faults the task, as the next test shows.
    auto wrong = Run(loader->LoadAsync<GameObject>("BotNameData"));
    ASSERT_TRUE(wrong.IsCompletedSuccessfully());
    EXPECT_EQ(wrong.Result(), nullptr);
    auto wrongData = Run(loader->LoadAsync<BotNameData>("LoadingView"));
    EXPECT_EQ(wrongData.Result(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetLoaderTest, MissingKeyFailsWithTheLoadError) {
    auto task = Run(loader->LoadAsync<DataAsset>("ShopView"));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(FailureOf<AssetLoadException>(task), "[AssetsService] Missing addressable by key ShopView");
}

TEST_F(AssetLoaderTest, FailedInstantiationFailsWithTheNotFoundError) {
    // The key exists but holds data, not a game object, so the loading works and the instantiation
    // fails.
    auto task = Run(loader->CreateInstanceAsync("BotNameData", nullptr));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(FailureOf<AssetNotFoundException>(task),
              "[AssetsService] Failed to instantiate addressable by path BotNameData");
    // the failed entry in the list does not trouble a later release of all
    loader->ReleaseAllInstances();
}

TEST_F(AssetLoaderTest, ReleasesTouchOnlyLiveInstancesItMade) {
    auto root = std::make_shared<GameObject>("Canvas");
    auto view = Run(loader->CreateInstanceAsync("LoadingView", root)).Result();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Parent(), root);

    loader->ReleaseInstance(view);
    EXPECT_TRUE(view->IsDestroyed());
    loader->ReleaseInstance(view);  // finds it destroyed: nothing to do, nothing logged
    loader->ReleaseInstance(nullptr);
    // Neither a data asset nor a game object made elsewhere is the loader's to release; both are
    // ignored without an error, and the foreign object stays alive.
    loader->ReleaseInstance(std::make_shared<DataAsset>("data", nlohmann::json::object()));
    auto foreign = std::make_shared<GameObject>("Foreign");
    loader->ReleaseInstance(foreign);
    EXPECT_FALSE(foreign->IsDestroyed());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(assets->InstanceCount(), 0U);
}

TEST_F(AssetLoaderTest, DisposeReleasesEveryInstanceStillThere) {
    auto root = std::make_shared<GameObject>("Canvas");
    std::vector<std::shared_ptr<GameObject>> views;
    // Dispose meets three states: views[0] is alive, views[1] already released and views[2]
    // destroyed behind the loader's back. It must destroy the first and pass over the others
    // without logging.
    for (int i = 0; i < 3; ++i) views.push_back(Run(loader->CreateInstanceAsync("LoadingView", root)).Result());
    loader->ReleaseInstance(views[1]);
    views[2]->Destroy();  // gone by other means

    loader->Dispose();
    EXPECT_TRUE(views[0]->IsDestroyed());
    EXPECT_TRUE(root->Children().empty());
    EXPECT_FALSE(assets->IsTrackedInstance(views[0]));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetLoaderTest, MissingResourcesGiveNothingWithoutAnError) {
    content.Write("resources/Components/Audio/AudioMixer.json", R"({ "names": ["Master"] })");
    // A wrong type and an absent file both give null here. The asynchronous form does the same and
    // completes successfully, unlike LoadAsync with a missing key.
    EXPECT_TRUE(loader->LoadFromResources<DataAsset>("Components/Audio/AudioMixer"));
    EXPECT_FALSE(loader->LoadFromResources<GameObject>("Components/Audio/AudioMixer"));
    EXPECT_FALSE(loader->LoadFromResources<DataAsset>("Components/Audio/ChannelSfx"));

    auto later = Run(loader->LoadFromResourcesAsync("Components/Audio/ChannelMusic"));
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(later.Result(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}
