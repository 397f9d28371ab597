#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/Data/Vector2.h"
#include "game/GamePlay/GameFlowProvider/IGameEvent.h"
#include "game/Player/IPlayerGameData.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

using GameEventBus = Engine::Reactive::Event<GameEventPtr>;

// Runs one match after another: owns both authoritative fields, decides whose move
// it is, applies shots and ends the match. Everything it does is announced through
// EventBus; listeners run synchronously, in subscription order, during the raise.
// Operations that cannot apply (unknown player, unshootable tile) do nothing.
class IGameFlowProvider : public Engine::Reactive::IDisposable {
public:
    ~IGameFlowProvider() override = default;

    // Subscribe and unsubscribe here (Add/Remove or Subscribe); only the provider raises.
    virtual GameEventBus& EventBus() = 0;
    // The pre-game fields (none for the tutorial) and a callback run once the
    // opponent has joined and the match is set up.
    virtual void SetGameData(std::shared_ptr<const Data::PreGameData> gamePlayData,
                             std::function<void()> onGameReady) = 0;
    // None before the opponent has joined.
    virtual std::shared_ptr<Player::IPlayerGameData> GetOpponent() = 0;
    virtual void ApplyGameData() = 0;
    // Forgets the active player, the fields and the pending callback.
    virtual void ClearGameData() = 0;
    // Already running when it returns; nobody awaits it. Raises StartSearch at once,
    // later PlayerJoined (the opponent's field) and MatchStart.
    virtual Engine::Tasks::Task<void> Search() = 0;
    virtual void StartGame() = 0;
    // Raises PrepareGame.
    virtual void StartPreGameCallout() = 0;
    // Chooses the first player; raises SetPlayer, then PrepareStart.
    virtual void PrepareCallout() = 0;
    // Raises PlayerJoined with that player's field.
    virtual void Join(const std::string& playerId) = 0;
    // The other player wins, as a leave.
    virtual void Leave(const std::string& playerId) = 0;
    // The active player shoots at the field owned by playerId. Without isBoosted
    // only the first coordinate counts.
    virtual void Shot(const std::string& playerId, const std::vector<Data::Vector2>& coordinates,
                      bool isBoosted) = 0;
    virtual void MatchEnded(const std::string& winnerId) = 0;
    // Raises SearchCancelled.
    virtual void CancelSearch() = 0;
    // While paused (settings open, network lost) the move countdown stands
    // still, so nobody loses a move or the match by timeout during a pause.
    // The match service calls it whenever its combined pause changes.
    virtual void SetPaused(bool paused) { (void)paused; }
    // The sheep the player's field began the match with, found or not; -1 when this flow
    // does not know. The user's copy of the opponent's field hides them, so only the flow can tell.
    virtual int SheepTotal(const std::string& playerId) const {
        (void)playerId;
        return -1;
    }
    // Releases timers and cancellation sources; the provider is not used afterwards.
    void Dispose() override = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
