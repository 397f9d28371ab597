#pragma once

#include <map>
#include <memory>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "game/GamePlay/Data/BoosterGameStatistics.h"
#include "game/GamePlay/Data/MatchState.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterFabric.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::GamePlay {

class MatchService;

// The in-match side of boosters: when a drag is allowed, the shape under the
// finger, the boosted shot, and the booster taken from the inventory once the
// shot was made. Main thread only.
class GameplayBoosterService final : public Engine::Reactive::IDisposable {
public:
    using BoosterPtr = std::shared_ptr<IGameplayBooster>;

    GameplayBoosterService(std::shared_ptr<MatchService> matchService,
                           std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                           std::shared_ptr<GameplayBoosterFabric> gameplayBoosterFabric,
                           std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener);
    ~GameplayBoosterService() override;
    GameplayBoosterService(const GameplayBoosterService&) = delete;
    GameplayBoosterService& operator=(const GameplayBoosterService&) = delete;

    // Master switch of the tutorial.
    bool IsServiceActive = true;
    // Seconds of the running booster animation, set by the match screen.
    float ActiveBoosterDuration = 0.0F;
    // The current match's counts by booster id; kept after the match for the game-over popup.
    std::map<int, Data::BoosterGameStatistics> BoosterGameStatistics;

    Engine::Reactive::Event<const BoosterPtr&>& OnSelect() { return _onSelect; }
    Engine::Reactive::Event<int>& OnApply() { return _onApply; }
    // Screen position of the finger.
    Engine::Reactive::Event<Data::Vector2>& OnDrag() { return _onDrag; }
    Engine::Reactive::Event<>& OnCancel() { return _onCancel; }
    Engine::Reactive::Event<int, bool>& OnHighlight() { return _onHighlight; }

    const BoosterPtr& ActiveBooster() const { return _activeBooster; }
    // Never while the match is paused.
    bool IsDragAvailable() const;
    void ActivateBooster(Services::Configs::BoosterUsageType usageType, int boosterId);
    void HighlightSlot(int boosterId, bool isHighlighted);
    void MovePointer(Data::Vector2 screenPosition);
    void MoveSelection(Data::Vector2 tile);
    void ApplyBooster(Data::Vector2 tile);
    void DeactivateBooster();
    void CancelBooster();
    // Called while the boosted shot's result is handled, the booster still active.
    void ConsumeBooster();

    void Dispose() override;

private:
    void GameEventReceived(Data::MatchState state);
    void ResetStatistics();
    void PausedChanged(bool paused);
    void FlowProviderChanged();

    bool _isDragAvailable = false;
    BoosterPtr _activeBooster;
    std::shared_ptr<MatchService> _matchService;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    std::shared_ptr<GameplayBoosterFabric> _gameplayBoosterFabric;
    std::shared_ptr<Services::User::IUserDataEventListener> _userDataEventListener;

    Engine::Reactive::Event<const BoosterPtr&> _onSelect;
    Engine::Reactive::Event<int> _onApply;
    Engine::Reactive::Event<Data::Vector2> _onDrag;
    Engine::Reactive::Event<> _onCancel;
    Engine::Reactive::Event<int, bool> _onHighlight;

    Engine::Reactive::CompositeDisposable _disposable;
    Engine::Reactive::Event<>::Subscription _boosterCancelled;
    Engine::Reactive::Event<>::Subscription _providerChanged;
};

}  // namespace QuorvexGames::Ramfold::GamePlay
