/*
 * Declares an IGameFlowProvider whose only working part is its event bus, which lets code
 * subscribe before any online match can be played. SetPaused and SheepTotal are not overridden
 * here, so they stay as the interface defines them.
 */
#pragma once

#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// Placeholder for an online match: the event stream works, every other operation
// throws NotImplementedError. Nothing creates it.
class ServerGameFlowProvider final : public IGameFlowProvider {
public:
    // Returns the bus by reference, so subscriptions are tied to the life of this object. Nothing
    // in this class raises an event on it.
    GameEventBus& EventBus() override { return _eventBus; }
    void SetGameData(std::shared_ptr<const Data::PreGameData> gamePlayData, std::function<void()> onGameReady) override;
    std::shared_ptr<Player::IPlayerGameData> GetOpponent() override;
    void ApplyGameData() override;
    void ClearGameData() override;
    Engine::Tasks::Task<void> Search() override;
    void StartGame() override;
    void StartPreGameCallout() override;
    void PrepareCallout() override;
    void Join(const std::string& playerId) override;
    void Leave(const std::string& playerId) override;
    void Shot(const std::string& playerId, const std::vector<Data::Vector2>& coordinates, bool isBoosted) override;
    void MatchEnded(const std::string& winnerId) override;
    void CancelSearch() override;
    void Dispose() override;

private:
    GameEventBus _eventBus;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
