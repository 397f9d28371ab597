#pragma once

#include <memory>
#include <string_view>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/Match/States/MatchStateMachine.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::GamePlay {
class MatchService;
}

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

// Listens to the current flow provider and turns its events into match
// service calls and match states; times the pause between two moves.
class MatchStatesFacade final : public Services::IInitialize, public Engine::Reactive::IDisposable {
public:
    MatchStatesFacade(std::shared_ptr<MatchService> matchService, std::shared_ptr<MatchStateMachine> matchStateMachine,
                      std::shared_ptr<GameplayBoosterService> gameplayBoosterService,
                      std::shared_ptr<TimeManagement::GameplayTimeService> timeService);
    ~MatchStatesFacade() override;
    MatchStatesFacade(const MatchStatesFacade&) = delete;
    MatchStatesFacade& operator=(const MatchStatesFacade&) = delete;

    // Subscribes to the current provider.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "MatchStatesFacade"; }

    // Handled synchronously up to its first wait; not awaited.
    void GameEventReceived(const GameFlow::GameEventPtr& gameEvent);
    void ResetAnimationDelays();
    void Dispose() override;

private:
    void OnGameFlowProviderChanged();
    void SubscribeToProvider();
    Engine::Tasks::Task<void> HandleEvent(GameFlow::GameEventPtr gameEvent);
    Engine::Tasks::Task<void> SwitchMove(std::string playerId, int timeLeft);
    Engine::Tasks::Task<void> EndMatch(Data::GameOverData gameOverData);
    // The five animation terms, added in this order, in whole milliseconds.
    int AnimationsSumMilliseconds() const;

    std::shared_ptr<MatchService> _matchService;
    std::shared_ptr<MatchStateMachine> _matchStateMachine;
    std::shared_ptr<GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<TimeManagement::GameplayTimeService> _timeService;
    Engine::Tasks::CancellationTokenSource _cancellation;
    bool _wasPregameCalloutShown = false;
    bool _disposed = false;
    GameFlow::GameEventBus::Subscription _providerSubscription;
    Engine::Reactive::Event<>::Subscription _providerChangedSubscription;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
