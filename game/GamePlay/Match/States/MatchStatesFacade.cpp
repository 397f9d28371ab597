/*
 * Turns the flow provider's events into match service calls and state changes, and moves its
 * subscription along when the service replaces the provider. Each event gets its own HandleEvent
 * coroutine; a player move and a match end contain waits, so further events can be handled while
 * one of these is suspended. The waits last as long as the animation delays kept in the time and
 * booster services, three of which are zeroed after use. Dispose drops both subscriptions and
 * cancels the token given to the waits.
 */
#include "game/GamePlay/Match/States/MatchStatesFacade.h"

#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/MatchService.h"

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

using Data::MatchState;
using GameFlow::As;

MatchStatesFacade::MatchStatesFacade(std::shared_ptr<MatchService> matchService,
                                     std::shared_ptr<MatchStateMachine> matchStateMachine,
                                     std::shared_ptr<GameplayBoosterService> gameplayBoosterService,
                                     std::shared_ptr<TimeManagement::GameplayTimeService> timeService)
    : _matchService(std::move(matchService)),
      _matchStateMachine(std::move(matchStateMachine)),
      _gameplayBoosterService(std::move(gameplayBoosterService)),
      _timeService(std::move(timeService)) {
    _providerChangedSubscription =
        _matchService->GameFlowProviderChanged().Subscribe([this] { OnGameFlowProviderChanged(); });
}

MatchStatesFacade::~MatchStatesFacade() { Dispose(); }

Engine::Tasks::Task<void> MatchStatesFacade::InitializeAsync() {
    // The service raises no change event for its first provider, so this call is what connects to
    // it; the service has to be initialized before this class.
    SubscribeToProvider();
    return Engine::Tasks::CompletedTask();
}

void MatchStatesFacade::OnGameFlowProviderChanged() { SubscribeToProvider(); }

void MatchStatesFacade::SubscribeToProvider() {
    // Replacing the subscription leaves the old provider's stream.
    _providerSubscription.Dispose();
    const auto& provider = _matchService->FlowProvider();
    if (!provider || _disposed) return;
    _providerSubscription =
        provider->EventBus().Subscribe([this](const GameFlow::GameEventPtr& gameEvent) { GameEventReceived(gameEvent); });
}

void MatchStatesFacade::GameEventReceived(const GameFlow::GameEventPtr& gameEvent) {
    if (!gameEvent || _disposed) return;
    auto handling = HandleEvent(gameEvent);
    Engine::Tasks::Forget(std::move(handling));
}

// TransitionDelay and HitTilesAnimationDelay are left as they are, so they still count in the next
// sum.
void MatchStatesFacade::ResetAnimationDelays() {
    _timeService->HitAnimationsDelay = 0.0F;
    _timeService->EmotionAnimationsDelay = 0.0F;
    _gameplayBoosterService->ActiveBoosterDuration = 0.0F;
}

int MatchStatesFacade::AnimationsSumMilliseconds() const {
    float sum = _timeService->HitAnimationsDelay;
    sum += _timeService->TransitionDelay;
    sum += _timeService->HitTilesAnimationDelay;
    sum += _gameplayBoosterService->ActiveBoosterDuration;
    sum += _timeService->EmotionAnimationsDelay;
    return CoreUtilities::TimeUtils::ToMilliseconds(sum);
}

Engine::Tasks::Task<void> MatchStatesFacade::HandleEvent(GameFlow::GameEventPtr gameEvent) {
    const auto token = _cancellation.Token();
    auto& ms = *_matchService;
    auto& machine = *_matchStateMachine;

    if (As<GameFlow::StartSearch>(gameEvent)) {
        // Every match records its own callout.
        _wasPregameCalloutShown = false;
        ms.Start();
        machine.SetState(MatchState::PreGame);
    } else if (As<GameFlow::SearchCancelled>(gameEvent)) {
        ms.Stop();
        ms.ResetFieldState();
        machine.SetState(MatchState::None);
    } else if (const auto* joined = As<GameFlow::PlayerJoined>(gameEvent)) {
        // A join without a field is dropped, which leaves the list short; SetField and
        // SetNextField do nothing until it holds two entries.
        if (!joined->FieldData) co_return;
        ms.FieldDatas().push_back(joined->FieldData);
        ms.SetBoardSize(Extensions::FieldDataExtension::GetSize(*joined->FieldData));
    } else if (As<GameFlow::MatchStart>(gameEvent)) {
        machine.SetState(MatchState::Match);
    } else if (const auto* setPlayer = As<GameFlow::SetPlayer>(gameEvent)) {
        // After Stop the active id is empty, so this call records whether the user starts and
        // raises no ActivePlayerChanged.
        ms.SetActivePlayerId(setPlayer->PlayerId);
        ms.InitFirstPlayer(setPlayer->PlayerId);
    } else if (const auto* prepareStart = As<GameFlow::PrepareStart>(gameEvent)) {
        ms.PrepareCallout(prepareStart->TimeLeft);
    } else if (As<GameFlow::PrepareGame>(gameEvent)) {
        ms.PrepareGame();
        machine.SetState(MatchState::ShowCallout);
        _wasPregameCalloutShown = true;
    } else if (const auto* move = As<GameFlow::PlayerMove>(gameEvent)) {
        // Entering Switch stops the shown countdown, and HitTiles refuses shots in this state, so
        // the field is closed during the wait below.
        machine.SetState(MatchState::Switch);
        // Must be read before SetActivePlayerId below overwrites the old id.
        const bool playerChanges = ms.ActivePlayerId() != move->PlayerId;
        // With a sum of 1200, a change of player waits 1200 ms. The same player moving again waits
        // 0 ms if no booster duration is set, and the full 1200 ms if one is.
        int switchMs = AnimationsSumMilliseconds();
        // An extra move after a plain hit starts at once.
        if (!playerChanges && _gameplayBoosterService->ActiveBoosterDuration == 0.0F) switchMs = 0;
        _timeService->SwitchPlayerTimeInMilliSeconds = switchMs;
        if (switchMs > 0) {
            auto wait = Engine::Tasks::Delay(switchMs, token);
            co_await std::move(wait);
            // The match may have ended meanwhile (a leave): a late move must not revive it.
            if (!ms.IsGameStarted()) co_return;
        }
        // Target field and countdown are set before SetActivePlayerId raises ActivePlayerChanged,
        // so its subscribers already see the new move. On an extra move the target stays the same.
        if (playerChanges) ms.SetNextField(move->PlayerId);
        ms.StartTimer(move->TimeLeft);
        ms.SetActivePlayerId(move->PlayerId);
        machine.SetState(playerChanges ? MatchState::Move : MatchState::ExtraMove);
        // Cleared after the sum was taken, so this move's animations do not lengthen the next
        // wait.
        ResetAnimationDelays();
        ms.MoveIndex().SetValue(ms.MoveIndex().Value() + 1);
    } else if (As<GameFlow::StartMoveTutorial>(gameEvent)) {
        // At index 0 no move has been counted yet, so the first tutorial move asks for no redraw.
        if (ms.MoveIndex().Value() > 0) ms.UpdateField();
        ms.MoveIndex().SetValue(ms.MoveIndex().Value() + 1);
        machine.SetState(MatchState::ExtraMove);
    } else if (const auto* shot = As<GameFlow::ShotResult>(gameEvent)) {
        ms.TileHitReceived(*shot);
        for (const auto& tile : shot->Tiles) {
            // One shot uses up at most one booster: three boosted tiles in a result still lead to
            // a single ConsumeBooster call.
            if (tile.IsBoosted) {
                _gameplayBoosterService->ConsumeBooster();
                break;
            }
        }
    } else if (As<GameFlow::MatchPaused>(gameEvent)) {
        ms.StopTimer();
        machine.SetState(MatchState::Pause);
    } else if (const auto* ended = As<GameFlow::MatchEnded>(gameEvent)) {
        // Works on a copy, because the callout flag is added here and is not taken from the event.
        Data::GameOverData data = ended->GameOverData;
        data.WasStartCalloutShown = _wasPregameCalloutShown;
        ms.SetGameOverData(data);
        ms.StopTimer();
        // Blocks field input through the waits below, before the Ended state is reached.
        ms.SetPaused(Data::MatchPauseReason::MatchState, true);
        // A leave ends the match at once, without waiting for animations or playing a callout.
        if (data.IsLeave) {
            machine.SetState(MatchState::Ended);
            co_return;
        }
        const int endMs = AnimationsSumMilliseconds();
        if (endMs > 0) {
            auto wait = Engine::Tasks::Delay(endMs, token);
            co_await std::move(wait);
        }
        ResetAnimationDelays();
        if (!data.IsWinner) {
            machine.SetState(MatchState::Ended);
            co_return;
        }
        // The callout waits on the service's token, not on this class's, so it can finish after
        // Dispose here. The token is captured by value and checked before this is touched.
        auto callout = ms.PlayEndGameCallout([this, token] {
            if (!token.IsCancellationRequested()) _matchStateMachine->SetState(MatchState::Ended);
        });
        co_await std::move(callout);
    }
}

// The destructor calls this too, so a second call must do nothing. The flag is set first, which
// makes GameEventReceived and SubscribeToProvider return early from then on.
void MatchStatesFacade::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _providerSubscription.Dispose();
    _providerChangedSubscription.Dispose();
    _cancellation.Cancel();
}

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
