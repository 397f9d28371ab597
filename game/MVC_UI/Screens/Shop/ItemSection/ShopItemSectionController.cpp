/*
 * Keeps a shop section's visibility in step with the player's level. Construct stores the level
 * service and starts Initialize, which listens for level-ups; SetModel listens to the model it
 * receives. Both paths lead to UpdateAvailability, which writes the result into the model, from
 * where the view reads it.
 */
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionController.h"

#include <algorithm>

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

using Engine::Tasks::Task;

void ShopItemSectionController::Construct(std::shared_ptr<Services::LevelStars::ILevelService> levelService) {
    _levelService = std::move(levelService);
    Engine::Tasks::Forget(Initialize());
}

Task<void> ShopItemSectionController::Initialize() {
    if (_levelService) _levelUp = _levelService->LevelUp().Subscribe([this] { UpdateAvailability(); });
    auto init = BaseComponentController::InitializeAsync();
    co_await std::move(init);
}

Task<std::shared_ptr<ShopItemSectionModel>> ShopItemSectionController::CreateModelAsync() {
    co_return std::make_shared<ShopItemSectionModel>();
}

void ShopItemSectionController::SetModel(std::shared_ptr<BaseUIModel> model) {
    BaseComponentController::SetModel(std::move(model));
    const auto& section = Model();
    if (!section) return;
    // The former model's subscription is dropped first, so it can no longer trigger this section's
    // redraw.
    _modelUpdated.Dispose();
    _modelUpdated = section->OnUpdated.Subscribe([this] { OnModelUpdated(); });
    UpdateAvailability();
}

void ShopItemSectionController::UpdateAvailability() {
    const auto& section = Model();
    if (!section || _disposed) return;
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    // Without user data the level counts as 0. For items at levels 3 and 8, a level 5 player opens
    // the section; a level 2 player does not.
    const int level = profile ? profile->Level() : 0;
    const auto& items = section->Items();
    const bool opened = items && std::any_of(items->begin(), items->end(),
                                             [level](const auto& item) { return item && item->Level() <= level; });
    section->IsAnyItemOpenedByLevel(opened);
}

void ShopItemSectionController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _levelUp.Dispose();
    _modelUpdated.Dispose();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
