/*
 * Pictures the booster slots with the next locked one already open, ahead of the reward that
 * unlocks it. The slot list is read from the booster service, copied into plain data and put in
 * the model, first as it is when the model is created and then with the change in Show.
 */
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotController.h"

#include <algorithm>

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Engine::Tasks::Task;

LevelUpBoosterSlotController::LevelUpBoosterSlotController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader, std::shared_ptr<Services::User::IUserService> dataService,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Services::Rewards::IRewardService> rewardService,
    std::shared_ptr<Services::Boosters::IBoosterService> boosterService)
    : LevelUpPopup(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                   std::move(userDataEventListener), std::move(signalBus), std::move(rewardService),
                   std::move(boosterService)),
      _dataService(std::move(dataService)) {}

Task<LevelUpBoosterSlotView*> LevelUpBoosterSlotController::CreateViewAsync() {
    // The local keeps the task alive in the coroutine's frame until the await is done.
    auto load = InstantiateViewAsync();
    co_return co_await std::move(load);
}

Task<std::shared_ptr<LevelUpBoosterSlotModel>> LevelUpBoosterSlotController::CreateModelAsync() {
    auto model = std::make_shared<LevelUpBoosterSlotModel>();
    // Gives a new model the real slot states, before Show marks one as opening.
    model->SetSlots(GetLevelUpSlotsData());
    co_return model;
}

std::vector<LevelUpBoosterSlotData> LevelUpBoosterSlotController::GetLevelUpSlotsData() const {
    std::vector<LevelUpBoosterSlotData> slots;
    for (const auto& selection : _boosterService->GetBoosterSelection()) {
        // Selections without a slot are left out, so a position in the result may differ from the
        // position in the service's list; use Id to tell slots apart.
        if (!selection || !selection->Slot) continue;
        slots.emplace_back(selection->Slot->ID(), selection->Slot->IsOpen());
    }
    return slots;
}

void LevelUpBoosterSlotController::Show(const std::string& source) {
    LevelUpPopup::Show(source);
    // The slot the pending reward is about to unlock opens on the picture now.
    auto slots = GetLevelUpSlotsData();
    // Takes the first locked slot in the service's order. Open, locked, locked is shown as open,
    // open, locked.
    const auto locked = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot.IsOpen; });
    // Changes only the local copy; the service's slot stays locked. With all slots open, the
    // picture is left as it is.
    if (locked != slots.end()) locked->IsOpen = true;
    if (const auto& model = Model()) model->SetSlots(std::move(slots));
}

void LevelUpBoosterSlotController::OnCollectClicked() {
    // The permission signal is tried from the callback handed to CollectRewards, not directly at
    // the click.
    CollectRewards([this] { TryFirePushNotificationPermissionSignal(); });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
