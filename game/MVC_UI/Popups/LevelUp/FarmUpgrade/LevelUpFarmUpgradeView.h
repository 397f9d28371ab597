/*
 * Declares the view whose texts and panel are looked up at awake and rewritten from the model on
 * each redraw.
 */
#pragma once

#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeModel.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// content/ui/LevelUpFarmUpgradeView.json: the bigger field (its panel only when the field grows)
// and the bigger flock.
class LevelUpFarmUpgradeView final : public LevelUpView<LevelUpFarmUpgradeModel> {
public:
    void UpdateView(const LevelUpFarmUpgradeModel& model) override;

    Engine::UI::Text* FieldIncreaseText() const { return _fieldIncreaseText; }
    Engine::UI::Text* FlockIncreaseText() const { return _flockIncreaseText; }
    Engine::Scene::Node* MapSizeHolderPanel() const { return _mapSizeHolderPanel; }

protected:
    void OnAwake() override;

private:
    // These three stay null until OnAwake binds them, so the accessors can return null before
    // that. The view does not delete them.
    Engine::UI::Text* _fieldIncreaseText = nullptr;
    Engine::UI::Text* _flockIncreaseText = nullptr;
    Engine::Scene::Node* _mapSizeHolderPanel = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
