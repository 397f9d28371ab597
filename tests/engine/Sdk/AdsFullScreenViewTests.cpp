#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Device/SafeArea.h"
#include "engine/Input/InputSystem.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Sdk/AdsFullScreenView.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/BuiltinComponents.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "tests/game/MVC_UI/ScreenShots.h"

// Pictures of the full-screen ad for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='AdsFullScreenViewShots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-ads.
namespace Engine::Sdk::Ads {
namespace {

class AdsFullScreenViewTest : public ::testing::Test {
protected:
    // The content folder is a parameter so that a derived fixture can point the asset system at a
    // folder without templates.
    explicit AdsFullScreenViewTest(std::filesystem::path content = Settings::ContentDirectory())
        : assets(std::make_shared<Assets::AssetSystem>(std::move(content))) {
        Device::SetScreen({1080, 1920});
        scenes.SetScreenSize({1080.0F, 1920.0F});
        Scene::InstallViewTemplates(*assets, scenes, registry);
        // The game's screen under the ad, with a button over all of it.
        auto& canvas = scene->CreateRoot("Game", true);
        canvas.AddComponent<Scene::Canvas>().SetSortingOrder(1000);
        canvas.AddComponent<Scene::CanvasScaler>();
        auto& under = canvas.CreateChild("Under");
        // Anchors from corner to corner with no extra size stretch the button over its whole
        // parent, so a tap that gets through the ad anywhere is counted.
        under.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        under.SetSizeDelta({0.0F, 0.0F});
        under.AddComponent<UI::Image>().Color = {0.49F, 0.70F, 0.26F, 1.0F};
        underClicks = under.AddComponent<UI::Button>().OnClick.Subscribe([this] { ++clicksUnder; });
        auto& label = under.CreateChild("Label");
        label.SetSizeDelta({900.0F, 200.0F});
        label.SetAnchoredPosition({0.0F, 600.0F});
        auto& text = label.AddComponent<UI::Text>();
        text.SetText("Main menu under the ad");
        text.FontSize = 64.0F;

        network->SetPresenter(AdsFullScreenView::MakePresenter(assets));
    }

    void LoadAndShow() {
        network->LoadRewardedAd("unit", {}, [this](std::shared_ptr<IRewardedAd> a, std::optional<LoadAdError>) {
            ad = std::move(a);
        });
        loop.AdvanceTime(EmbeddedAdNetwork::LOAD_DELAY_MS + 20);
        // A failed assertion leaves this helper but not the test that called it. The same holds
        // for Tap.
        ASSERT_TRUE(ad);
        closed = ad->OnAdFullScreenContentClosed.Subscribe([this] { events.push_back("closed"); });
        failed = ad->OnAdFullScreenContentFailed.Subscribe([this](AdError e) {
            events.push_back("failed " + std::to_string(e.Code));
        });
        ad->Show([this](const Reward&) { events.push_back("reward"); });
        loop.AdvanceFrames(2);
    }
    // Gives null while no view exists, which tests use to see that the ad is gone.
    Scene::Node* View() const { return scenes.FindNode(AdsFullScreenView::TEMPLATE_KEY); }
    std::string Countdown() const {
        auto* node = scenes.FindNode(std::string(AdsFullScreenView::TEMPLATE_KEY) + "/" + AdsFullScreenView::COUNTDOWN_PATH);
        return node != nullptr ? node->GetComponent<UI::Text>()->Value : "";
    }
    void Tap(const std::string& path) {
        Scene::Node* node = scenes.FindNode(std::string(AdsFullScreenView::TEMPLATE_KEY) + "/" + path);
        ASSERT_NE(node, nullptr);
        // The rectangle has to be up to date before its centre is read, or the tap could land
        // where the node used to be.
        scenes.UpdateLayout();
        const auto centre = node->WorldRect().Center();
        for (auto kind : {Platform::PointerSample::Kind::Down, Platform::PointerSample::Kind::Up}) {
            Platform::PointerSample sample;
            sample.What = kind;
            sample.X = centre.X;
            // Layout counts y up from the bottom and the pointer counts it down from the top, so a
            // centre at 600 is tapped at 1320. The height is the fixture's fixed 1920, so Tap fits
            // that screen size alone.
            sample.Y = 1920.0F - centre.Y;
            input.ProcessPointer(sample);
        }
        loop.AdvanceFrames(2);
    }

    Loop::FrameLoop loop{true};
    Loop::ScopedCurrentLoop current{loop};
    Log::Capture log;
    // Member order matters: the scene manager takes the loop's address and the input system takes
    // the scene manager, so each must be built before its user and destroyed after it.
    Scene::SceneManager scenes{&loop};
    Scene::Scene* scene = scenes.CreateScene("Test");
    std::shared_ptr<Scene::ComponentRegistry> registry = UI::MakeBuiltinRegistry();
    std::shared_ptr<Assets::AssetSystem> assets;
    Input::InputSystem input{scenes};
    std::shared_ptr<EmbeddedAdNetwork> network = EmbeddedAdNetwork::Create();
    std::shared_ptr<IRewardedAd> ad;
    std::vector<std::string> events;
    int clicksUnder = 0;
    Reactive::Event<>::Subscription underClicks;
    Reactive::Event<>::Subscription closed;
    Reactive::Event<AdError>::Subscription failed;
};

TEST_F(AdsFullScreenViewTest, TheViewCountsDownOverTheGameThenRewardsAndCloses) {
    LoadAndShow();
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->ActiveInHierarchy());
    EXPECT_EQ(Countdown(), "Reward in 5");
    loop.SetTimeScale(0.0F);  // a paused game does not stop the ad
    loop.AdvanceTime(2500);
    // After 2.5 seconds roughly half of the 5 remain and the text says 3, so a second that has
    // begun is shown whole.
    EXPECT_EQ(Countdown(), "Reward in 3");
    Tap("SafeArea/Card");  // the ad covers the game
    EXPECT_EQ(clicksUnder, 0);
    EXPECT_TRUE(events.empty());

    // Brings the total to 5.1 seconds, just past the end. The reward comes by itself, but the view
    // stays until its close button is tapped.
    loop.AdvanceTime(2600);
    EXPECT_EQ(Countdown(), AdsFullScreenView::REWARD_EARNED_TEXT);
    EXPECT_EQ(events, std::vector<std::string>{"reward"});
    Tap(AdsFullScreenView::CLOSE_PATH);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(View(), nullptr);
    // The view must be released through the asset system, not merely removed from the scene.
    EXPECT_EQ(assets->InstanceCount(), 0U);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AdsFullScreenViewTest, ClosingDuringTheCountdownEarnsNothing) {
    LoadAndShow();
    loop.AdvanceTime(1000);
    Tap(AdsFullScreenView::CLOSE_PATH);
    // One second plus six is well past the ad's length, so a reward still pending after the close
    // would show up here.
    loop.AdvanceTime(6000);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(clicksUnder, 0);
}

class AdsFullScreenViewWithoutTemplate : public AdsFullScreenViewTest {
protected:
    AdsFullScreenViewWithoutTemplate() : AdsFullScreenViewTest("/nonexistent/ramfold-content") {}
};

// The failure has to be the sole event: an ad whose view cannot be built neither rewards nor
// reports a close.
TEST_F(AdsFullScreenViewWithoutTemplate, AMissingTemplateFailsTheShowWithAnInternalError) {
    LoadAndShow();
    EXPECT_EQ(events, std::vector<std::string>{"failed " + std::to_string(EmbeddedAdNetwork::INTERNAL_ERROR_CODE)});
    EXPECT_FALSE(network->IsShowing());
    EXPECT_FALSE(log.Errors().empty());
}

struct AdsFullScreenViewShots : AdsFullScreenViewTest {
    void Shot(Render::SizeI size, const std::string& name,
              std::optional<Platform::SafeAreaInsets> insets = std::nullopt) {
        RamfoldTests::ScreenShots shots{scenes, size, "/tmp/ramfold-ads"};
        ASSERT_TRUE(shots.Ready());
        Device::SetScreen(size, insets);
        // Gives the layout frames to settle at the new size before the picture is written. They
        // are few enough that the countdown pictures are taken long before the reward.
        loop.AdvanceFrames(3);
        EXPECT_TRUE(shots.Write(name + ".png"));
    }
};

TEST_F(AdsFullScreenViewShots, DISABLED_CountdownAndRewardEarned) {
    LoadAndShow();
    Shot({540, 960}, "ad_countdown_540x960");
    Shot({1080, 1920}, "ad_countdown_1080x1920");
    // Passes the 5 second mark, so the remaining pictures show the earned text.
    loop.AdvanceTime(5200);
    Shot({540, 960}, "ad_earned_540x960");
    Shot({1080, 1920}, "ad_earned_1080x1920");
    Shot({1170, 2532}, "ad_earned_1170x2532_notch", Platform::SafeAreaInsets{0, 140, 0, 100});
    Shot({1536, 2048}, "ad_earned_1536x2048");
}

}  // namespace
}  // namespace Engine::Sdk::Ads
