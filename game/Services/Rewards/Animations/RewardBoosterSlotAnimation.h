#pragma once

#include "game/Services/Rewards/Animations/RewardAnimationBase.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

class RewardBoosterSlotAnimation {
public:
    // A new booster slot: the plain animation.
    class RewardBoosterAnimation final : public RewardAnimationBase {
    public:
        std::type_index GetAnimationType() const override;
    };
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
