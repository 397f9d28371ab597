/*
 * Runs text scripts against a small scene, one frame at a time, and checks what they tap, wait
 * for, record and report. ParseScript turns the text into steps or errors that name the line; the
 * runner then feeds its steps into the frame's events before the input system reads them, which is
 * the order Step keeps. A run ends when the steps run out, at quit, or at the first failing step,
 * which leaves exit code 1 and a message. The fixture supplies the scene, the idle flag and a
 * screenshot callback that notes each file asked for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Scripting/ScriptRunner.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "tests/engine/Scene/SceneTestSupport.h"
#include "tests/engine/StorageTempDir.h"

using namespace Engine::Scene;
using namespace Engine::UI;
using namespace Engine::Scripting;
using SceneTesting::SceneFixture;

namespace {

class DragCounter : public Component, public Engine::Input::IDragHandler, public Engine::Input::IEndDragHandler {
public:
    DragCounter() = default;
    void OnDrag(Engine::Input::PointerEventData&) override { ++drags; }
    void OnEndDrag(Engine::Input::PointerEventData& e) override {
        ended = true;
        endX = e.Position.X;
    }
    int drags = 0;
    bool ended = false;
    float endX = 0;
};

struct ScriptRunnerTest : ::testing::Test, SceneFixture {
    // Open lies at pixel (540, 360) and shows the popup when clicked, so the popup's state tells
    // whether a tap arrived. Handle lies at (240, 1560), and its counter is kept to check drags.
    ScriptRunnerTest() {
        auto& canvas = AddCanvas("Canvas");
        auto& open = AddImage(canvas, "Open", 0, 600, 300, 120);
        auto& button = open.GetNode().AddComponent<Button>();
        auto& popup = AddImage(canvas, "Popup", 0, 0, 600, 400).GetNode();
        popup.SetActive(false);
        sub = button.OnClick.Subscribe([&popup] { popup.SetActive(true); });
        drag = &AddImage(canvas, "Handle", -300, -600, 100, 100).GetNode().AddComponent<DragCounter>();
    }

    ScriptRunner Make(const std::string& text) {
        // Both callbacks read the fixture when they are called, so a test can change idle or
        // saveWorks while a script is running, and the fixture must outlive the runner.
        return ScriptRunner(loop, scenes, ParseScript(text, "run.txt"), [this](const std::filesystem::path& file) {
            shots.push_back(file.string());
            return renderer.SaveScreenshot(file);
        }, [this] { return idle; });
    }
    // One frame as the app runs it; false once the run is over.
    bool Step(ScriptRunner& runner) {
        Engine::Platform::PlatformEvents events;
        // The runner goes first: it writes this frame's pointer input into events, and Process
        // then delivers it in the same frame.
        runner.Update(events);
        input.Process(events);
        Frame();
        Draw();
        return !runner.Finished();
    }
    int RunToEnd(ScriptRunner& runner, int maxFrames = 2000) {
        // The cap ends a script that would wait for ever; the frame in which the run finishes is
        // not counted.
        int frames = 0;
        while (Step(runner) && frames < maxFrames) ++frames;
        return frames;
    }

    Engine::Log::Capture log;
    Engine::Reactive::Event<>::Subscription sub;
    DragCounter* drag = nullptr;
    std::vector<std::string> shots;
    bool idle = true;
};

}  // namespace

// Numbers a step's counters cannot hold (an int of frames, a float point) are faulty lines,
// named as out of range, not read into an overflow; the largest allowed ones still read.
TEST(ScriptParseTest, NumbersOutOfRangeAreFaultyLines) {
    struct Case {
        const char* line;
        const char* error;
    } const cases[] = {
        {"wait 99999999999f", "run.txt:1: wait is out of range"},
        {"wait 3e9f", "run.txt:1: wait is out of range"},
        {"wait 1e39s", "run.txt:1: wait is out of range"},
        {"wait infs", "run.txt:1: wait is out of range"},
        {"wait nanms", "run.txt:1: wait is out of range"},
        {"wait -1e300s", "run.txt:1: wait is out of range"},
        {"wait -5f", "run.txt:1: wait cannot go back in time"},
        {"waitfor A active 1e12s", "run.txt:1: waitfor's limit is out of range"},
        {"waitfor A text 100% nans", "run.txt:1: waitfor's limit is out of range"},
        {"tap 1e39 5", "run.txt:1: a point is out of range"},
        {"tap 5 inf", "run.txt:1: a point is out of range"},
        {"tap nan", "run.txt:1: a point is out of range"},
        {"drag A/B 1 -2e6", "run.txt:1: a point is out of range"},
        {"moveto 3e38 0", "run.txt:1: a point is out of range"},
        {"tap A/Slot#99999999999999999999999", "run.txt:1: NAME#K in a node path takes a whole number K"},
        {"expect A/Slot#x active", "run.txt:1: NAME#K in a node path takes a whole number K"},
        {"tap A if B#-1 active", "run.txt:1: NAME#K in a node path takes a whole number K"},
        {"note out.txt A/Label#", "run.txt:1: NAME#K in a node path takes a whole number K"},
    };
    for (const auto& c : cases) {
        const Script s = ParseScript(c.line, "run.txt");
        ASSERT_EQ(s.Errors.size(), 1U) << c.line;
        // Searching backwards from position 0 can match just at the start, so this compares a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(s.Errors[0].rfind(c.error, 0), 0U) << s.Errors[0];
    }
    // 5184000 frames is 86400 s at 60 a second, so a wait has the same limit of one day in frames
    // and in seconds.
    const Script edges = ParseScript("wait 5184000f\nwait 86400s\nwaitfor A active 86400s\ntap -1e6 1e6\ntap A/Slot#2", "ok.txt");
    ASSERT_TRUE(edges.Ok()) << edges.Errors.front();
    EXPECT_EQ(edges.Steps[0].Frames, 5'184'000);
    EXPECT_DOUBLE_EQ(edges.Steps[2].Seconds, 86'400.0);
    EXPECT_FLOAT_EQ(edges.Steps[3].From.Point.X, -1e6F);
}

TEST(ScriptParseTest, ErrorsNameTheLine) {
    struct Case {
        const char* line;
        const char* error;
    } const cases[] = {
        {"tapp Canvas/Open", "run.txt:2: unknown step \"tapp\""},
        {"tap", "run.txt:2: tap takes a node path or X Y"},
        {"tap 10", "run.txt:2: tap takes"},
        {"drag Canvas/Handle", "run.txt:2: drag takes FROM TO"},
        {"wait 2", "run.txt:2: wait takes a time"},
        {"wait 1.5f", "run.txt:2: wait takes a time"},
        {"expect Canvas/Popup visible", "run.txt:2: expect takes"},
        {"shot", "run.txt:2: shot takes one file name"},
        {"waitfor Canvas/Popup", "run.txt:2: waitfor takes"},
        {"waitfor Canvas/Popup active 10", "run.txt:2: waitfor's limit"},
        {"network down", "run.txt:2: network takes on or off"},
        {"waitfor Canvas/Label text 100% soon", "run.txt:2: waitfor NODE-PATH text TEXT takes"},
        {"press", "run.txt:2: press takes a node path or X Y"},
        {"moveto 1 2 3", "run.txt:2: moveto takes a node path or X Y"},
        {"release now", "run.txt:2: release takes nothing"},
    };
    for (const auto& c : cases) {
        // The comment line still counts, which puts the faulty line at 2, and quit behind it is
        // valid, so exactly one error is expected.
        const Script s = ParseScript(std::string("# a comment\n") + c.line + "\nquit\n", "run.txt");
        ASSERT_EQ(s.Errors.size(), 1U) << c.line;
        EXPECT_EQ(s.Errors[0].rfind(c.error, 0), 0U) << s.Errors[0];
    }
    // The quoted path holds a space, and a drag may mix a node to start from with a point to end
    // at.
    const Script good = ParseScript(
        "tap 10 20\ndrag A/B 5 6\nwait 500ms\nwait 2s\nwait 30f\nexpect A inactive\ntap \"A/Field Container/T\"\nquit", "ok.txt");
    ASSERT_TRUE(good.Ok());
    ASSERT_EQ(good.Steps.size(), 8U);
    EXPECT_EQ(good.Steps[6].From.Path, "A/Field Container/T");
    EXPECT_EQ(good.Steps[1].From.Path, "A/B");
    EXPECT_FLOAT_EQ(good.Steps[1].To.Point.Y, 6);
    EXPECT_DOUBLE_EQ(good.Steps[2].Seconds, 0.5);
    EXPECT_EQ(good.Steps[4].Frames, 30);
}

TEST_F(ScriptRunnerTest, TapsWaitsTakesShotsAndChecksNodes) {
    auto runner = Make(
        "expect Canvas/Popup inactive\n"
        "tap Canvas/Open\n"
        "expect Canvas/Popup active\n"
        "wait 2s\n"
        "shot popup.png\n"
        "drag Canvas/Handle 740 1560\n"
        "wait 30f\n");
    const double start = loop.UnscaledTime();
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Failure();
    EXPECT_EQ(shots, std::vector<std::string>{"popup.png"});
    // The waits alone take 2 s and 30 frames, 2.5 s in all. The upper bound leaves 20 more frames
    // for the tap, the shot, the checks and the drag together.
    EXPECT_GE(loop.UnscaledTime() - start, 2.0 + 30.0 / 60.0);
    EXPECT_LT(loop.UnscaledTime() - start, 2.0 + 50.0 / 60.0) << "steps follow each other without idle frames";
    EXPECT_EQ(drag->drags, runner.DragFrames) << "one drag event for each frame of moves";
    EXPECT_TRUE(drag->ended);
    EXPECT_FLOAT_EQ(drag->endX, 740);
}

TEST_F(ScriptRunnerTest, APressedDragHoldsThePointerAcrossTheStepsBetween) {
    AddImage(*scenes.FindNode("Canvas"), "Handle", 300, -600, 100, 100);  // a second of that name
    // The index after the name counts from 0 among nodes of the same name, so #0 is the Handle
    // with the counter. There is no second Canvas, and a node that does not exist passes as
    // inactive. A # after a space starts a comment.
    auto runner = Make(
        "expect Canvas/Handle#1 active # the second Handle\n"
        "expect Canvas#1 inactive\n"
        "press Canvas/Handle#0\n"
        "moveto 740 1560\n"
        "shot held.png\n"
        "moveto 200 1500\n"
        "release\n");
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Failure();
    EXPECT_EQ(shots, std::vector<std::string>{"held.png"});
    // Two moves of DragFrames frames each; the press, the shot and the release add no drag events.
    EXPECT_EQ(drag->drags, 2 * runner.DragFrames) << "both moves drag the one press";
    EXPECT_TRUE(drag->ended);
    EXPECT_FLOAT_EQ(drag->endX, 200) << "released where the last move ended";

    // These scripts parse but fail when run, and each gets a runner of its own. The last message
    // also lists what Canvas, the part of the path that was found, holds; the second Handle there
    // is the one added above.
    struct Case {
        const char* script;
        const char* failure;
    } const wrong[] = {
        {"release\n", "run.txt:1: release: nothing is pressed"},
        {"moveto 10 10\n", "run.txt:1: moveto: nothing is pressed"},
        {"press 10 10\npress 20 20\n", "run.txt:2: press: the pointer is already pressed"},
        {"press Canvas/Nowhere\n",
         "run.txt:1: press: no active node \"Canvas/Nowhere\" (\"Canvas\" holds: Open Popup (inactive) Handle Handle)"},
    };
    for (const auto& c : wrong) {
        auto bad = Make(c.script);
        RunToEnd(bad);
        EXPECT_EQ(bad.ExitCode(), 1) << c.script;
        EXPECT_EQ(bad.Failure(), c.failure);
    }
}

TEST_F(ScriptRunnerTest, AFailedExpectEndsTheRunWithANonZeroCode) {
    auto runner = Make("tap Canvas/Open\nexpect Canvas/Popup inactive\nshot never.png\n");
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 1);
    EXPECT_EQ(runner.Failure(), "run.txt:2: expected \"Canvas/Popup\" inactive, it is active");
    EXPECT_TRUE(shots.empty()) << "nothing after the failure runs";

    auto missing = Make("tap Canvas/Nowhere\n");
    RunToEnd(missing);
    EXPECT_EQ(missing.ExitCode(), 1);
    EXPECT_TRUE(log.Contains("run.txt:1: tap: no active node \"Canvas/Nowhere\""));

    // From here the renderer refuses to save; the callback passes its false on, and the shot step
    // fails the run.
    renderer.saveWorks = false;
    auto shot = Make("shot x.png\n");
    RunToEnd(shot);
    EXPECT_EQ(shot.ExitCode(), 1);

    auto broken = Make("bogus\n");
    EXPECT_TRUE(broken.Finished()) << "a script that does not parse never starts";
    EXPECT_EQ(broken.ExitCode(), 1);
}

TEST_F(ScriptRunnerTest, StepsWaitForIdleAndQuitStopsEarly) {
    auto runner = Make("tap Canvas/Open\nquit\ntap 0 0\nshot late.png\n");
    idle = false;
    // While idle is false the first step does not start, so five frames pass without the tap being
    // sent.
    for (int i = 0; i < 5; ++i) Step(runner);
    EXPECT_FALSE(scenes.FindNode("Canvas/Popup")->ActiveSelf()) << "busy: the tap waits";
    idle = true;
    RunToEnd(runner);
    EXPECT_TRUE(scenes.FindNode("Canvas/Popup")->ActiveSelf());
    EXPECT_EQ(runner.ExitCode(), 0);
    EXPECT_TRUE(shots.empty());
}

TEST_F(ScriptRunnerTest, WaitForWaitsUntilANodeTurnsOrFailsPastItsLimit) {
    Engine::Log::Capture log;
    auto runner = Make("waitfor Canvas/Popup active 5s\nshot open.png\nwaitfor Canvas/Popup inactive 1s\n");
    for (int i = 0; i < 30; ++i) Step(runner);
    EXPECT_TRUE(shots.empty()) << "still waiting";
    scenes.FindNode("Canvas/Popup")->SetActive(true);
    // The popup stays active, so the third line uses up its 1 s and fails; the one shot proves
    // that the first wait ended.
    RunToEnd(runner);
    EXPECT_EQ(shots.size(), 1U);
    EXPECT_EQ(runner.ExitCode(), 1);
    EXPECT_TRUE(log.Contains("run.txt:3: waitfor: \"Canvas/Popup\" was not inactive within 1 s"));
}

TEST_F(ScriptRunnerTest, WaitForShownWaitsForAnOpaqueNodeNotOnlyAnActiveOne) {
    auto* popup = scenes.FindNode("Canvas/Popup");
    popup->SetActive(true);
    auto& group = popup->AddComponent<CanvasGroup>();
    group.Alpha = 0.0F;
    auto runner = Make("waitfor Canvas/Popup shown 5s\nshot seen.png\nwaitfor Canvas/Popup hidden 1s\n");
    for (int i = 0; i < 30; ++i) Step(runner);
    EXPECT_TRUE(shots.empty()) << "active but fully transparent is not shown";
    // 0.8 is shown without being fully opaque, so the check is a threshold, and it is applied to
    // the product of the group's and the image's alpha.
    group.Alpha = 0.8F;
    for (int i = 0; i < 5; ++i) Step(runner);
    EXPECT_EQ(shots.size(), 1U);
    popup->GetComponent<Image>()->Color.A = 0.5F;  // 0.8 x 0.5 is under half
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Failure();

    auto never = Make("waitfor Canvas/Popup shown 1s\n");
    RunToEnd(never);
    EXPECT_EQ(never.Failure(), "run.txt:1: waitfor: \"Canvas/Popup\" was not shown within 1 s");
}

TEST_F(ScriptRunnerTest, WaitForTextWaitsForTheNodesText) {
    auto& label = scenes.FindNode("Canvas/Open")->CreateChild("Label");
    auto& text = label.AddComponent<Text>();
    text.Value = "0%";
    // The last word is the limit and the word before it the text, so 100% is compared with Value
    // and not read as a time.
    auto runner = Make("waitfor Canvas/Open/Label text 100% 5s\nshot full.png\n");
    for (int i = 0; i < 30; ++i) Step(runner);
    EXPECT_TRUE(shots.empty());
    text.Value = "100%";
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 0);
    EXPECT_EQ(shots.size(), 1U);
}

TEST_F(ScriptRunnerTest, NoteAddsTheTextsOfNodesToAFile) {
    StorageTesting::TempDir dir;
    const auto file = (dir.Path() / "notes.txt").string();
    auto& label = scenes.FindNode("Canvas/Open")->CreateChild("Label");
    label.AddComponent<Text>().Value = "1.2K";
    // Writing the same note twice shows that a step appends a line and does not replace the file.
    auto runner = Make("note " + file + " Canvas/Open/Label\nnote " + file + " Canvas/Open/Label\n");
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Failure();
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "Canvas/Open/Label=1.2K\nCanvas/Open/Label=1.2K\n");

    // Open has an image, and its child Label has the text; the search does not go down to the
    // child.
    auto missing = Make("note " + file + " Canvas/Open\n");
    RunToEnd(missing);
    EXPECT_EQ(missing.Failure(), "run.txt:1: note: no active text at \"Canvas/Open\"") << "a node without a text";
}

TEST_F(ScriptRunnerTest, NetworkStepsSwitchTheSimulatedNetwork) {
    auto runner = Make("network off\nwait 1f\n");
    Step(runner);
    EXPECT_FALSE(Engine::Net::SimulatedNetwork::IsOnline());
    RunToEnd(runner);
    // The simulated network is reached through static calls, so its state is not tied to one
    // runner and would carry over into the next script.
    Engine::Net::SimulatedNetwork::Reset();
    auto back = Make("network on\n");
    // Set after Make, as the script acts only when it is stepped; the run must be what turns the
    // network on again.
    Engine::Net::SimulatedNetwork::SetOnline(false);
    RunToEnd(back);
    EXPECT_TRUE(Engine::Net::SimulatedNetwork::IsOnline());
    EXPECT_EQ(back.ExitCode(), 0);
}

TEST_F(ScriptRunnerTest, AConditionalTapIsSkippedWhileItsConditionFailsOrItsTargetIsGone) {
    auto runner = Make("tap Canvas/Open if Canvas/Popup active\ntap Canvas/Gone if Canvas/Open active\nwait 2f\n"
                       "expect Canvas/Popup inactive\ntap Canvas/Open if Canvas/Popup inactive\nwait 2f\n"
                       "expect Canvas/Popup active\n");
    RunToEnd(runner);
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Failure();
    EXPECT_TRUE(scenes.FindNode("Canvas/Popup")->ActiveSelf());
}
