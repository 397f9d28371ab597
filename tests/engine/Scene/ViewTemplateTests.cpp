/*
 * Turns JSON view templates into node trees and checks how views bind to them and how the asset
 * system creates, nests and releases them. Tests either ask the asset system for a key and pump
 * frames until its task ends, or call the builder directly with inline JSON to reach its error
 * paths. Builder and binder do not throw on the bad input tried here: they log it, count it and
 * carry on, so the log captured by the fixture is checked beside the resulting nodes. A scene
 * loaded and unloaded through the same asset system is covered too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "engine/Assets/AssetSystem.h"
#include "engine/Log/Log.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/TemplateBinder.h"
#include "engine/Scene/ViewTemplate.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/BuiltinComponents.h"
#include "engine/UI/Selectable.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using namespace Engine::UI;
using SceneTesting::SceneFixture;

namespace {

// A missing file is not checked for: the stream then yields no input and parse throws, which fails
// the calling test.
nlohmann::json ReadContent(const std::string& relative) {
    std::ifstream in(Engine::Settings::ContentDirectory() / relative);
    return nlohmann::json::parse(in);
}

// The shape of a view class: binds its fields once, by path.
struct TestPanelView {
    // Paths start below the root and leave out its name. A failed Require gives null and the
    // constructor still finishes, so callers check binder.Ok() before they touch a field.
    explicit TestPanelView(Node& root) : binder(root, "TestPanelView") {
        title = binder.Require<Text>("Panel/Title");
        ok = binder.Require<Button>("Panel/OkButton");
        okLabel = binder.Require<Text>("Panel/OkButton/Label");
    }
    TemplateBinder binder;
    Text* title = nullptr;
    Button* ok = nullptr;
    Text* okLabel = nullptr;
};

// The log capture is the first member, so it is in place before the registry and asset system are
// built and it outlives them.
struct ViewTemplateTest : ::testing::Test, SceneFixture {
    ViewTemplateTest() { InstallViewTemplates(*assets, scenes, registry); }
    // Pumps at most three frames and stops early once the task has completed. The task is returned
    // even when still pending, so callers assert on its state before reading the result.
    template <typename T>
    Engine::Tasks::Task<T> Run(Engine::Tasks::Task<T> task) {
        for (int i = 0; i < 3 && !task.IsCompleted(); ++i) Frame();
        return task;
    }
    Engine::Log::Capture log;
    std::shared_ptr<ComponentRegistry> registry = MakeBuiltinRegistry();
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
};

}  // namespace

TEST_F(ViewTemplateTest, InstantiatesByKeyUnderTheParentInactiveBindsAndReleases) {
    auto& canvas = AddCanvas("Canvas");
    auto task = Run(assets->InstantiateAsync("TestPanelView", NodeObject::Wrap(canvas)));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto instance = std::dynamic_pointer_cast<NodeObject>(task.Result());
    ASSERT_TRUE(instance);
    Node* root = instance->GetNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), &canvas);
    EXPECT_EQ(root->TemplateKey(), "TestPanelView");
    EXPECT_FALSE(root->ActiveSelf()) << "templates ship inactive";

    TestPanelView view(*root);
    ASSERT_TRUE(view.binder.Ok());
    EXPECT_EQ(view.okLabel->Value, "OK");
    EXPECT_FLOAT_EQ(view.title->FontSize, 64);
    // The view binds exactly what its declaration beside the template lists.
    std::set<std::string> declared;
    const auto declaration = ReadContent("ui/TestPanelView.bindings.json");
    // Both sides are compared as sets, so order and repeats do not count. A path bound but not
    // declared fails, and so does one declared but not bound; the declared type is not compared.
    for (const auto& [path, type] : declaration["nodes"].items()) declared.insert(path);
    EXPECT_EQ(std::set<std::string>(view.binder.RequiredPaths().begin(), view.binder.RequiredPaths().end()), declared);

    int clicks = 0;
    auto sub = view.ok->OnClick.Subscribe([&clicks] { ++clicks; });
    // The tree is still inactive and has to be switched on before drawing and tapping can reach
    // it. The two texts expected are the title and the OK label.
    root->SetActive(true);
    Draw();
    EXPECT_EQ(renderer.texts.size(), 2U);
    // OK sits 60 units above the bottom of an 800 x 600 panel centred on the screen: 140 tall.
    Tap(540, 960 + 300 - 60 - 70);
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(assets->ReleaseInstance(instance));
    Frame();
    EXPECT_EQ(instance->GetNode(), nullptr);
    EXPECT_EQ(canvas.ChildCount(), 0U);
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Two of the three lookups fail and add one error each: the first finds no node, the second finds
// the node without the wanted component. The lookup after them still succeeds, so a miss does not
// stop the binding, but Ok() stays false.
TEST_F(ViewTemplateTest, AMissingNodeOrComponentIsAnErrorNamingTemplateAndPath) {
    auto built = ViewTemplate::Build(ReadContent("ui/TestPanelView.json"), "TestPanelView", *registry);
    EXPECT_EQ(built.Errors, 0);
    TemplateBinder binder(*built.Root, "BrokenView");
    EXPECT_EQ(binder.Require<Button>("Panel/Missing"), nullptr);
    EXPECT_EQ(binder.Require<Slider>("Panel/Title"), nullptr);
    EXPECT_NE(binder.Require<Text>("Panel/Title"), nullptr);
    EXPECT_FALSE(binder.Ok());
    ASSERT_EQ(binder.Errors().size(), 2U);
    EXPECT_TRUE(log.Contains("View template \"TestPanelView\" bound by BrokenView: node \"Panel/Missing\" does not exist"));
    EXPECT_TRUE(log.Contains("node \"Panel/Title\" has no Engine::UI::Slider component"));
}

// A row holds one faulty template and a fragment of the message it must log. Node paths in
// messages start at the root, so A under V is "V/A". A child without a name cannot be given a
// path, so the error names its parent V.
TEST_F(ViewTemplateTest, BadTemplateInputIsLoggedWithTheNodeAndBuiltWithDefaults) {
    struct Case {
        const char* json;
        const char* error;
    } const cases[] = {
        {R"({"name":"V","components":[{"type":"Sparkle"}]})", "node \"V\": unknown component type \"Sparkle\""},
        {R"({"name":"V","children":[{"name":"A","components":[{"type":"Image","color":"red"}]}]})",
         "node \"V/A\": \"color\" is not a colour"},
        {R"({"name":"V","children":[{"active":true}]})", "node \"V\": a child has no \"name\""},
        {R"({"name":"V","rect":{"sizeDelta":[1]}})", "\"sizeDelta\" is not a pair of numbers"},
        {R"({"name":"V","components":[{"type":"Button","target":"Nope"}]})", "\"target\" names node \"Nope\", which does not exist"},
        {R"({"name":"V","components":[{"type":"Image","imageType":"Tiled"}]})", "\"imageType\" is \"Tiled\", not one of Simple"},
        {R"({"name":"V","components":[{"type":"Canvas","sortingLayer":"Sky"}]})", "unknown sorting layer \"Sky\""},
        {R"({"name":"V","children":"none"})", "\"children\" is not a list"},
    };
    for (const auto& c : cases) {
        // Without this, a message left by an earlier row could satisfy a later one.
        log.Clear();
        auto built = ViewTemplate::Build(nlohmann::json::parse(c.json), "Bad", *registry);
        ASSERT_TRUE(built.Root);
        EXPECT_GE(built.Errors, 1) << c.json;
        EXPECT_TRUE(log.Contains(c.error)) << c.json << "\n  got: " << (log.Errors().empty() ? "" : log.Errors().front());
        EXPECT_TRUE(log.Contains("View template \"Bad\"")) << c.json;
    }
    // An unreadable file stands in as an empty inactive node.
    auto missing = ViewTemplate::BuildFile("/nonexistent/Gone.json", *registry);
    EXPECT_FALSE(missing.Root->ActiveSelf());
    // The name comes from the file: /nonexistent/Gone.json is reported as Gone.
    EXPECT_TRUE(log.Contains("View template \"Gone\""));
}

// A key that is no template and a parent that has died must both fault the task, while a null
// parent is a valid request for a top node in the active scene.
TEST_F(ViewTemplateTest, KeysThatAreNoTemplateFailToInstantiate) {
    auto task = Run(assets->InstantiateAsync("DeploymentSettings", nullptr));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(log.Contains("\"DeploymentSettings\" is not an object template"));
    auto list = Run(assets->InstantiateAsync("TestListView", nullptr));
    ASSERT_TRUE(list.IsCompletedSuccessfully()) << "no parent: among the active scene's top nodes";
    EXPECT_EQ(scene->RootNodes().back()->Name(), "TestListView");

    auto& gone = AddCanvas("Gone");
    // The handle is made while the node is alive and then outlives it. It still supplies the name
    // Gone for the error after the node has been destroyed.
    auto handle = NodeObject::Wrap(gone);
    gone.Destroy();
    Frame();
    auto orphan = Run(assets->InstantiateAsync("TestPanelView", handle));
    EXPECT_TRUE(orphan.IsFaulted()) << "never placed somewhere else instead";
    EXPECT_TRUE(log.Contains("Cannot place view template \"TestPanelView\" under \"Gone\""));
}

TEST_F(ViewTemplateTest, ScenesLoadAndUnloadThroughTheAssetSystem) {
    RegisterSceneWithAssets(*assets, scenes, "Flock", [](Scene& s) { s.CreateRoot("Meadow"); });
    auto load = Run(assets->LoadSceneAsync("Flock"));
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    auto instance = load.Result();
    auto handle = std::dynamic_pointer_cast<SceneObject>(instance->Root());
    ASSERT_TRUE(handle);
    ASSERT_NE(handle->GetScene(), nullptr);
    EXPECT_NE(scenes.FindNode("Meadow"), nullptr);
    EXPECT_NE(scenes.GetSceneByName("Test"), nullptr) << "loaded beside the others";
    EXPECT_TRUE(Run(assets->UnloadSceneAsync(instance)).IsCompletedSuccessfully());
    // The handle outlives the scene and must answer null, not a dangling pointer.
    EXPECT_EQ(handle->GetScene(), nullptr);
    EXPECT_EQ(scenes.FindNode("Meadow"), nullptr);
}

// The check script knows every engine component type (the game's test checks the whole list).
TEST_F(ViewTemplateTest, TheListOfComponentTypesHoldsTheRegistry) {
    std::set<std::string> listed;
    const auto document = ReadContent("ui/component-types.json");
    for (const auto& t : document["types"]) listed.insert(t.get<std::string>());
    // One direction is checked: a registered type absent from the file fails, while a listed type
    // this registry lacks passes.
    for (const auto& type : registry->Types()) EXPECT_TRUE(listed.count(type) == 1) << type;
}

// The placing node stands where the inner template's root would be. It keeps its own name, active
// flag and rect, so the width is Hud's 40 and not Inner's 10, while children and components come
// from Inner. Label is therefore found straight under Hud, and the button's target resolves from
// there, not from Outer.
TEST_F(ViewTemplateTest, PlacesOtherTemplatesInPlaceWithTheirOwnPaths) {
    // The inner template's button targets its own child by path; the outer one renames and places it.
    const std::map<std::string, nlohmann::json> docs{
        {"Inner", nlohmann::json::parse(R"({"name":"Inner","rect":{"sizeDelta":[10,10]},
            "children":[{"name":"Label","components":[{"type":"Text","text":"hi"}]}],
            "components":[{"type":"Image"},{"type":"Button","target":"Label"}]})")},
        {"Loop", nlohmann::json::parse(R"({"name":"Loop","children":[{"name":"Again","template":"Loop"}]})")},
    };
    const ViewTemplate::Lookup lookup = [&docs](const std::string& key) -> std::optional<nlohmann::json> {
        const auto it = docs.find(key);
        return it == docs.end() ? std::nullopt : std::optional<nlohmann::json>(it->second);
    };
    auto built = ViewTemplate::Build(nlohmann::json::parse(R"({"name":"Outer","children":[
        {"name":"Hud","template":"Inner","active":false,"rect":{"sizeDelta":[40,20]}}]})"),
                                     "Outer", *registry, lookup);
    EXPECT_EQ(built.Errors, 0);
    Node* hud = built.Root->Find("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_EQ(hud->SizeDelta().X, 40.0F);
    ASSERT_NE(hud->Find("Label"), nullptr);
    EXPECT_NE(hud->GetComponent<Button>(), nullptr);

    // Loop contains a node that places Loop again, so the builder must notice the repeat or it
    // would not finish. Giving a node both a template and children is refused even when the list
    // of children is empty.
    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"name":"O","children":[{"name":"X","template":"Nowhere"}]})", "there is no view template \"Nowhere\""},
        {R"({"name":"O","children":[{"name":"X","template":"Loop"}]})", "template \"Loop\" places itself"},
        {R"({"name":"O","children":[{"name":"X","template":"Inner","children":[]}]})", "also has \"children\""},
        {R"({"name":"O","children":[{"name":"X","template":3}]})", "\"template\" is not a key"},
    };
    for (const auto& c : bad) {
        log.Clear();
        auto b = ViewTemplate::Build(nlohmann::json::parse(c.json), "O", *registry, lookup);
        EXPECT_GE(b.Errors, 1) << c.json;
        EXPECT_TRUE(log.Contains(c.error)) << c.json;
        EXPECT_NE(b.Root->Find("X"), nullptr) << "a node stands in: " << c.json;
    }
}

TEST_F(ViewTemplateTest, InstantiatedTemplatesPlaceTemplatesFromTheContentFolder) {
    auto& canvas = AddCanvas("Canvas");
    auto task = Run(assets->InstantiateAsync("TestNestingView", NodeObject::Wrap(canvas)));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto instance = std::dynamic_pointer_cast<NodeObject>(task.Result());
    ASSERT_TRUE(instance && instance->GetNode());
    // The first Panel is the placing node and the second lies inside the placed template, whose
    // own root name does not appear in the path.
    EXPECT_NE(instance->GetNode()->Find("Panel/Panel/OkButton"), nullptr);
    EXPECT_TRUE(instance->GetNode()->Find("Panel")->ActiveSelf()) << "placed: active, though the template ships inactive";
    EXPECT_TRUE(log.Errors().empty());
}
