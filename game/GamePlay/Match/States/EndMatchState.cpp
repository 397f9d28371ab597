/*
 * Ends a match in two stages: Enter stops the timer and the match at once, then starts a task that
 * waits for the closing animations and opens the game-over popup. Two cancellation sources are
 * involved: one for each entry, linked to one that lasts as long as the state. Exit only lets go
 * of the first, while Dispose cancels the second and through it the wait.
 */
#include "game/GamePlay/Match/States/EndMatchState.h"

#include <string>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Screens/Game/GameOver/IGameOverController.h"
#include "game/Services/Analytics/ContextScreen.h"

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

EndMatchState::EndMatchState(std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                             std::shared_ptr<MatchService> matchService,
                             std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService)
    : _uiLoader(std::move(uiLoader)),
      _matchService(std::move(matchService)),
      _gameplayTimeService(std::move(gameplayTimeService)) {}

EndMatchState::~EndMatchState() { Dispose(); }

void EndMatchState::Enter() {
    _matchService->StopTimer();
    _matchService->Stop();
    // Linking ties this entry's token to the lifetime source, so Dispose can still reach the wait
    // after Exit has dropped the entry's own source.
    _cancellationTokenSource.emplace(Engine::Tasks::CancellationTokenSource::CreateLinked(_lifetime.Token()));
    auto show = ShowGameOver(_cancellationTokenSource->Token());
    // Nobody awaits the popup task, so Enter returns while the delay is still running.
    Engine::Tasks::Forget(std::move(show));
}

Engine::Tasks::Task<void> EndMatchState::ShowGameOver(Engine::Tasks::CancellationToken token) {
    // The two delays are added, so the popup waits for the hit animations and the transition one
    // after the other.
    const int ms = CoreUtilities::TimeUtils::ToMilliseconds(_gameplayTimeService->TransitionDelay +
                                                            _gameplayTimeService->HitAnimationsDelay);
    auto wait = Engine::Tasks::Delay(ms, token);
    co_await std::move(wait);
    const std::string source(Services::Analytics::ContextScreenName(Services::Analytics::ContextScreen::Not_Set));
    if (!_uiLoader->ShowPopup<MVC::Screens::Game::IGameOverController>(source))
        DebugManager::WriteError("[EndMatchState] : the game-over popup is not registered.");
}

// Leaving drops the source without cancelling: the popup still opens.
void EndMatchState::Exit() { _cancellationTokenSource.reset(); }

void EndMatchState::Dispose() { _lifetime.Cancel(); }

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
