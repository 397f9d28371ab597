/*
 * Holds the default popup's reward rows as a shared read-only list and announces each replacement.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Popups/GameOver/RewardInfo.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

class LevelUpDefaultModel : public BaseUIModel {
public:
    using RewardRows = std::vector<RewardInfo>;

    // Null until the first rewards were set.
    const std::shared_ptr<const RewardRows>& Rewards() const { return _rewards; }
    // Stores the list before ModelUpdated, so whoever reacts to the update reads the new rows.
    void SetRewards(std::shared_ptr<const RewardRows> rewards) {
        _rewards = std::move(rewards);
        ModelUpdated();
    }

private:
    std::shared_ptr<const RewardRows> _rewards;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
