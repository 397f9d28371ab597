#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/Data/MatchState.h"
#include "game/GamePlay/MatchService.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorModel.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorView.h"
#include "game/Services/Configs/IConfigService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// Turns the match service's state into the HUD's animator triggers and
// publishes the lengths of the clips the match engine waits for. One
// component serves every match of a run; it publishes once, when it starts.
// It reads each TileData's TileTransform as the Engine::Scene::NodeObject of
// the tile's view, which the match screen puts there.
class MatchAnimatorController : public BaseComponentController<MatchAnimatorModel, MatchAnimatorView> {
public:
    using BaseComponentController::Construct;
    MatchAnimatorController();
    ~MatchAnimatorController() override;

    // Stores the services and starts the initialisation without awaiting it.
    void Construct(std::shared_ptr<GamePlay::MatchService> matchService,
                   std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                   std::shared_ptr<Services::Configs::IConfigService> configService);
    void Dispose() override;

    // Ends when the start-up has subscribed (or given up); for tests and the screen.
    bool IsStarted() const { return _started; }

protected:
    Engine::Tasks::Task<std::shared_ptr<MatchAnimatorModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();
    void PublishTimings();
    void TimerTick(int seconds);
    void GameEventReceived(GamePlay::Data::MatchState state);
    void PlayerSheepCountChanged(int count);
    void OpponentSheepCountChanged(int count);
    void InitGame(const std::string& playerId);
    void PrepareCallout();
    void StartEndGameCallout();
    void EndGameCalloutChangeField();
    void StartCallout(const std::string& playerId);
    void SetUI();
    bool IsUserActive() const;

    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;

    Engine::Reactive::CompositeDisposable _disposables;
    Engine::Reactive::Event<const std::string&>::Subscription _startPrepareGame;
    Engine::Reactive::Event<>::Subscription _startPrepareCallout;
    Engine::Reactive::Event<>::Subscription _startEndGameCallout;
    Engine::Reactive::Event<>::Subscription _endGameCalloutChangeField;
    // The start-up outlives a destroyed component only as far as this flag.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _constructed = false;
    bool _started = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
