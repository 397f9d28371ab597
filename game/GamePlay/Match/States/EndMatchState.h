#pragma once

#include <memory>
#include <optional>

#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "game/GamePlay/Match/States/IMatchState.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::GamePlay {
class MatchService;
}

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

// Clears the match and opens the game-over popup once the last animations are over.
class EndMatchState final : public IMatchState, public Engine::Reactive::IDisposable {
public:
    EndMatchState(std::shared_ptr<Services::UILoader::IUILoader> uiLoader, std::shared_ptr<MatchService> matchService,
                  std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService);
    ~EndMatchState() override;
    void Enter() override;
    void Exit() override;
    // Cancels a wait still running, so nothing opens after the owner has gone.
    void Dispose() override;

private:
    Engine::Tasks::Task<void> ShowGameOver(Engine::Tasks::CancellationToken token);

    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
    std::shared_ptr<MatchService> _matchService;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::optional<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    Engine::Tasks::CancellationTokenSource _lifetime;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
