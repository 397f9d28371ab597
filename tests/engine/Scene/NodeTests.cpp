/*
 * Follows nodes, components and scenes through their lives: waking, enabling, disabling, deferred
 * destruction, lookups, and loading and unloading. A component that writes its hooks as "tag:hook"
 * into a shared list lets the tests compare exact sequences. Tests clear that list before the
 * action they care about, then step a frame where the effect is due only at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using SceneTesting::SceneFixture;

namespace {

// Writes every hook it receives into a shared journal.
class Journal : public Component {
public:
    // Keeps the address of the caller's list, which must therefore outlive the component,
    // including its destroy hook.
    Journal(std::vector<std::string>& log, std::string tag) : _log(&log), _tag(std::move(tag)) { WantTicks(); }
    int ticks = 0;

protected:
    void OnAwake() override { _log->push_back(_tag + ":awake"); }
    void OnEnable() override { _log->push_back(_tag + ":enable"); }
    void OnDisable() override { _log->push_back(_tag + ":disable"); }
    // Ticks are counted and not written to the list, so stepping a frame does not disturb the
    // expected hook sequences.
    void Tick(float) override { ++ticks; }
    void OnDestroy() override { _log->push_back(_tag + ":destroy"); }

private:
    std::vector<std::string>* _log;
    std::string _tag;
};

// The journal outlives the scenes, whose teardown still writes to it.
struct JournalHolder {
    std::vector<std::string> log;
    Engine::Log::Capture capture;
};
// The order of the bases matters: they are destroyed in reverse, so the scenes go first and can
// still write to the list. With the last two swapped, destroy hooks would write to a dead vector.
struct NodeTest : ::testing::Test, JournalHolder, SceneFixture {};

}  // namespace

TEST_F(NodeTest, EnableAndDisableHooksFollowTheActiveHierarchy) {
    auto& parent = scene->CreateRoot("Parent");
    auto& child = parent.CreateChild("Child", false);
    auto& p = parent.AddComponent<Journal>(log, "p");
    auto& c = child.AddComponent<Journal>(log, "c");
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable", "c:awake", "c:enable"}));

    // The steps share the same two nodes and each starts from the state the last one left, so they
    // cannot be reordered. "parent off" expects only the parent's hook because the child is
    // already off, and turning the child on beneath it writes nothing until the parent returns.
    struct Step {
        const char* action;
        std::vector<std::string> expected;
    } const steps[] = {
        {"child off", {"c:disable"}},
        {"parent off", {"p:disable"}},
        {"child on (parent still off)", {}},
        {"parent on", {"p:enable", "c:enable"}},
        {"component off", {"c:disable"}},
        {"component on", {"c:enable"}},
    };
    for (const auto& step : steps) {
        log.clear();
        const std::string a = step.action;
        if (a == "child off") child.SetActive(false);
        if (a == "parent off") parent.SetActive(false);
        if (a == "child on (parent still off)") child.SetActive(true);
        if (a == "parent on") parent.SetActive(true);
        if (a == "component off") c.SetEnabled(false);
        if (a == "component on") c.SetEnabled(true);
        EXPECT_EQ(log, step.expected) << a;
    }
    EXPECT_TRUE(child.ActiveInHierarchy());

    // A tree built outside the scene wakes up when it is placed.
    auto loose = std::make_unique<Node>("Loose");
    loose->AddComponent<Journal>(log, "l");
    // Cleared after the component is added, so the check sees only what placing the node writes:
    // enable, with no awake.
    log.clear();
    parent.AddChild(std::move(loose));
    EXPECT_EQ(log, std::vector<std::string>{"l:enable"});

    Frame();
    EXPECT_EQ(p.ticks, 1);
    child.SetActive(false);
    Frame();
    EXPECT_EQ(c.ticks, 1) << "inactive nodes are not ticked";
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrameAndRunsHooksOnce) {
    auto& root = scene->CreateRoot("Root");
    auto& doomed = root.CreateChild("Doomed", false);
    doomed.CreateChild("Inner", false).AddComponent<Journal>(log, "inner");
    doomed.AddComponent<Journal>(log, "doomed");
    // The reference has two answers: Get gives the node until the frame ends, while Live gives
    // null as soon as Destroy is called.
    NodeRef ref = doomed.Ref();
    log.clear();

    doomed.Destroy();
    doomed.Destroy();  // twice is harmless
    EXPECT_TRUE(ref.Get() != nullptr) << "still there until the frame ends";
    EXPECT_EQ(ref.Live(), nullptr);
    EXPECT_TRUE(root.Find("Doomed") == nullptr) << "a doomed node is not found";
    EXPECT_TRUE(log.empty());

    Frame();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0U);
    // Disabling goes from the top down, destroying from the inside out, and the second Destroy
    // adds no entries.
    EXPECT_EQ(log, (std::vector<std::string>{"doomed:disable", "inner:disable", "inner:destroy", "doomed:destroy"}));

    // A component destroyed on its own goes the same way.
    auto& keep = root.CreateChild("Keep", false);
    auto& j = keep.AddComponent<Journal>(log, "j");
    ComponentRef<Journal> jref(&j);
    log.clear();
    j.Destroy();
    EXPECT_TRUE(jref);
    Frame();
    EXPECT_FALSE(jref);
    EXPECT_EQ(log, (std::vector<std::string>{"j:disable", "j:destroy"}));
    EXPECT_EQ(keep.GetComponent<Journal>(), nullptr);
}

TEST_F(NodeTest, SiblingOrderFindAndComponentLookups) {
    auto& root = scene->CreateRoot("Root");
    for (const char* n : {"A", "B", "C"}) root.CreateChild(n);
    root.Find("A")->SetAsLastSibling();
    // A, B, C becomes B, C, A with A sent last, then C, B, A with C moved to index 0.
    root.Find("C")->SetSiblingIndex(0);
    std::string order;
    for (const auto& c : root.Children()) order += c->Name();
    EXPECT_EQ(order, "CBA");
    EXPECT_EQ(root.Find("B")->SiblingIndex(), 1);

    auto& deep = root.Find("B")->CreateChild("Deep").CreateChild("Er");
    EXPECT_EQ(root.Find("B/Deep/Er"), &deep);
    EXPECT_EQ(root.Find("B/Nope/Er"), nullptr);
    // Here the path starts with the root's own name, while Node::Find starts below the node it is
    // called on.
    EXPECT_EQ(scenes.FindNode("Root/B/Deep/Er"), &deep);
    EXPECT_EQ(deep.Path(), "Root/B/Deep/Er");

    auto& image = deep.AddComponent<Engine::UI::Image>();
    EXPECT_EQ(root.GetComponentInChildren<Engine::UI::Graphic>(), &image);
    EXPECT_EQ(deep.GetComponentInParent<Engine::UI::Image>(), &image);
    // Switching off B hides the image two levels below it; passing true to the lookup includes
    // inactive nodes.
    root.Find("B")->SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Engine::UI::Image>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Engine::UI::Image>(true), &image);
}

TEST_F(NodeTest, ScenesLoadAdditivelyAndUnloadAtTheEndOfTheFrame) {
    scenes.RegisterScene("Menu", [this](Scene& s) { s.CreateRoot("MenuRoot").AddComponent<Journal>(log, "menu"); });
    scenes.RegisterScene("Flock", [](Scene& s) { s.CreateRoot("FlockRoot"); });

    Scene* menu = scenes.LoadScene("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(scenes.ActiveScene(), menu);
    // The fixture's own scene is unloaded from here on, so the rest of the test builds nothing
    // through it.
    EXPECT_EQ(scenes.GetSceneByName("Test"), nullptr) << "a single load unloads the others";
    Scene* flock = scenes.LoadScene("Flock", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.ActiveScene(), menu);
    EXPECT_EQ(scenes.LoadedScenes().size(), 2U);
    ASSERT_EQ(flock->RootNodes().size(), 1U);
    EXPECT_NE(scenes.FindNode("FlockRoot"), nullptr);

    log.clear();
    EXPECT_TRUE(scenes.UnloadScene("Menu"));
    // The active role passes to the remaining scene at once, although the hooks of the unloaded
    // one wait for the frame.
    EXPECT_EQ(scenes.ActiveScene(), flock);
    EXPECT_FALSE(scenes.UnloadScene(menu)) << "twice is an error";
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"menu:disable", "menu:destroy"}));
    EXPECT_EQ(scenes.LoadedScenes().size(), 1U);
    // An unknown name gives null and a log message containing it, which the capture picks up.
    EXPECT_EQ(scenes.LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains("Nowhere"));
}
