#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Reactive/ReactiveProperty.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/GameOverData.h"
#include "game/GamePlay/Data/MatchPauseReason.h"
#include "game/GamePlay/Data/MatchState.h"
#include "game/GamePlay/Data/Vector2.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/GamePlay/IGameFlowProviderFactory.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/IInitialize.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"
#include "game/Signals/GameplayFlowSwitchSignal.h"

namespace QuorvexGames::Ramfold::GamePlay {

// The client side of a match: the current flow provider, the copies of both
// fields as the provider reported them, whose move it is, the values the match
// screens show and the events that tell the field views what to draw.
// Main thread only.
class MatchService final : public Services::IInitialize, public Engine::Reactive::IDisposable {
public:
    using Coordinates = std::vector<Data::Vector2>;

    MatchService(std::shared_ptr<Services::User::IUserService> dataService,
                 std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
                 std::shared_ptr<IGameFlowProviderFactory> providerFactory,
                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                 std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                 std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                 std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService);
    ~MatchService() override;
    MatchService(const MatchService&) = delete;
    MatchService& operator=(const MatchService&) = delete;

    // Start-up: the tutorial provider while the profile's tutorial is active, otherwise the local one.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "MatchService"; }

    // Raised when a provider replaced an earlier one.
    Engine::Reactive::Event<>& GameFlowProviderChanged() { return _gameFlowProviderChanged; }
    Engine::Reactive::Event<>& BoosterCancelled() { return _boosterCancelled; }
    // Not raised for the first player of a match.
    Engine::Reactive::Event<const std::string&>& ActivePlayerChanged() { return _activePlayerChanged; }
    Engine::Reactive::Event<>& DrawField() { return _drawField; }
    Engine::Reactive::Event<>& CreateFields() { return _createFields; }
    Engine::Reactive::Event<>& ResetFields() { return _resetFields; }
    Engine::Reactive::Event<bool, const Coordinates&>& HighlightTiles() { return _highlightTiles; }
    // An empty list clears the preview.
    Engine::Reactive::Event<const Coordinates&>& BoosterSelectedTiles() { return _boosterSelectedTiles; }
    Engine::Reactive::Event<const std::string&>& StartPrepareGame() { return _startPrepareGame; }
    Engine::Reactive::Event<>& StartPrepareCallout() { return _startPrepareCallout; }
    Engine::Reactive::Event<>& EndPrepareGame() { return _endPrepareGame; }
    Engine::Reactive::Event<>& StartEndGameCallout() { return _startEndGameCallout; }
    Engine::Reactive::Event<>& EndGameCalloutChangeField() { return _endGameCalloutChangeField; }
    // The user's field and the bonus coins per surviving sheep.
    Engine::Reactive::Event<const Data::FieldDataPtr&, int>& EndGameCoinsCallout() { return _endGameCoinsCallout; }

    // Set by the match states.
    bool IsGameStarted() const { return _isGameStarted; }
    void SetIsGameStarted(bool value) { _isGameStarted = value; }
    Engine::Reactive::ReactiveProperty<Data::MatchState>& GameState() { return _gameState; }
    Engine::Reactive::ReactiveProperty<int>& MoveIndex() { return _moveIndex; }
    Engine::Reactive::ReactiveProperty<int>& MoveTimeLeft() { return _moveTimeLeft; }
    Engine::Reactive::ReactiveProperty<int>& OwnSheeps() { return _ownSheeps; }
    Engine::Reactive::ReactiveProperty<int>& OpponentSheeps() { return _opponentSheeps; }
    Engine::Reactive::ReactiveProperty<int>& MaxSheeps() { return _maxSheeps; }
    // The opponent's own count at the start: a fixed board may hold fewer sheep than the user's field.
    Engine::Reactive::ReactiveProperty<int>& OpponentMaxSheeps() { return _opponentMaxSheeps; }

    // Field input is blocked while any pause reason holds.
    const Engine::Reactive::IReadOnlyReactiveProperty<bool>& Paused() const { return _paused; }
    void SetPaused(Data::MatchPauseReason reason, bool paused);
    bool IsPausedBy(Data::MatchPauseReason reason) const { return _pauseReasons.contains(reason); }
    // The network or the settings hold the match: the move countdowns stand still.
    bool IsMatchPaused() const;

    const Data::GameOverData& GameOverData() const { return _gameOverData; }
    void SetGameOverData(Data::GameOverData data) { _gameOverData = std::move(data); }
    // The copies of the joined fields, in join order (the user's first).
    Data::FieldList& FieldDatas() { return _fieldDatas; }

    const std::string& ActivePlayerId() const { return _activePlayerId; }
    void SetActivePlayerId(const std::string& playerId);
    // (columns, rows) of the last joined field.
    Data::Vector2 BoardSize() const { return _boardSize; }
    void SetBoardSize(Data::Vector2 size) { _boardSize = size; }
    const std::string& UserId() const { return _userId; }
    const std::shared_ptr<GameFlow::IGameFlowProvider>& FlowProvider() const { return _flowProvider; }
    bool DidUserStart() const { return _didUserStart; }

    void GameplayFlowSwitched(const Signals::GameplayFlowSwitchSignal& signal);
    void SetFlowProvider(Signals::GameplayFlowProviderType type);
    // Makes the provider fit the tutorial's progress: the tutorial flow while a tutorial step is
    // left to play, the local one otherwise. Called before a match's data is handed over.
    void ChooseFlowProvider();
    void InternetStatusChanged(bool available);

    void Start();
    void Stop();
    void Leave();
    void SetField(const std::string& playerId);
    void SetNextField(const std::string& playerId);
    // Null before both fields have joined.
    Data::FieldDataPtr GetActiveField() const { return _activeFieldData; }
    void UpdateField();
    void CreateProperties();

    // The countdown shown to the user; the provider's own countdown decides timeouts.
    void StartTimer(int timeLeft);
    void StopTimer();

    void InitFirstPlayer(const std::string& playerId);
    void PrepareCallout(int timeLeft);
    void PrepareGame();

    bool CheckTilesIsEligibleForHit(const Coordinates& coordinates) const;
    // The user's shot at the active field; false when nothing was sent.
    bool HitTiles(const Coordinates& coordinates, bool isBoosted);
    void TileHitReceived(const GameFlow::ShotResult& shotResult);
    void ReportSheepHitLiveOps(int sheepsAffected, bool isPlayer);
    // The winner's end-of-match callout; onFinish runs at its end.
    Engine::Tasks::Task<void> PlayEndGameCallout(std::function<void()> onFinish);

    void CreateFieldsState();
    void ResetFieldState();
    void SetHighlightTiles(bool isHighlighted, const Coordinates& coordinates);
    void SetBoosterSelectedTiles(const Coordinates& coordinates);
    void CancelBooster();

    void Dispose() override;

private:
    void ApplyPause();
    void ScheduleCountdownTick(double seconds);
    void OnCountdownTick();
    std::string ProfileUserId() const;
    std::shared_ptr<Services::User::Data::TutorialData> TutorialRecord() const;

    Engine::Reactive::Event<> _gameFlowProviderChanged;
    Engine::Reactive::Event<> _boosterCancelled;
    Engine::Reactive::Event<const std::string&> _activePlayerChanged;
    Engine::Reactive::Event<> _drawField;
    Engine::Reactive::Event<> _createFields;
    Engine::Reactive::Event<> _resetFields;
    Engine::Reactive::Event<bool, const Coordinates&> _highlightTiles;
    Engine::Reactive::Event<const Coordinates&> _boosterSelectedTiles;
    Engine::Reactive::Event<const std::string&> _startPrepareGame;
    Engine::Reactive::Event<> _startPrepareCallout;
    Engine::Reactive::Event<> _endPrepareGame;
    Engine::Reactive::Event<> _startEndGameCallout;
    Engine::Reactive::Event<> _endGameCalloutChangeField;
    Engine::Reactive::Event<const Data::FieldDataPtr&, int> _endGameCoinsCallout;

    bool _isGameStarted = false;
    Engine::Reactive::ReactiveProperty<Data::MatchState> _gameState{Data::MatchState::None};
    Engine::Reactive::ReactiveProperty<int> _moveIndex{0};
    Engine::Reactive::ReactiveProperty<int> _moveTimeLeft{0};
    Engine::Reactive::ReactiveProperty<int> _ownSheeps{0};
    Engine::Reactive::ReactiveProperty<int> _opponentSheeps{0};
    Engine::Reactive::ReactiveProperty<int> _maxSheeps{0};
    Engine::Reactive::ReactiveProperty<int> _opponentMaxSheeps{0};
    Engine::Reactive::ReactiveProperty<bool> _paused{false};
    std::set<Data::MatchPauseReason> _pauseReasons;
    bool _providerPaused = false;
    Data::GameOverData _gameOverData;
    Data::FieldList _fieldDatas;

    std::string _activePlayerId;
    std::string _userId;
    Data::FieldDataPtr _activeFieldData;
    Data::Vector2 _boardSize;
    bool _didUserStart = false;

    std::shared_ptr<Services::User::IUserService> _dataService;
    std::shared_ptr<Services::InternetChecker::IInternetChecker> _internetChecker;
    std::shared_ptr<IGameFlowProviderFactory> _providerFactory;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<GameFlow::IGameFlowProvider> _flowProvider;

    // The display countdown: running while a move's countdown is on, ticking
    // only while the match is not paused. It times its ticks as the provider's
    // countdown does, and keeps the time to the next tick across a pause, so
    // the shown second changes on the frame the provider's does.
    bool _timerRunning = false;
    Engine::Loop::FrameLoop* _countdownLoop = nullptr;
    double _countdownTickDue = 0.0;
    double _countdownTickLeft = 1.0;
    Engine::Reactive::Disposable _disposableTimer;
    Engine::Reactive::Event<bool>::Subscription _internetSubscription;
    Engine::Reactive::Disposable _switchSubscription;
    Engine::Tasks::CancellationTokenSource _cancellation;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::GamePlay
