#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Reactive/ReactiveProperty.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/GameFlowProvider/MoveCountdown.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/GameOverData.h"
#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/BotService/GameplayBot.h"
#include "game/Services/BotService/IBotService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

enum class TutorialPartIndex { Gameplay1 = 0, Gameplay2 = 1 };

// The two scripted tutorial matches: fixed boards, a scripted bot in the first
// match, taps accepted only where the lesson expects them, and the tutorial steps
// driven through the step signals. After the booster lesson the second match goes
// on as an ordinary one. Waits run on FrameLoop::Current(); create it through
// std::make_shared, pending waits keep it alive until they end.
class TutorialGameFlowProvider final : public IGameFlowProvider,
                                       public std::enable_shared_from_this<TutorialGameFlowProvider> {
public:
    static constexpr int PLAY_SWITCH_DELAY_MS = 500;
    static constexpr int PREPARE_START_FINISHED_DELAY_MS = 1000;
    static constexpr int TUTORIAL_START_DELAY_MS = 700;
    static constexpr int GAME_START_DELAY_MS = 4000;
    static constexpr int BOT_MOVE_EXTRA_DELAY_MS = 1000;
    // The index of the booster lesson, and the first index past the script.
    static constexpr int BOOSTER_SHOT_ID = 10;
    static constexpr int SCRIPT_END_SHOT_ID = 11;

    TutorialGameFlowProvider(std::shared_ptr<Services::User::IUserService> userService,
                             std::shared_ptr<Services::BotService::IBotService> botService,
                             std::shared_ptr<Services::Configs::IConfigService> configService,
                             std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                             std::shared_ptr<Engine::DI::SignalBus> signalBus,
                             std::shared_ptr<Services::Timer::ITimerService> timerService);
    ~TutorialGameFlowProvider() override;
    TutorialGameFlowProvider(const TutorialGameFlowProvider&) = delete;
    TutorialGameFlowProvider& operator=(const TutorialGameFlowProvider&) = delete;

    GameEventBus& EventBus() override { return _eventBus; }
    void SetGameData(std::shared_ptr<const Data::PreGameData> gamePlayData, std::function<void()> onGameReady) override;
    std::shared_ptr<Player::IPlayerGameData> GetOpponent() override;
    void ApplyGameData() override;
    void ClearGameData() override;
    Engine::Tasks::Task<void> Search() override;
    void StartGame() override;
    void StartPreGameCallout() override {}
    void PrepareCallout() override {}
    void Join(const std::string& /*playerId*/) override {}
    // Ends the match as a leave: nothing is won, no step is finished or taken further.
    void Leave(const std::string& playerId) override;
    void Shot(const std::string& playerId, const std::vector<Data::Vector2>& coordinates, bool isBoosted) override;
    void MatchEnded(const std::string& winnerId) override;
    void CancelSearch() override;
    // While paused the move timer and the bot's think time stand still; the lesson's own waits run on.
    void SetPaused(bool paused) override;
    int SheepTotal(const std::string& playerId) const override;
    bool IsPaused() const { return _paused; }
    void Dispose() override;

    // Seconds left of the current move: 0 until the first move, -1 while stopped.
    const Engine::Reactive::IReadOnlyReactiveProperty<int>& MoveTimeLeft() const { return _moveTimeLeft; }
    // A booster was dropped where the lesson does not expect it.
    Engine::Reactive::Event<>& BoosterNotApplied() { return _boosterNotApplied; }

    TutorialPartIndex Part() const { return _part; }
    // False when the match plays without its lesson (the lesson's step is not the current one).
    bool IsLessonActive() const { return _lessonActive; }
    int ShotId() const { return _shotId; }
    bool IsFieldBlocked() const { return _fieldBlocked; }

private:
    struct ExpectedShot {
        Data::Vector2 Coordinates;
        bool IsBoosted = false;
    };

    void Raise(GameEventPtr gameEvent);
    Engine::Tasks::Task<void> SetGameDataAsync(std::shared_ptr<const Data::PreGameData> gamePlayData);
    Engine::Tasks::Task<void> LoadGameConfig();
    void TryOpenMatch();
    Engine::Tasks::Task<void> StartTutorial();
    Engine::Tasks::Task<void> StartGameAsync();
    Engine::Tasks::Task<void> TryRunTutorialStep();
    Engine::Tasks::Task<void> StartStepDelay(Engine::Tasks::CancellationToken token);
    Engine::Tasks::Task<void> Wait(int ms, Engine::Tasks::CancellationToken token);
    // A wait whose time does not run while the match is paused.
    Engine::Tasks::Task<void> PausableWait(int ms, Engine::Tasks::CancellationToken token);
    Engine::Tasks::Task<void> StartMove();

    void ApplyShot(const Data::FieldDataPtr& field, Data::Vector2 coordinates);
    void ApplyBooster(const Data::FieldDataPtr& field, const std::vector<Data::Vector2>& coordinates);
    void NotApplied(const Data::FieldDataPtr& field);
    void RaiseShotResult(const Data::FieldDataPtr& field, const Data::TileList& tiles);
    void FinishSecondPart();
    void FinishFirstPart();
    void RequestFinish(std::function<void()> onFinished);
    void RequestStart(std::function<void()> onFinished, std::function<void(int)> onStarted);
    void SetPause();
    void SwitchPlayer();
    void TransitionToOpponent();
    void EndMatch(const std::string& winnerId, bool isLeave);
    Data::GameOverData GetGameOverData(const std::string& winnerId, bool isLeave);
    bool HasAnyBooster() const;
    void ResetMatch();
    bool IsCurrent(std::uint64_t generation) const {
        return generation == _generation && !_disposed && !_matchEnded;
    }
    bool IsScriptDone() const { return _shotId >= SCRIPT_END_SHOT_ID; }
    bool IsPlayer(const std::string& playerId) const;
    int ConfiguredMoveTime() const;
    std::string UserId() const;
    std::string BotUserId() const;
    Data::FieldDataPtr FindField(const std::string& playerId) const;

    void StartTimer();
    void StopTimer();
    void OnTimerTick();
    void CancelTimerTick();

    GameEventBus _eventBus;
    Engine::Reactive::Event<> _boosterNotApplied;
    std::function<void()> _ready;
    Engine::Reactive::ReactiveProperty<int> _moveTimeLeft{0};
    Data::FieldList _playersDatas;
    std::shared_ptr<Services::BotService::GameplayBot> _gameplayBot;
    std::shared_ptr<Services::Configs::IGameConfig> _gameConfig;
    std::string _activePlayerId;
    bool _fieldBlocked = true;
    int _shotId = 0;
    // The highest script index the step runner has acted on, so no entry runs twice.
    int _lastRunIndex = -1;
    TutorialPartIndex _part = TutorialPartIndex::Gameplay1;
    bool _lessonActive = true;

    std::vector<ExpectedShot> _playerShots;

    // Every source exists from construction; Dispose cancels them all.
    Engine::Tasks::CancellationTokenSource _cancellationBotMove;
    Engine::Tasks::CancellationTokenSource _cancellationStart;
    Engine::Tasks::CancellationTokenSource _cancellationStep;
    Engine::Tasks::CancellationTokenSource _cancellationDispose;
    // Cancelled when a search is cancelled or a new one set up: every wait of that attempt.
    Engine::Tasks::CancellationTokenSource _cancellationMatch;
    // Cancelled and replaced whenever a pause begins.
    Engine::Tasks::CancellationTokenSource _cancellationPause;
    std::uint64_t _generation = 0;

    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::BotService::IBotService> _botService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::Timer::ITimerService> _timerService;
    Engine::Reactive::Disposable _fieldsCreatedSubscription;

    bool _fieldsCreated = false;
    bool _configReady = false;
    bool _matchOpened = false;
    bool _matchEnded = false;
    bool _disposed = false;
    std::optional<std::chrono::system_clock::time_point> _matchStartedTime;
    int _playerShotsCount = 0;
    int _playerHitsCount = 0;
    int _userTurns = 0;
    std::uint64_t _moveId = 0;

    MoveCountdown _countdown;
    bool _paused = false;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
