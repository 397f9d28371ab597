#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepModel.h"
#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepView.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// Opened by Play when the flock is short of a match's sheep: offers the
// one-time free top-up while it was never taken, else the missing sheep for
// coins; enough sheep lead on to the pre-game screen, too few coins to the shop.
// Sheep the flock's limit cannot take are neither given nor charged for. It
// closes itself as soon as the flock holds enough. Main thread only.
class NotEnoughSheepController : public BasePopupController<NotEnoughSheepModel, NotEnoughSheepView> {
public:
    using ButtonActions = NotEnoughSheepView::ButtonActions;

    NotEnoughSheepController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::Audio::IAudioService> audioService,
                             std::shared_ptr<Services::User::IUserService> userService,
                             std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                             std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                             std::shared_ptr<Services::Configs::IConfigService> configService,
                             std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                             std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                             std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener);
    ~NotEnoughSheepController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;

    // The view's buttons; a value outside ButtonActions throws std::out_of_range naming "buttonAction".
    void ButtonClicked(ButtonActions buttonAction);

    bool IsShown() const;
    bool IsCheckingAds() const { return _adsCheckDisposable != nullptr && !_adsCheckDisposable->IsDisposed(); }

protected:
    Engine::Tasks::Task<std::shared_ptr<NotEnoughSheepModel>> CreateModelAsync() override;
    Engine::Tasks::Task<NotEnoughSheepView*> CreateViewAsync() override;

private:
    // Reads the price per sheep into the model, as the configuration says it now.
    Engine::Tasks::Task<void> ReadPrice(std::shared_ptr<NotEnoughSheepModel> model);
    void OnConfigurationsUpdated();
    void OnSheepAmountChanged(int amount);
    void BuySheepByCoins();
    void TakeFreeSheep();
    // The flock's amount and limit into the model; false (logged) without a flock.
    bool ReadFlock();
    // True when the offer can add sheep; otherwise hides the popup (enough sheep) or logs why not.
    bool CanOffer();
    void GoToPreGameIfEnough();
    void GoToShop();
    void Render();
    int BoardSheepAmount() const;
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const;
    std::string Source() const;

    std::shared_ptr<Services::Audio::IAudioService> _audioService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _disposable;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _adsCheckDisposable;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::Reactive::Event<ButtonActions>::Subscription _buttonClicked;
    // Outlives the controller, so a late price can tell it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
