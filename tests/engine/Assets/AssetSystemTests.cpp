/*
 * Checks loading, counting, instantiating and releasing of assets against a temporary content
 * folder that the fixture fills with good and deliberately bad entries. Asynchronous requests
 * complete only when the frame loop is stepped, which Run does for the tests. Each successful load
 * or instantiation adds a reference to its key, and the matching release takes it away; at zero
 * the asset is unloaded. Failures show up as a faulted task, a null or a false result, mostly with
 * a logged error, and the tests check both. The last test reads the real content folder instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetCast.h"
#include "engine/Assets/AssetSystem.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Settings/ContentDirectory.h"
#include "tests/engine/Assets/AssetsTestContent.h"

using namespace Engine::Assets;
using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using Engine::Tasks::Task;

namespace {

struct Tuning {
    int speed = 0;
};
// Throws if "speed" is missing, is not a number, or if the document is not an object. AssetAs
// turns such a document into null, which the tests below rely on.
void from_json(const nlohmann::json& j, Tuning& t) { j.at("speed").get_to(t.speed); }

class AssetSystemTest : public ::testing::Test {
protected:
    AssetSystemTest() {
        // The asset system already exists when these files are written, because members are
        // initialised before the constructor body. It therefore has to read the catalogue later,
        // on first use.
        content.Write("assets/catalogue.json", R"({
            "assets": {
                "Tuning": { "path": "data/tuning.json", "kind": "data" },
                "Picture": { "path": "art/picture.svg", "kind": "raw" },
                "Broken": { "path": "data/broken.json" },
                "Gone": { "path": "data/gone.json" },
                "Escaping": { "path": "../outside.json" },
                "Absolute": { "path": "/etc/hostname" },
                "OddKind": { "path": "data/tuning.json", "kind": "prefab" }
            },
            "searchFolders": [ "config/local", "../up" ]
        })");
        content.Write("data/tuning.json", R"({ "speed": 7 })");
        content.Write("data/broken.json", "{ not json");
        content.Write("art/picture.svg", "<svg/>");
        content.Write("config/local/BotNameData.json", R"(["Ann", "Bob"])");
        // A decoy: it has the same name as the listed "Tuning" but another speed, so 7 or 99 tells
        // which file was loaded.
        content.Write("config/local/Tuning.json", R"({ "speed": 99 })");
    }

    // Runs a load to its end and hands back the task.
    template <typename T>
    Task<T> Run(Task<T> task) {
        // Gives up after three frames and returns the task as it is, so a load that never ends
        // fails the test's own check instead of hanging it.
        for (int i = 0; i < 3 && !task.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        return task;
    }

    FrameLoop loop{true};
    // Has to follow the loop it refers to, so that it is also undone before that loop is
    // destroyed.
    ScopedCurrentLoop current{loop};
    // Declared before the asset system, which takes its root folder from here.
    AssetsTesting::TempContent content;
    std::shared_ptr<AssetSystem> assets = std::make_shared<AssetSystem>(content.Root());
    Engine::Log::Capture log;
};

}  // namespace

TEST_F(AssetSystemTest, LoadEndsOnALaterFrameAndSharesOneCountedAsset) {
    EXPECT_TRUE(Run(assets->InitializeAsync()).IsCompletedSuccessfully());
    log.Clear();  // the fixture's catalogue has bad entries on purpose
    auto first = assets->LoadAsync("Tuning");
    // Even a small local file never completes within the call, so callers can count on the result
    // arriving on a later frame.
    EXPECT_FALSE(first.IsCompleted());
    loop.Step(1.0 / 60.0);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    auto asset = first.Result();
    ASSERT_TRUE(AssetAs<DataAsset>(asset));
    EXPECT_EQ(AssetAs<Tuning>(asset)->speed, 7);  // the listed entry wins over the search folder

    auto second = Run(assets->LoadAsync("Tuning"));
    // The same object, not an equal copy: the second load only raises the count.
    EXPECT_EQ(second.Result(), asset);
    EXPECT_EQ(assets->ReferenceCount("Tuning"), 2);

    // Two loads need two releases; the count goes from 2 through 1 to 0, and then nothing stays
    // loaded. The local pointer still keeps the object itself alive.
    EXPECT_TRUE(assets->Release(asset));
    EXPECT_TRUE(assets->Release(asset));
    EXPECT_EQ(assets->ReferenceCount("Tuning"), 0);
    EXPECT_EQ(assets->LoadedCount(), 0U);
    EXPECT_TRUE(log.Errors().empty());

    // A surplus release is refused with an error line and does not throw or push the count below
    // zero.
    EXPECT_FALSE(assets->Release(asset));  // one release too many
    EXPECT_TRUE(log.Contains("released twice?"));
}

TEST_F(AssetSystemTest, KeysThatCannotBeLoadedFailWithALoggedError) {
    struct Case {
        std::string key;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"Nope", "[Assets] No asset with key \"Nope\""},
        {"Broken", "is not valid JSON (key \"Broken\")"},
        {"Gone", "Cannot read"},
        {"Escaping", "No asset with key \"Escaping\""},  // refused when the catalogue was read
        {"Absolute", "No asset with key \"Absolute\""},
        {"OddKind", "No asset with key \"OddKind\""},
        // an unlisted key is a file name, never a path
        {"../data/tuning", "No asset with key \"../data/tuning\""},
        {"local/BotNameData", "No asset with key"},
        {".hidden", "No asset with key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each key, so a message from an earlier case cannot satisfy this one.
        log.Clear();
        auto task = assets->LoadAsync(c.key);
        // Bad keys fail on a later frame as well, so callers handle success and failure in the
        // same way.
        EXPECT_FALSE(task.IsCompleted());
        task = Run(std::move(task));
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_THROW(task.Result(), AssetLoadException);
        // back() must not be called on an empty list, hence the guard in the failure message.
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Errors().empty() ? "" : log.Errors().back());
        // A failed load holds no reference, so the caller has nothing to release.
        EXPECT_EQ(assets->ReferenceCount(c.key), 0);
    }
}

TEST_F(AssetSystemTest, CatalogueRefusesEntriesOutsideTheContentFolder) {
    const auto& catalogue = assets->Catalogue();
    // Seven entries less the three refused ones. Broken and Gone are counted because their paths
    // are acceptable; what is behind a path is examined only on loading.
    EXPECT_EQ(catalogue.Size(), 4U);  // Tuning, Picture, Broken, Gone
    // "config/local" is kept and "../up" is dropped, so one bad folder does not discard the list.
    ASSERT_EQ(catalogue.SearchFolders().size(), 1U);
    EXPECT_TRUE(log.Contains("entry \"Escaping\" has no path inside the content folder"));
    EXPECT_TRUE(log.Contains("entry \"Absolute\" has no path inside the content folder"));
    EXPECT_TRUE(log.Contains("entry \"OddKind\" has kind \"prefab\""));
    EXPECT_TRUE(log.Contains("search folder \"../up\" is not inside the content folder"));
}

TEST_F(AssetSystemTest, UnlistedKeysResolveInTheSearchFoldersAndRawFilesKeepTheirBytes) {
    // The key has no catalogue entry; it becomes config/local/BotNameData.json through the search
    // folder.
    auto names = Run(assets->LoadAsync("BotNameData"));
    ASSERT_TRUE(names.IsCompletedSuccessfully());
    EXPECT_EQ(AssetAs<std::vector<std::string>>(names.Result())->size(), 2U);

    auto picture = Run(assets->LoadAsync("Picture"));
    auto raw = AssetAs<RawAsset>(picture.Result());
    ASSERT_TRUE(raw);
    // The text "<svg/>" is six bytes long, so nothing was added or converted.
    EXPECT_EQ(raw->Bytes().size(), 6U);
    EXPECT_FALSE(AssetAs<DataAsset>(raw));
    EXPECT_FALSE(AssetAs<Tuning>(raw));
}

TEST_F(AssetSystemTest, AssetOfAnotherTypeGivesNull) {
    // The key is in neither the catalogue nor a search folder, so this builder is its only source.
    assets->RegisterBuilder("View", [] { return std::make_shared<GameObject>("View"); });
    auto view = Run(assets->LoadAsync("View")).Result();
    EXPECT_TRUE(AssetAs<GameObject>(view));
    EXPECT_FALSE(AssetAs<DataAsset>(view));
    EXPECT_FALSE(AssetAs<Tuning>(view));

    auto names = Run(assets->LoadAsync("BotNameData")).Result();
    // The document is a JSON array, so reading "speed" from it throws and the cast gives null.
    EXPECT_FALSE(AssetAs<Tuning>(names));  // a document that does not read as the type
    EXPECT_FALSE(AssetAs<GameObject>(names));
}

TEST_F(AssetSystemTest, BuildersAnswerBeforeTheCatalogueAndWorkWithoutOne) {
    AssetsTesting::TempContent empty;
    auto bare = std::make_shared<AssetSystem>(empty.Root());
    // A missing catalogue is logged but does not fail initialisation, so a system that uses only
    // builders still starts.
    EXPECT_TRUE(Run(bare->InitializeAsync()).IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("catalogue.json: cannot be read; only registered assets can be loaded"));

    int built = 0;
    bare->RegisterBuilder("Tuning", [&built] {
        ++built;
        return std::make_shared<DataAsset>("Tuning", nlohmann::json{{"speed", 3}});
    });
    // Neither load is released before the other, so the first object is still held and the builder
    // has no reason to run again.
    auto a = Run(bare->LoadAsync("Tuning")).Result();
    auto b = Run(bare->LoadAsync("Tuning")).Result();
    EXPECT_EQ(AssetAs<Tuning>(a)->speed, 3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(built, 1);  // loaded once while referenced

    // An empty pointer from a builder counts as a failed load, not as a null asset.
    bare->RegisterBuilder("Nothing", [] { return std::shared_ptr<Object>(); });
    auto nothing = Run(bare->LoadAsync("Nothing"));
    EXPECT_TRUE(nothing.IsFaulted());
    EXPECT_TRUE(log.Contains("The builder of key \"Nothing\" made nothing"));
}

TEST_F(AssetSystemTest, InstancesAreTrackedUnderTheirParentAndReleasedOnce) {
    assets->RegisterBuilder("Card", [] { return std::make_shared<GameObject>("Card"); });
    auto root = std::make_shared<GameObject>("Canvas");

    auto task = assets->InstantiateAsync("Card", root);
    EXPECT_FALSE(task.IsCompleted());
    task = Run(std::move(task));
    auto card = task.Result();
    auto other = Run(assets->InstantiateAsync("Card", root)).Result();
    ASSERT_TRUE(card && other);
    // Instances are separate objects, while the references to their shared template are counted
    // under one key: two instances, count 2.
    EXPECT_NE(card, other);
    EXPECT_EQ(card->Parent(), root);
    EXPECT_EQ(root->Children().size(), 2U);
    EXPECT_EQ(assets->InstanceCount(), 2U);
    EXPECT_EQ(assets->ReferenceCount("Card"), 2);

    // Releasing destroys the instance, detaches it from its parent and gives back one reference,
    // so both the children and the count go from 2 to 1.
    EXPECT_TRUE(assets->ReleaseInstance(card));
    EXPECT_TRUE(card->IsDestroyed());
    EXPECT_EQ(root->Children().size(), 1U);
    EXPECT_EQ(assets->ReferenceCount("Card"), 1);
    EXPECT_TRUE(log.Errors().empty());

    // The system still recognises an instance it has released, so the repeat is reported as an
    // error and the count is left alone.
    EXPECT_FALSE(assets->ReleaseInstance(card));
    EXPECT_TRUE(log.Contains("ReleaseInstance of \"Card\", which is already destroyed"));

    log.Clear();
    auto foreign = std::make_shared<GameObject>("Foreign");
    // An object the system did not create gives false without an error and is not destroyed;
    // getting rid of it stays with the caller.
    EXPECT_FALSE(assets->ReleaseInstance(foreign));
    EXPECT_FALSE(foreign->IsDestroyed());
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_TRUE(assets->ReleaseInstance(other));
    EXPECT_EQ(assets->InstanceCount(), 0U);
    // The last instance took the last reference with it, so the template is unloaded too.
    EXPECT_EQ(assets->LoadedCount(), 0U);
}

TEST_F(AssetSystemTest, InstantiationFailuresFailTheTaskAndHoldNoReference) {
    assets->RegisterBuilder("NotAnObject", [] { return std::make_shared<DataAsset>("x", nlohmann::json::object()); });
    assets->RegisterBuilder("Card", [] { return std::make_shared<GameObject>("Card"); });
    auto deadParent = std::make_shared<GameObject>("Dead");
    // The parent is destroyed but still held by the pointer, so the system has to check its state
    // and not just for null.
    deadParent->Destroy();

    struct Case {
        std::string key;
        std::shared_ptr<GameObject> parent;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"Missing", nullptr, "No asset with key \"Missing\""},
        {"Tuning", nullptr, "Key \"Tuning\" is not an object template"},
        {"NotAnObject", nullptr, "made no game object"},
        {"Card", deadParent, "under a destroyed parent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto task = Run(assets->InstantiateAsync(c.key, c.parent));
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_TRUE(log.Contains(c.logged));
        // "Tuning" loads properly before it is found not to be a template, so the reference taken
        // for that load has to be given back when the task fails.
        EXPECT_EQ(assets->ReferenceCount(c.key), 0);
    }
    EXPECT_EQ(assets->InstanceCount(), 0U);
}

TEST_F(AssetSystemTest, ResourcesComeFromBuildersOrTheResourcesFolder) {
    // Resources need no catalogue entry; they are looked up under resources/ when asked for.
    content.Write("resources/Components/Audio/AudioMixer.json", R"({ "groups": ["Master", "Sfx", "Music"] })");
    content.Write("resources/Components/Icon.png", "PNG");
    assets->RegisterResource("Components/Audio/ChannelSfx", [] { return std::make_shared<GameObject>("ChannelSfx"); });

    // A path without an extension finds the .json file, while "Icon.png" below is used as written
    // and comes back as raw bytes.
    EXPECT_TRUE(AssetAs<DataAsset>(assets->LoadResource("Components/Audio/AudioMixer")));
    EXPECT_TRUE(AssetAs<RawAsset>(assets->LoadResource("Components/Icon.png")));
    EXPECT_TRUE(AssetAs<GameObject>(assets->LoadResource("Components/Audio/ChannelSfx")));
    EXPECT_FALSE(assets->LoadResource("Components/Audio/Missing"));
    EXPECT_TRUE(log.Errors().empty());  // a missing resource is no error

    // A path that leaves the folder also gives null but is logged, unlike a resource that is
    // merely absent.
    EXPECT_FALSE(assets->LoadResource("../assets/catalogue"));
    EXPECT_TRUE(log.Contains("Resource path \"../assets/catalogue\" is not inside the resources folder"));

    auto later = assets->LoadResourceAsync("Components/Audio/AudioMixer");
    EXPECT_FALSE(later.IsCompleted());
    later = Run(std::move(later));
    EXPECT_TRUE(AssetAs<DataAsset>(later.Result()));
}

TEST_F(AssetSystemTest, ScenesLoadFromTheirBuildersAndUnloadOnce) {
    assets->RegisterScene("Main", [] {
        auto root = std::make_shared<GameObject>("Main");
        // The temporary pointer is gone after this line; the menu lives on because its parent
        // holds it.
        std::make_shared<GameObject>("Menu")->SetParent(root);
        return root;
    });
    EXPECT_TRUE(assets->HasScene("Main"));

    auto load = assets->LoadSceneAsync("Main");
    EXPECT_FALSE(load.IsCompleted());
    load = Run(std::move(load));
    auto scene = load.Result();
    EXPECT_EQ(assets->LoadedSceneNames(), std::vector<std::string>{"Main"});
    // Taken before the unload, so the test can check afterwards that the children were destroyed
    // along with the root.
    auto menu = scene->Root()->Children().at(0);

    auto unload = Run(assets->UnloadSceneAsync(scene));
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_FALSE(scene->IsLoaded());
    EXPECT_TRUE(menu->IsDestroyed());
    EXPECT_TRUE(assets->LoadedSceneNames().empty());
    EXPECT_TRUE(log.Errors().empty());

    // A second unload still completes successfully and only logs an error, so awaiting it twice
    // does not throw.
    EXPECT_TRUE(Run(assets->UnloadSceneAsync(scene)).IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("Unload of scene \"Main\", which is not loaded"));

    auto missing = Run(assets->LoadSceneAsync("Game"));
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(log.Contains("No scene with key \"Game\""));
}

// Runs without the fixture because it checks the content the game ships with, not the temporary
// folder.
TEST(AssetCatalogueShipped, EveryEntryIsReadableAndTheSettingsLoad) {
    FrameLoop loop{true};
    ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    const auto root = Engine::Settings::ContentDirectory();
    const auto catalogue = AssetCatalogue::Load(root);
    // The bad entries in the fixture's catalogue are logged when it is read; here one such line
    // fails the test.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_GE(catalogue.Size(), 2U);
    for (const auto* key : {"DeploymentSettings", "NetworkSettings"}) {
        const auto* entry = catalogue.Find(key);
        // Stops the test here, since the entry is dereferenced on the next line.
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_TRUE(std::filesystem::is_regular_file(root / entry->path)) << key;
    }
    ASSERT_NE(catalogue.Find("BoostersData"), nullptr);
    // Pins the exact path, so moving the file means changing the catalogue and this test together.
    EXPECT_EQ(catalogue.Find("BoostersData")->path, "config/local/BoostersData.json");
}
