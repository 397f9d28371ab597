#pragma once

#include <memory>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Rewards/Animations/BoosterAnimation.h"
#include "game/Services/Rewards/Animations/RewardAnimationBase.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// A booster reward: the booster's logo and "+amount".
class RewardBoosterAnimation final : public RewardAnimationBase {
public:
    using BoostersData = Configs::Providers::LocalConfig::ScriptableData::BoostersData;

    void Construct(std::shared_ptr<const BoostersData> boostersData) { _boostersData = std::move(boostersData); }

    std::type_index GetAnimationType() const override;
    // A booster the catalogue lacks is an error line and the plain wait, with nothing shown.
    Engine::Tasks::Task<void> PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) override;

    void SetOneBoosterAnimation(BoosterAnimation* animation) { _oneBoosterAnimation = animation; }

private:
    Engine::Scene::ComponentRef<BoosterAnimation> _oneBoosterAnimation;
    std::shared_ptr<const BoostersData> _boostersData;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
