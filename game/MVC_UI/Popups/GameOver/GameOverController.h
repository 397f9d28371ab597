#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Event.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Base/ControllerInterfaceEntry.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Popups/GameOver/GameOverModel.h"
#include "game/MVC_UI/Popups/GameOver/GameOverView.h"
#include "game/MVC_UI/Screens/Game/GameOver/IGameOverController.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/UILoader/ControllerType.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// Closes every match: gives the surviving sheep back to the flock, computes the stars, queues
// the coins and stars for the main menu, reports the match, and leads back to the menu.
class GameOverController final
    : public PopupFoundAs<BasePopupController<GameOverModel, GameOverView>, Screens::Game::IGameOverController> {
public:
    // Screens this popup shows or hides through the UI loader, bound when they exist; an unset one is
    // logged as the loader logs a screen it does not have.
    struct NeighbourScreens {
        std::optional<Services::UILoader::ControllerType> MainMenu;
        std::optional<Services::UILoader::ControllerType> Settings;
    };

    GameOverController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<Services::Configs::IConfigService> configService,
                       std::shared_ptr<GamePlay::MatchService> matchService,
                       std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                       std::shared_ptr<Services::Timer::ITimerService> timerService,
                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                       std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                       std::shared_ptr<const Components::ButtonColorDatabase> buttonColorDatabase,
                       std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase,
                       std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                       std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService,
                       std::shared_ptr<Services::User::IUserService> userService,
                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                       std::shared_ptr<Engine::DI::SignalBus> signalBus, NeighbourScreens neighbours = {});

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;

    // Throws std::out_of_range naming "buttonType" for a value outside the three buttons.
    void OnButtonClicked(GameOverView::ButtonType buttonType);
    void HidePopup();

    // The rewards of the last showing.
    const Services::Rewards::IRewardService::RewardList& Rewards() const { return _rewards; }

protected:
    Engine::Tasks::Task<std::shared_ptr<GameOverModel>> CreateModelAsync() override;
    Engine::Tasks::Task<GameOverView*> CreateViewAsync() override;

private:

    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const;
    bool IsTutorialRunning() const;
    void HideSettingsAndLeaveMatch();
    // Steps after the popup is up: the result, the flock, the stars, the rewards and the reports.
    void ShowResult(GameOverModel& model);
    void ReturnSheepToFlock(int survivors);
    void AddStars(GameOverModel& model);
    void BuildRewardRows(GameOverModel& model);
    void SendGameEnded(const GameOverModel& model, int coinsGained);
    void PublishGamePlayed(const GameOverModel& model);
    int BoardSheepAmount() const;
    int BattleDurationSeconds() const;

    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<Services::Timer::ITimerService> _timerService;
    std::shared_ptr<Services::Rewards::IRewardService> _rewardService;
    std::shared_ptr<const Components::ButtonColorDatabase> _buttonColorDatabase;
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> _rewardSpriteDatabase;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    NeighbourScreens _neighbours;

    Services::Rewards::IRewardService::RewardList _rewards;
    Engine::Reactive::Event<GameOverView::ButtonType>::Subscription _buttonSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
