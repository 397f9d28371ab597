/*
 * Draws the rewards by full rebuild: each redraw destroys the old rows, then makes one from the
 * row template per entry in the model's list.
 */
#include "game/MVC_UI/Popups/LevelUp/Default/LevelUpDefaultView.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Services::Rewards::Animations::RewardItem;

void LevelUpDefaultView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "LevelUpDefaultView");
    BindCommon(binder);
    _rewardParent = binder.RequireNode("Panel/Rewards");
}

void LevelUpDefaultView::Initialize() {
    LevelUpView::Initialize();
    _rewardItems.clear();
}

void LevelUpDefaultView::UpdateView(const LevelUpDefaultModel& model) {
    for (auto* row : _rewardItems) row->GetNode().Destroy();
    _rewardItems.clear();
    // The old rows are already gone at this point, so a missing list, parent or builder leaves no
    // rows.
    if (!model.Rewards() || _rewardParent == nullptr || !_builder) return;
    for (const auto& info : *model.Rewards()) {
        Engine::Scene::Node* made = _builder->Instantiate(ROW_TEMPLATE, *_rewardParent);
        auto* row = made != nullptr ? made->GetComponent<RewardItem>() : nullptr;
        if (row == nullptr) {
            DebugManager::WriteError("[LevelUpDefaultView] : the row template has no RewardItem; a reward is not shown");
            // Without this the unusable node would stay under the panel, and later redraws, which
            // destroy just the tracked rows, would not remove it.
            if (made != nullptr) made->Destroy();
            continue;
        }
        row->SetAmount(info.Amount());
        row->SetSprite(info.RewardSprite());
        _rewardItems.push_back(row);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
