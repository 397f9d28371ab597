/*
 * Declares the provider for a match on one device: callers drive it through the IGameFlowProvider
 * methods and follow it through one event bus and a reactive time-left value. The services come in
 * through the constructor and are shared, while the state of the running match, such as the active
 * player, the fields and the move id, is held here. Long steps return tasks and are tied to
 * cancellation sources, and a MoveCountdown supplies the once-a-second tick of a move.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Event.h"
#include "engine/Reactive/ReactiveProperty.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/GameFlowProvider/MoveCountdown.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/GameOverData.h"
#include "game/GamePlay/GameFlowProvider/GameFlowStats.h"
#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/BotService/GameplayBot.h"
#include "game/Services/BotService/IBot.h"
#include "game/Services/BotService/IBotService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// A match between the user and a bot, run entirely on the device. Waits run on
// FrameLoop::Current(). Create it through std::make_shared: pending waits keep
// the provider alive until they have ended.
class LocalGameFlowProvider final : public IGameFlowProvider,
                                    public std::enable_shared_from_this<LocalGameFlowProvider> {
public:
    // Written as a share of 1 and not as a percentage, so 0.8 stands for four in five.
    static constexpr float CHANCE_FOR_PLAYER_TO_START = 0.8F;

    // Five services are taken by shared pointer and kept as members, so a wait that keeps the
    // provider alive keeps the services it may need alive too.
    LocalGameFlowProvider(std::shared_ptr<Services::User::IUserService> userService,
                          std::shared_ptr<Services::BotService::IBotService> botService,
                          std::shared_ptr<Services::Configs::IConfigService> configService,
                          std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                          std::shared_ptr<Services::Timer::ITimerService> timeService);
    ~LocalGameFlowProvider() override;
    // Waits in progress belong to one object and its move id. A copy would carry the same ids
    // without owning those waits, and MoveCountdown cannot be copied either.
    LocalGameFlowProvider(const LocalGameFlowProvider&) = delete;
    LocalGameFlowProvider& operator=(const LocalGameFlowProvider&) = delete;

    // The reference points into this provider, so a holder must not use it after the provider is
    // gone.
    GameEventBus& EventBus() override { return _eventBus; }
    void SetGameData(std::shared_ptr<const Data::PreGameData> gamePlayData, std::function<void()> onGameReady) override;
    // Null as long as no opponent has been set, so callers need to check it.
    std::shared_ptr<Player::IPlayerGameData> GetOpponent() override { return _opponentPlayerData; }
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
    // While paused the move countdown and the bot's think time stand still and
    // later go on with the time they had left.
    void SetPaused(bool paused) override;
    int SheepTotal(const std::string& playerId) const override;
    void Dispose() override;

    // Seconds left in the current move; -1 while the countdown is stopped.
    const Engine::Reactive::IReadOnlyReactiveProperty<int>& MoveTimeLeft() const { return _moveTimeLeft; }
    // Runs the callbacks given to SetGameData once the opponent has joined.
    Engine::Reactive::Event<>& GameStarted() { return _gameStarted; }
    bool IsPaused() const { return _paused; }

private:
    // Failed is separate from None, so a load that ended without a configuration can be told from
    // one that was never begun.
    enum class ConfigState { None, Loading, Loaded, Failed };

    void Raise(GameEventPtr gameEvent);
    Engine::Tasks::Task<void> LoadGameConfig();
    Engine::Tasks::Task<void> StartGameAsync();
    Engine::Tasks::Task<void> StartMove();
    // The delay is given in milliseconds and counts unpaused time, which is what lets the bot's
    // think time stand still as SetPaused promises.
    Engine::Tasks::Task<void> PausableDelay(int ms, Engine::Tasks::CancellationToken token);
    bool IsCurrentMove(std::uint64_t moveId) const;
    std::string BotUserId() const;
    int ConfiguredMoveTime() const;
    Data::FieldDataPtr FindField(const std::string& playerId) const;

    void PlainShot(const std::string& playerId, Data::Vector2 coordinates);
    void BoosterShot(const std::string& playerId, const std::vector<Data::Vector2>& coordinates);
    void RaiseShotResult(const std::string& playerId, const Data::TileList& tiles);
    void CountShot(bool isHit);
    void PassTurn();
    void EndMatch(const std::string& winnerId, bool isLeave);
    Data::GameOverData BuildGameOverData(const std::string& winnerId);

    void StartCountdown();
    void StopCountdown();
    void EndCountdown();
    // MoveCountdown books the next second before it calls its tick, so a handler may cancel the
    // countdown, or start another, from inside the call.
    void OnCountdownTick();
    void OnTimeout();

    GameEventBus _eventBus;
    Engine::Reactive::Event<> _gameStarted;
    GameFlowStats _gameFlowStats;
    std::string _activePlayerId;
    std::shared_ptr<Services::BotService::IBot> _bot;
    std::shared_ptr<Services::BotService::GameplayBot> _gameplayBot;
    std::shared_ptr<Data::PreGameData> _preGameData;
    std::shared_ptr<Services::BotService::IBotService> _botService;
    std::shared_ptr<Services::Configs::IGameConfig> _gameConfig;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Player::IPlayerGameData> _opponentPlayerData;
    Data::FieldList _playersDatas;
    std::shared_ptr<Services::User::IUserService> _userService;
    // Keyed by player id. Reading a player through operator[] adds an entry of 0 for one not seen
    // before.
    std::map<std::string, int> _missedMoves;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Services::Timer::ITimerService> _timeService;
    // Holds 0 from construction until the first write, so an early subscriber can see 0 without a
    // move running.
    Engine::Reactive::ReactiveProperty<int> _moveTimeLeft{0};
    // Separate sources allow the search, the first move and the bot's think time to be stopped one
    // by one.
    Engine::Tasks::CancellationTokenSource _cancellationSearchOpponent;
    Engine::Tasks::CancellationTokenSource _cancellationFirstMove;
    Engine::Tasks::CancellationTokenSource _cancellationBotMove;
    // Cancelled by Dispose: every wait of the provider listens to it.
    Engine::Tasks::CancellationTokenSource _cancellationDispose;
    std::string _thisClientUserId;
    int _userTurns = 0;

    ConfigState _gameConfigState = ConfigState::None;
    // Each move has its own id, so a wait of a superseded move or of an ended match
    // never shoots or starts a countdown.
    std::uint64_t _moveId = 0;
    bool _matchEnded = false;
    bool _paused = false;
    bool _disposed = false;

    // Declared last and therefore destroyed first: its destructor cancels the pending timer while
    // the members a tick could use still exist. Keep it at the end when adding fields.
    MoveCountdown _countdown;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
