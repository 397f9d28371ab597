/*
 * Declares the animation for coin rewards, which adds an amount label to the base playback.
 */
#pragma once

#include "engine/UI/Graphic.h"
#include "game/Services/Rewards/Animations/RewardAnimationBase.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// The coins won: "+amount".
class RewardCoinsAnimation final : public RewardAnimationBase {
public:
    std::type_index GetAnimationType() const override;
    Engine::Tasks::Task<void> PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) override;

    void SetCoinsRewardAmountText(Engine::UI::Text* text) { _coinsRewardAmountText = text; }

private:
    // Fetched anew at each play; when it yields null the amount is skipped and the base animation
    // still runs.
    Engine::Scene::ComponentRef<Engine::UI::Text> _coinsRewardAmountText;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
