/*
 * Checks how a canvas panel is fitted to the device's safe area, and how a canvas is tied to a
 * camera. The safe zone tests set the screen and insets through the global device functions, add
 * canvases with a helper component and compare the anchors of the SafeArea child. Fitting happens
 * once when the helper is added and again on a frame after the insets changed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Device/SafeArea.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/MVC_UI/Components/CanvasTemplateInitializer.h"

namespace {

using Engine::Platform::SafeAreaInsets;
using Engine::Scene::Node;
using Engine::Scene::Vec2;
using QuorvexGames::Ramfold::MVC::Components::CanvasSafeZoneHelper;
using QuorvexGames::Ramfold::MVC::Components::CanvasTemplateInitializer;

struct SafeZoneTest : ::testing::Test {
    // The device screen is global state that outlives the fixture; resetting it without insets
    // keeps one test's notch out of the next.
    ~SafeZoneTest() override { Engine::Device::SetScreen({1080, 1920}); }

    // A canvas whose panel starts at the given anchors; the helper fits it at once.
    Node& AddCanvas(const std::string& name, Vec2 min = {0.0F, 0.0F}, Vec2 max = {1.0F, 1.0F}) {
        auto& node = scene->CreateRoot(name, true);
        node.AddComponent<Engine::Scene::Canvas>().Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        auto& panel = node.CreateChild("SafeArea");
        // The anchors are set before the helper is added, because adding it may overwrite them
        // straight away.
        panel.SetAnchors(min, max);
        node.AddComponent<CanvasSafeZoneHelper>(&panel);
        return node;
    }
    static void ExpectAnchors(const Node& canvas, Vec2 min, Vec2 max, const std::string& what) {
        // The result is used unchecked, so this works only for canvases that have a SafeArea
        // child, as those from AddCanvas do.
        const Node* panel = canvas.Find("SafeArea");
        EXPECT_NEAR(panel->AnchorMin().X, min.X, 1e-5F) << what;
        EXPECT_NEAR(panel->AnchorMin().Y, min.Y, 1e-5F) << what;
        EXPECT_NEAR(panel->AnchorMax().X, max.X, 1e-5F) << what;
        EXPECT_NEAR(panel->AnchorMax().Y, max.Y, 1e-5F) << what;
    }
    void Frame() { loop.Step(1.0 / 60.0); }

    Engine::Loop::FrameLoop loop{true};
    // Declared after the loop, so it is destroyed first and never refers to a loop that is gone.
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    Engine::Scene::Scene* scene = scenes.CreateScene("Test");
};

struct FitCase {
    const char* name;
    std::optional<SafeAreaInsets> insets;  // left, top, right, bottom in pixels
    Vec2 canvasPixels;
    Vec2 min;
    Vec2 max;
};

TEST_F(SafeZoneTest, FitsThePanelToTheSafeArea) {
    // A top inset of 88 pixels leaves 1920 - 88 = 1832 of the height.
    const float notch = 1832.0F / 1920.0F;
    // Several rows fix less obvious rules. A bottom inset does not raise the panel, and with one
    // present the left inset of 60 is not applied either. The right inset still counts: (1080 -
    // 40) / 1080 gives 1040 / 1080.
    const std::vector<FitCase> cases = {
        {"no insets", std::nullopt, {1080, 1920}, {0, 0}, {1, 1}},
        {"bottom only reaches the bottom edge", SafeAreaInsets{0, 0, 0, 68}, {1080, 1920}, {0, 0}, {1, 1}},
        {"top notch", SafeAreaInsets{0, 88, 0, 0}, {1080, 1920}, {0, 0}, {1, notch}},
        {"top notch and bottom", SafeAreaInsets{0, 88, 0, 68}, {1080, 1920}, {0, 0}, {1, notch}},
        {"left alone is kept", SafeAreaInsets{60, 0, 0, 0}, {1080, 1920}, {60.0F / 1080.0F, 0}, {1, 1}},
        {"left and bottom keep the full width", SafeAreaInsets{60, 0, 0, 68}, {1080, 1920}, {0, 0}, {1, 1}},
        {"left, right and bottom keep the right edge", SafeAreaInsets{60, 0, 40, 68}, {1080, 1920}, {0, 0},
         {1040.0F / 1080.0F, 1}},
        {"a canvas of zero pixels leaves the anchors", SafeAreaInsets{0, 88, 0, 68}, {0, 0}, {0.2F, 0.1F},
         {0.8F, 0.9F}},
    };
    for (const auto& c : cases) {
        Engine::Device::SetScreen({1080, 1920}, c.insets);
        // The canvas size is set apart from the device screen, which lets the last row use a
        // canvas of zero pixels.
        scenes.SetScreenSize(c.canvasPixels);
        // The starting anchors differ from every fitted result, so a helper that did nothing would
        // fail all rows but the last, where they must stay.
        ExpectAnchors(AddCanvas(c.name, {0.2F, 0.1F}, {0.8F, 0.9F}), c.min, c.max, c.name);
    }
}

TEST_F(SafeZoneTest, EveryPanelIsRefittedOnceWhenTheSafeAreaChanges) {
    Engine::Device::SetScreen({1080, 1920});
    auto& first = AddCanvas("First");
    auto& second = AddCanvas("Second");
    // Passes one frame with the old safe area, so the next one is a real change for helpers that
    // are already running.
    Frame();

    Engine::Device::SetScreen({1080, 1920}, SafeAreaInsets{0, 88, 0, 0});
    Frame();
    const float notch = 1832.0F / 1920.0F;
    ExpectAnchors(first, {0, 0}, {1, notch}, "first");
    ExpectAnchors(second, {0, 0}, {1, notch}, "second");

    // Without a further change nothing is fitted again.
    second.Find("SafeArea")->SetAnchors({0.3F, 0.3F}, {0.6F, 0.6F});
    // The anchors set by hand would be overwritten if the helper fitted on every frame.
    Frame();
    ExpectAnchors(second, {0.3F, 0.3F}, {0.6F, 0.6F}, "untouched");
}

TEST_F(SafeZoneTest, DestroyingTheFirstCanvasHandsTheCheckToTheNext) {
    Engine::Device::SetScreen({1080, 1920});
    auto& first = AddCanvas("First");
    auto& second = AddCanvas("Second");
    Frame();

    // The first canvas goes, and a frame passes, before the insets change, so only the second is
    // left to notice them. Its top anchor becomes (1920 - 120) / 1920.
    first.Destroy();
    Frame();
    Engine::Device::SetScreen({1080, 1920}, SafeAreaInsets{0, 120, 0, 0});
    Frame();

    ExpectAnchors(second, {0, 0}, {1, 1800.0F / 1920.0F}, "second");
}

TEST(CanvasTemplateInitializer, DrawsTheCanvasThroughTheSceneCamera) {
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    auto* scene = scenes.CreateScene("Test");
    auto& camera = scene->CreateRoot("Main Camera").AddComponent<Engine::Scene::Camera>();
    auto& canvasNode = scene->CreateRoot("Canvas", true);
    auto& canvas = canvasNode.AddComponent<Engine::Scene::Canvas>();

    canvasNode.AddComponent<CanvasTemplateInitializer>().Init(&camera);
    // This node has no Canvas, so Init has to cope with finding none.
    scene->CreateRoot("NoCanvas", true).AddComponent<CanvasTemplateInitializer>().Init(&camera);

    EXPECT_EQ(canvas.WorldCamera.Get(), &camera);
    EXPECT_EQ(canvas.PlaneDistance, 50.0F);
}

}  // namespace
