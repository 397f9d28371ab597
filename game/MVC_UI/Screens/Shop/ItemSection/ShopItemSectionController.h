#pragma once

#include <memory>

#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionModel.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionView.h"
#include "game/Services/LevelStars/ILevelService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// A shop section: shown while the player's level reaches at least one of its items.
class ShopItemSectionController : public BaseComponentController<ShopItemSectionModel, ShopItemSectionView> {
public:
    // By injection when the template is built; starts the initialisation, which ends at once.
    using BaseComponentController::Construct;
    void Construct(std::shared_ptr<Services::LevelStars::ILevelService> levelService);
    void SetModel(std::shared_ptr<BaseUIModel> model) override;
    void Dispose() override;
    ShopItemSectionView* SectionView() const { return View(); }

protected:
    Engine::Tasks::Task<std::shared_ptr<ShopItemSectionModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();
    void UpdateAvailability();

    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    Engine::Reactive::Event<>::Subscription _levelUp;
    Engine::Reactive::Event<>::Subscription _modelUpdated;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
