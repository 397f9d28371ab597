/*
 * Declares the view that builds reward rows from a template and remembers them, so that the next
 * redraw can remove them. The controller hands it the template builder after the view is
 * instantiated.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/MVC_UI/Popups/LevelUp/Default/LevelUpDefaultModel.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpTemplateBuilder.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpView.h"
#include "game/Services/Rewards/Animations/RewardItem.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// content/ui/LevelUpDefaultView.json: one row per reward, each built from the row template
// "LevelUpRewardRow" under "Panel/Rewards".
class LevelUpDefaultView final : public LevelUpView<LevelUpDefaultModel> {
public:
    static constexpr const char* ROW_TEMPLATE = "LevelUpRewardRow";

    void Initialize() override;
    void UpdateView(const LevelUpDefaultModel& model) override;
    // Needed before a redraw can show rows: with a null builder UpdateView clears the old ones and
    // stops.
    void SetTemplateBuilder(std::shared_ptr<const LevelUpTemplateBuilder> builder) { _builder = std::move(builder); }

    // The rows of the last redraw, in order.
    const std::vector<Services::Rewards::Animations::RewardItem*>& RewardItems() const { return _rewardItems; }
    Engine::Scene::Node* RewardParent() const { return _rewardParent; }

protected:
    void OnAwake() override;

private:
    Engine::Scene::Node* _rewardParent = nullptr;
    // Points at components of the row nodes. UpdateView destroys those nodes, so a pointer taken
    // from here must not be kept across a redraw.
    std::vector<Services::Rewards::Animations::RewardItem*> _rewardItems;
    std::shared_ptr<const LevelUpTemplateBuilder> _builder;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
