/*
 * Holds the values the level bar shows and calls ModelUpdated from each setter, even when the
 * value is unchanged.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/RewardViewData.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// The stars inside the current level's bar, the bar's size and the next level-up's reward.
class LevelStarsModel : public BaseUIModel {
public:
    LevelStarsModel(int currentStars, int requiredStars, RewardViewData rewardViewData)
        : _currentStars(currentStars), _requiredStars(requiredStars), _rewardViewData(std::move(rewardViewData)) {}

    int CurrentStars() const { return _currentStars; }
    void SetCurrentStars(int stars) {
        // Values change one at a time, so going from 7 of 10 to 2 of 15 notifies once with 2 of 10
        // in between.
        _currentStars = stars;
        ModelUpdated();
    }
    int RequiredStars() const { return _requiredStars; }
    void SetRequiredStars(int stars) {
        _requiredStars = stars;
        ModelUpdated();
    }
    const RewardViewData& GetRewardViewData() const { return _rewardViewData; }
    void SetRewardViewData(RewardViewData data) {
        // The data is taken by value and moved in, so a temporary is not copied.
        _rewardViewData = std::move(data);
        ModelUpdated();
    }

private:
    int _currentStars;
    int _requiredStars;
    RewardViewData _rewardViewData;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
