#pragma once

#include <memory>

#include "engine/Sdk/AdsEmbeddedNetwork.h"

namespace Engine::Assets {
class AssetSystem;
}

namespace Engine::Sdk::Ads {

// The embedded network's full-screen ad: the view template TEMPLATE_KEY made over everything
// else, counting down the ad's length in unscaled time, then earning the reward; the close
// button ends the ad at any time (before the end without a reward). A template that cannot be
// made fails the showing with the network's internal-error code.
class AdsFullScreenView {
public:
    static constexpr const char* TEMPLATE_KEY = "RewardedAdView";
    static constexpr const char* COUNTDOWN_PATH = "SafeArea/TopBar/Countdown/Label";
    static constexpr const char* CLOSE_PATH = "SafeArea/TopBar/CloseButton";
    static constexpr const char* HEADLINE_PATH = "SafeArea/Card/Headline";
    static constexpr const char* BODY_PATH = "SafeArea/Card/Body";
    static constexpr const char* REWARD_EARNED_TEXT = "Reward earned";

    AdsFullScreenView() = delete;

    // "Reward in 5" while counting, REWARD_EARNED_TEXT after.
    static std::string CountdownText(double remainingSeconds);
    static EmbeddedAdNetwork::Presenter MakePresenter(std::weak_ptr<Assets::AssetSystem> assets);
};

}  // namespace Engine::Sdk::Ads
