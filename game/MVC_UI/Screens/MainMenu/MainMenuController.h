#pragma once

#include <memory>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseUIController.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuModel.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuView.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/User/IUserService.h"
#include "game/Signals/MainMenuBlockSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The hub screen between matches. Every show grants the pending rewards (the
// menu is blocked meanwhile), re-equips the booster slots after booster
// rewards, then starts the menu's tutorial step or, once, gives a player still
// in the tutorial without an open booster slot three stars. The block panel
// follows the global main-menu block count. Main thread only.
class MainMenuController : public BaseUIController<MainMenuModel, MainMenuView> {
public:
    static constexpr int TUTORIAL_FREE_STARS = 3;

    // container: the main scene's, which hands the template's components their
    // services; kept weakly, since it owns this controller.
    MainMenuController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                       std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                       std::shared_ptr<Engine::DI::SignalBus> signalBus,
                       std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                       std::shared_ptr<Services::User::IUserService> userService,
                       std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                       std::weak_ptr<Engine::DI::DiContainer> container = {});
    ~MainMenuController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    // Runs the show sequence without waiting for it; a show while one runs only shows the view.
    void Show(const std::string& source) override;
    void Dispose() override;

    void OnMainMenuBlockSignal(const Signals::MainMenuBlockSignal& signal);

    bool IsShowSequenceRunning() const { return _showSequenceRunning; }

protected:
    Engine::Tasks::Task<std::shared_ptr<MainMenuModel>> CreateModelAsync() override;
    Engine::Tasks::Task<MainMenuView*> CreateViewAsync() override;

private:
    Engine::Tasks::Task<void> RunShowSequence();
    // The tutorial's free stars: still in the tutorial, no booster slot open, not given yet.
    bool ShouldGrantTutorialStars() const;
    void MarkTutorialStarsGranted();
    void SendTutorialStepStart();
    void FollowBlockCount();

    std::weak_ptr<Engine::DI::DiContainer> _container;
    std::shared_ptr<Services::Rewards::IRewardService> _rewardService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    Engine::DI::SignalSubscriptionId _blockSubscription = 0;
    // Tells a sequence still awaiting that the controller is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _showSequenceRunning = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
