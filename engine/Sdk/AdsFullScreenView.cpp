/*
 * Shows an embedded ad as a full-screen view built from an asset template. The presenter
 * instantiates the template, binds its nodes, fills in the creative and hands the result to a
 * frame-loop tick. That tick keeps the layout and countdown current and reports the end of the
 * countdown to the playback, while the close button ends the playback and takes the view down. If
 * the view cannot be built, the playback is failed instead, so the network is not left with an
 * open showing.
 */
#include "engine/Sdk/AdsFullScreenView.h"

#include <cmath>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Device/SafeArea.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/TemplateBinder.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"

namespace Engine::Sdk::Ads {
namespace {

// One ad on screen; lives while the frame loop's tick holds it.
struct OnScreen {
    std::weak_ptr<Assets::AssetSystem> assets;
    std::shared_ptr<Assets::GameObject> instance;
    Scene::NodeRef safeArea;
    // Points into the instance, so End clears it before releasing that.
    UI::Text* countdown = nullptr;
    AdPlayback playback;
    double started = 0.0;
    int length = 0;
    Loop::TickId tick = 0;
    Reactive::Event<>::Subscription close;

    // The panel keeps to the screen's safe area while the dark backdrop covers it all.
    void FitSafeArea() const {
        Scene::Node* node = safeArea.Live();
        const auto screen = Device::ScreenSize();
        // A screen without a size would mean dividing by zero below, so the anchors then stay as
        // they were.
        if (node == nullptr || screen.Width <= 0 || screen.Height <= 0) return;
        const auto area = Device::SafeArea();
        const auto w = static_cast<float>(screen.Width);
        const auto h = static_cast<float>(screen.Height);
        // Anchors are fractions of the screen: on 1000 by 2000 pixels, an area at Y 100 with
        // height 1800 spans 0.05 to 0.95 vertically.
        node->SetAnchorMin({area.X / w, area.Y / h});
        node->SetAnchorMax({(area.X + area.Width) / w, (area.Y + area.Height) / h});
    }

    void Update() {
        FitSafeArea();
        const double remaining = length - (Loop::FrameLoop::Main().UnscaledTime() - started);
        if (countdown != nullptr) countdown->SetText(AdsFullScreenView::CountdownText(remaining));
        // Reached on every frame after the countdown; the playback grants the reward only the
        // first time.
        if (remaining <= 0.0) playback.Finish();
    }

    // Can be called twice: each part is reset once released, so a second call finds nothing left
    // to do.
    void End() {
        if (tick != 0) Loop::FrameLoop::Main().RemoveTick(tick);
        tick = 0;
        close.Dispose();
        countdown = nullptr;
        if (instance) {
            if (const auto system = assets.lock()) system->ReleaseInstance(instance);
            instance.reset();
        }
    }
};

}  // namespace

std::string AdsFullScreenView::CountdownText(double remainingSeconds) {
    if (remainingSeconds <= 0.0) return REWARD_EARNED_TEXT;
    // Rounded up, so 4.2 seconds left reads "Reward in 5" and 0.3 reads "Reward in 1"; the number
    // 0 never appears.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(remainingSeconds)));
}

EmbeddedAdNetwork::Presenter AdsFullScreenView::MakePresenter(std::weak_ptr<Assets::AssetSystem> assets) {
    return [assets](const AdCreative& creative, AdPlayback playback) {
        const auto system = assets.lock();
        std::string error = "the asset system is gone";
        auto instance = system ? system->Instantiate(TEMPLATE_KEY, nullptr, error) : nullptr;
        const auto object = std::dynamic_pointer_cast<Scene::NodeObject>(instance);
        Scene::Node* root = object ? object->GetNode() : nullptr;
        // Covers a missing asset system, a failed instantiation and an instance that is not a node
        // object; only the last has something to release.
        if (root == nullptr) {
            if (instance && system) system->ReleaseInstance(instance);
            Log::Error("[AdsFullScreenView] : cannot show the ad: " + error);
            playback.Fail({EmbeddedAdNetwork::INTERNAL_ERROR_CODE, "embedded.ads", "The ad view cannot be made."});
            return;
        }
        Scene::TemplateBinder binder(*root, TEMPLATE_KEY);
        Scene::Node* safeArea = binder.RequireNode("SafeArea");
        auto* countdown = binder.Require<UI::Text>(COUNTDOWN_PATH);
        auto* closeButton = binder.Require<UI::Button>(CLOSE_PATH);
        auto* headline = binder.Require<UI::Text>(HEADLINE_PATH);
        auto* body = binder.Require<UI::Text>(BODY_PATH);
        // Must come before the bound pointers are used, as a required node may be missing.
        if (!binder.Ok()) {
            system->ReleaseInstance(instance);
            playback.Fail({EmbeddedAdNetwork::INTERNAL_ERROR_CODE, "embedded.ads", "The ad view is incomplete."});
            return;
        }
        headline->SetText(creative.Headline);
        body->SetText(creative.Body);

        auto screen = std::make_shared<OnScreen>();
        screen->assets = assets;
        screen->instance = instance;
        screen->safeArea = safeArea->Ref();
        screen->countdown = countdown;
        screen->playback = playback;
        screen->started = Loop::FrameLoop::Main().UnscaledTime();
        screen->length = creative.LengthSeconds;
        // The tick owns the screen; the button only points at it.
        std::weak_ptr<OnScreen> weak = screen;
        // The screen owns this subscription, so a strong capture would form a cycle. The locked
        // pointer also keeps the screen alive while End removes the tick that owns it.
        screen->close = closeButton->OnClick.Subscribe([weak] {
            if (const auto s = weak.lock()) {
                s->playback.Close();
                s->End();
            }
        });
        screen->tick = Loop::FrameLoop::Main().AddTick([screen](float) {
            // Takes the view down when the playback was ended by something other than the button.
            if (!screen->playback.IsOpen()) {
                screen->End();
                return;
            }
            screen->Update();
        });
        // Run once before activation, so the view starts with the right countdown and panel
        // instead of waiting for the first tick.
        screen->Update();
        root->SetActive(true);
    };
}

}  // namespace Engine::Sdk::Ads
