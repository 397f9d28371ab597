#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/MainCanvas.h"
#include "engine/Platform/SafeArea.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/DrawOrder.h"
#include "tests/engine/Scene/SceneTestSupport.h"

namespace {

using Engine::Scene::Node;

struct MainCanvasTest : ::testing::Test, SceneTesting::SceneFixture {
    void Open(Engine::Render::SizeI size, std::optional<Engine::Platform::SafeAreaInsets> insets = {}) {
        renderer.size = size;
        main.emplace(*scene, tweens, [this, insets] { return Engine::Platform::ComputeSafeArea(renderer.size, insets); });
        Show();
    }
    // A frame as the app draws it.
    void Show() {
        scenes.SetScreenSize({static_cast<float>(renderer.size.Width), static_cast<float>(renderer.size.Height)});
        Frame();
        Draw();
    }
    Node& At(const std::string& path) {
        Node* n = scenes.FindNode("MainCanvas/" + path);
        if (n == nullptr) throw std::runtime_error("no node " + path);
        return *n;
    }
    // The node's rectangle in top-left output pixels.
    Engine::Render::Rect OnScreen(const Node& node) {
        const auto m = Engine::UI::ScreenFromLocal(node);
        const auto r = node.LocalRect();
        const auto a = m.Apply({r.X, r.Y});
        const auto b = m.Apply({r.XMax(), r.YMax()});
        const float h = static_cast<float>(renderer.size.Height);
        return {std::min(a.X, b.X), h - std::max(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
    }
    bool Drew(const std::string& text) const {
        return std::any_of(renderer.texts.begin(), renderer.texts.end(), [&](const auto& t) { return t.Text == text; });
    }

    Engine::Tween::TweenManager tweens{loop};
    std::optional<Ramfold::App::MainCanvas> main;
};

// The whole 1080 x 1920 reference stays in view on any window, and the safe area's
// insets (pixels) keep the title clear of a notch and the hint clear of a home bar.
TEST_F(MainCanvasTest, FitsTheReferenceAndKeepsClearOfTheSafeAreaInsets) {
    struct Case {
        Engine::Render::SizeI size;
        std::optional<Engine::Platform::SafeAreaInsets> insets;
        float scale;  // output pixels per canvas unit
    };
    const Case cases[] = {
        {{1080, 1920}, std::nullopt, 1.0F},
        {{540, 960}, Engine::Platform::SafeAreaInsets{0, 44, 0, 17}, 0.5F},
        {{1080, 2400}, Engine::Platform::SafeAreaInsets{0, 132, 0, 102}, 1.0F},  // a tall phone: width fits
        {{1920, 1080}, Engine::Platform::SafeAreaInsets{88, 0, 88, 0}, 1080.0F / 1920.0F},  // landscape: height fits
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.size.Width) + "x" + std::to_string(c.size.Height);
        main.reset();
        for (Node* root : scene->RootNodes()) root->Destroy();
        scenes.FlushDestroyed();
        Open(c.size, c.insets);
        const auto insets = c.insets.value_or(Engine::Platform::SafeAreaInsets{});
        const auto safe = OnScreen(At("SafeArea"));
        EXPECT_NEAR(safe.X, insets.Left, 0.5F) << name;
        EXPECT_NEAR(safe.Y, insets.Top, 0.5F) << name;
        EXPECT_NEAR(safe.X + safe.Width, static_cast<float>(c.size.Width) - insets.Right, 0.5F) << name;
        EXPECT_NEAR(safe.Y + safe.Height, static_cast<float>(c.size.Height) - insets.Bottom, 0.5F) << name;
        const auto title = OnScreen(At("SafeArea/Title"));
        EXPECT_NEAR(title.Y, insets.Top + 300.0F * c.scale, 1.0F) << name;
        EXPECT_NEAR(title.Height, 220.0F * c.scale, 1.0F) << name;
        const auto hint = OnScreen(At("SafeArea/Hint"));
        EXPECT_NEAR(hint.Y + hint.Height, static_cast<float>(c.size.Height) - insets.Bottom - 140.0F * c.scale, 1.0F)
            << name;
        const auto status = OnScreen(At("SafeArea/Status"));
        const auto emblem = OnScreen(At("Emblem"));
        EXPECT_GT(emblem.Y, status.Y + status.Height) << name << ": the emblem keeps clear of the status line";
        // The meadow spans the whole width and stands on the bottom edge, whatever the output's shape.
        const auto meadow = OnScreen(At("Meadow"));
        EXPECT_NEAR(meadow.X, 0.0F, 0.5F) << name;
        EXPECT_NEAR(meadow.Width, static_cast<float>(c.size.Width), 0.5F) << name;
        EXPECT_NEAR(meadow.Y + meadow.Height, static_cast<float>(c.size.Height), 0.5F) << name;
    }
}

TEST_F(MainCanvasTest, ShowsThePlayersLine) {
    Open({1080, 1920});
    main->ShowPlayer("Level 3");
    Show();
    EXPECT_TRUE(Drew("Level 3"));
}

// The title is the scripted runs' tap target: a tap opens the information panel, the next closes it.
TEST_F(MainCanvasTest, TappingTheTitleOpensAndClosesTheInformationPanel) {
    Open({540, 960});
    main->SetInfo("Data: /tmp/x");
    Node& info = At("SafeArea/Info");
    EXPECT_FALSE(info.ActiveInHierarchy());
    const auto title = OnScreen(At("SafeArea/Title"));
    const float x = title.X + title.Width / 2;
    const float y = title.Y + title.Height / 2;
    Tap(x, y);
    Show();
    EXPECT_TRUE(info.ActiveInHierarchy());
    EXPECT_TRUE(Drew("Data: /tmp/x"));
    Tap(x, y);
    Show();
    EXPECT_FALSE(info.ActiveInHierarchy());
    // Anywhere else is no tap on the title.
    Tap(x, y + title.Height * 2);
    Show();
    EXPECT_FALSE(info.ActiveInHierarchy());
}

// The emblem bobs while the game runs, so frames visibly advance.
TEST_F(MainCanvasTest, TheEmblemKeepsMoving) {
    Open({540, 960});
    Node& emblem = At("Emblem");
    float lowest = 1e9F;
    float highest = -1e9F;
    for (int i = 0; i < 300; ++i) {
        Show();
        lowest = std::min(lowest, OnScreen(emblem).Y);
        highest = std::max(highest, OnScreen(emblem).Y);
    }
    EXPECT_GT(highest - lowest, 8.0F) << "it moved by " << highest - lowest << " px";
}

}  // namespace
