#pragma once

#include "engine/DI/DiContainer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Event.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BaseUIController.h"
#include "game/MVC_UI/Screens/PreGame/PreGameModel.h"
#include "game/MVC_UI/Screens/PreGame/PreGameView.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::PreGame {

// The player's formations before a match: shuffled on the first showing and
// on every Shuffle press, handed to the match's flow provider on Ready (then
// the versus screen opens), or left for the main menu on Back. The tutorial
// is asked to finish its step before Ready or Back acts; when nothing listens
// for that request the screen acts at once. Main thread only.
class PreGameScreenController : public BaseUIController<PreGameModel, PreGameView> {
public:
    PreGameScreenController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                            std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                            std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                            std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                            std::shared_ptr<Services::Configs::IConfigService> configService,
                            std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                            std::shared_ptr<Services::User::IUserService> userService,
                            std::shared_ptr<Engine::DI::SignalBus> signalBus,
                            std::shared_ptr<GamePlay::MatchService> matchService,
                            std::weak_ptr<Engine::DI::DiContainer> container = {});
    ~PreGameScreenController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    // Leaving the screen forgets its tutorial step, so a later visit asks afresh.
    void Hide() override;
    void Dispose() override;

    // The field the player sees; none before the first shuffle and once a match started from it.
    const std::shared_ptr<GamePlay::Data::PreGameData>& CurrentPreGameData() const { return _currentPreGameData; }
    int CurrentStepId() const { return _currentStepId; }
    bool IsFinishRequestPending() const { return _pendingFinishId != 0; }

protected:
    Engine::Tasks::Task<std::shared_ptr<PreGameModel>> CreateModelAsync() override;
    Engine::Tasks::Task<PreGameView*> CreateViewAsync() override;

private:
    void GoToVsScreen();
    void ShuffleClicked();
    void BackToMainMenu();
    void OnSegmentConfigurationUpdated();
    void GameStarted();

    void ReadConfigurations();
    void DoShuffle();
    void StartTutorialStep();
    // Only the latest request's continuation runs: a newer one supersedes it.
    void FinishTutorialStep(std::function<void()> continuation, bool isNeedToIncreaseStepId);
    void ShowMainMenu();

    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    // The scene's container (it owns this screen), for the booster slot panel on the view.
    std::weak_ptr<Engine::DI::DiContainer> _container;

    std::shared_ptr<const Services::Configs::ITileSpritesConfig> _tileSpritesConfig;
    std::shared_ptr<const Services::Configs::IBattleFieldLayoutConfig> _battleFieldConfig;
    std::shared_ptr<const Services::Configs::IBoardConfig> _boardConfig;
    std::unique_ptr<Services::Shuffle::Shuffle> _shuffle;
    std::shared_ptr<GamePlay::Data::PreGameData> _currentPreGameData;
    // The pending finish request's number; 0 when none waits.
    std::uint64_t _pendingFinishId = 0;
    std::uint64_t _lastFinishId = 0;
    int _currentStepId = 0;

    // Callbacks held by the tutorial and the flow provider check it before touching the controller.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::Reactive::Event<>::Subscription _readyHook;
    Engine::Reactive::Event<>::Subscription _shuffleHook;
    Engine::Reactive::Event<>::Subscription _backHook;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::PreGame
