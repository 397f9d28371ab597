/*
 * Declares the controller of the slot level-up, which adds to LevelUpPopup a model filled from the
 * booster service and a picture of the slot about to open. Show alters just the model's copy of
 * the slots, while GetLevelUpSlotsData reports their real state.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotModel.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotView.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpPopup.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// The level-up that opens a booster slot: the slots as they are, the next locked one opening.
class LevelUpBoosterSlotController final : public LevelUpPopup<LevelUpBoosterSlotModel, LevelUpBoosterSlotView> {
public:
    LevelUpBoosterSlotController(Engine::Scene::NodeRef canvasParent,
                                 std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                 std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                 std::shared_ptr<Services::User::IUserService> dataService,
                                 std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                 std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                 std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                                 std::shared_ptr<Services::Boosters::IBoosterService> boosterService);

    // Reads the slots afresh on every call, so showing the popup again starts from the current
    // state and not from the last picture.
    void Show(const std::string& source) override;

    void OnCollectClicked() override;
    // Builds a new list on each call, which the caller may change freely. It needs a non-null
    // booster service.
    std::vector<LevelUpBoosterSlotData> GetLevelUpSlotsData() const;

protected:
    // Overridden so that the model has its slots from the start, even before Show runs.
    Engine::Tasks::Task<std::shared_ptr<LevelUpBoosterSlotModel>> CreateModelAsync() override;
    Engine::Tasks::Task<LevelUpBoosterSlotView*> CreateViewAsync() override;

private:
    std::shared_ptr<Services::User::IUserService> _dataService;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
