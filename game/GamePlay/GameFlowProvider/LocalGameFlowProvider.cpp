/*
 * Plays the user against a bot. Search waits a random time, fetches the bot, converts the fields
 * and announces the opponent; StartGame then begins a chain of moves, in which an accepted shot or
 * a user's timeout either starts the next move or ends the match. The coroutines share the active
 * player's id, the fields, the move number and the ended and disposed flags, and StartMove tests
 * these again after its waits, because a shot, a leave or a dispose can come in between.
 * SetGameData has to run before Search, which gives up without its data.
 */
#include "game/GamePlay/GameFlowProvider/LocalGameFlowProvider.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <sstream>
#include <utility>

#include "engine/Random/Random.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/Services/BotService/BotExtension.h"
#include "game/Services/BotService/BotService.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

using namespace Data;
using Engine::Tasks::CancellationToken;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::Task;
using GamePlay::Extensions::FieldDataExtension;
using GamePlay::Extensions::MatchServiceUtility;
using GamePlay::Extensions::TileDataExtension;
using Services::BotService::BotExtension;

namespace {

constexpr const char* TAG = "[LocalGameFlowProvider]";
// Search waits a random time between these bounds before it asks for a bot.
constexpr float SEARCH_MIN_SECONDS = 1.5F;
constexpr float SEARCH_MAX_SECONDS = 4.0F;
std::shared_ptr<Services::User::Data::IUserProfile> ProfileOf(const Services::User::IUserService* userService) {
    const auto data = userService ? userService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

// Empty when there is no profile or no id, so callers can compare and look up without a null test.
std::string UserIdOf(const Services::User::IUserService* userService) {
    const auto profile = ProfileOf(userService);
    return profile && profile->UserId() ? *profile->UserId() : std::string();
}

// Both states count because PlainShot asks after a completed formation has already turned from hit
// to revealed.
bool IsFound(const TileDataPtr& tile) {
    return tile && (Is<TileHitType>(tile->TileType) || Is<TileRevealedType>(tile->TileType));
}

// A stream drops trailing zeros: 0.5 is written as 0.5, where std::to_string would give 0.500000.
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

LocalGameFlowProvider::LocalGameFlowProvider(std::shared_ptr<Services::User::IUserService> userService,
                                             std::shared_ptr<Services::BotService::IBotService> botService,
                                             std::shared_ptr<Services::Configs::IConfigService> configService,
                                             std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                                             std::shared_ptr<Services::Timer::ITimerService> timeService)
    : _botService(std::move(botService)),
      _configService(std::move(configService)),
      _userService(std::move(userService)),
      _gameplayTimeService(std::move(gameplayTimeService)),
      _timeService(std::move(timeService)) {}

// The countdown's callback holds a bare pointer to this object, so it must not outlive it.
LocalGameFlowProvider::~LocalGameFlowProvider() { EndCountdown(); }

void LocalGameFlowProvider::Raise(GameEventPtr gameEvent) {
    if (_eventBus.Count() > 0) _eventBus.Raise(std::move(gameEvent));
}

void LocalGameFlowProvider::SetGameData(std::shared_ptr<const PreGameData> gamePlayData,
                                        std::function<void()> onGameReady) {
    // A copy of our own: the bot's field is appended to it later.
    _preGameData = gamePlayData ? std::make_shared<PreGameData>(*gamePlayData) : std::make_shared<PreGameData>();
    // These fields serve until Search adds the bot and converts again, which replaces them with
    // new objects.
    _playersDatas = Extensions::GameFlowUtility::Convert(*_preGameData);
    if (onGameReady) _gameStarted.Add(std::move(onGameReady));
}

void LocalGameFlowProvider::ApplyGameData() {
    // Gives a missed-move counter to the players known now. Called before Search, this leaves the
    // bot without one, and OnTimeout relies on that.
    for (const FieldDataPtr& field : _playersDatas) _missedMoves[field->UserId] = 0;
    if (!FindField(UserIdOf(_userService.get()))) return;
    // Set before the load starts, since the coroutine may finish inside the call and its result
    // must not be overwritten by Loading.
    _gameConfigState = ConfigState::Loading;
    Engine::Tasks::Forget(LoadGameConfig());
}

Task<void> LocalGameFlowProvider::LoadGameConfig() {
    // Holds the provider alive across the awaits, as nobody else may own it when the coroutine
    // resumes. The lock gives null instead of throwing when no shared pointer owns the object.
    auto keepAlive = weak_from_this().lock();
    std::shared_ptr<Services::Configs::IGameConfig> config;
    try {
        auto request = _configService->GetConfig<Services::Configs::IGameConfig>(0);
        config = co_await std::move(request);
    } catch (const std::exception& error) {
        DebugManager::WriteError(std::string(TAG) + " Game configuration failed to load: " + error.what());
    }
    if (_disposed) co_return;
    _gameConfig = config;
    // A load that threw and one that returned null both end as Failed, so a Search waiting for the
    // state to leave Loading does not hang.
    _gameConfigState = config ? ConfigState::Loaded : ConfigState::Failed;
    // Replaced, not cancelled: waits already running keep their token.
    _cancellationBotMove = CancellationTokenSource();
}

void LocalGameFlowProvider::ClearGameData() {
    _activePlayerId.clear();
    _playersDatas = FieldList();
    _gameStarted.Clear();
}

Task<void> LocalGameFlowProvider::Search() {
    auto keepAlive = weak_from_this().lock();
    if (!_preGameData) {
        DebugManager::WriteError(std::string(TAG) + " Search without the pre-game fields; no match starts.");
        co_return;
    }
    // A new source for each search: one cancelled by an earlier CancelSearch would stop this
    // search at once.
    _cancellationSearchOpponent = CancellationTokenSource();
    // Linked so that either CancelSearch or Dispose ends the waits below.
    const auto searchSource =
        CancellationTokenSource::CreateLinked(_cancellationSearchOpponent.Token(), _cancellationDispose.Token());
    const CancellationToken token = searchSource.Token();
    Raise(std::make_shared<StartSearch>());

    const int searchMs =
        CoreUtilities::TimeUtils::ToMilliseconds(Engine::Random::Range(SEARCH_MIN_SECONDS, SEARCH_MAX_SECONDS));
    auto searchWait = Engine::Tasks::Delay(searchMs, token);
    co_await std::move(searchWait);

    Services::BotService::GameplayBotWithField botWithField;
    try {
        auto request = _botService->GetGameplayBot();
        botWithField = co_await std::move(request);
    } catch (const std::exception& error) {
        DebugManager::WriteError(std::string(TAG) + " Bot not created: " + error.what());
        throw;
    }
    // A cancel that came while the bot was being made still stops the search.
    token.ThrowIfCancellationRequested();

    auto [gameplayBot, botPreGameField] = std::move(botWithField);
    if (!gameplayBot || !gameplayBot->Bot() || !botPreGameField) {
        DebugManager::WriteError(std::string(TAG) + " Bot not created. The game can not start.");
        co_return;
    }
    _gameplayBot = gameplayBot;
    _opponentPlayerData = gameplayBot->Bot();
    // The bot has to be in the pre-game data before the conversion below, which makes one field
    // per user there. This changes the provider's own copy and not the caller's object.
    _preGameData->AddUser(botPreGameField);

    // Kept for the whole match: PrepareCallout and CountShot compare the active player with it.
    _thisClientUserId = UserIdOf(_userService.get());
    _playersDatas = Extensions::GameFlowUtility::Convert(*_preGameData);

    const FieldDataPtr userField = FindField(_thisClientUserId);
    if (!userField) {
        DebugManager::WriteLog("LocalGameFlowProvider -> Search - > opponentField == null");
        co_return;
    }

    // PrepareCallout reads the move time right after MatchStart, so the configuration
    // that ApplyGameData asked for must be there first.
    if (_gameConfigState == ConfigState::Loading) {
        // Waits for the state to leave Loading, not for success; the test after the wait catches a
        // failed load and one that was not requested.
        std::function<bool()> loaded = [this] { return _gameConfigState != ConfigState::Loading; };
        auto configWait = Engine::Tasks::WaitUntil(std::move(loaded), token);
        co_await std::move(configWait);
    }
    if (!_gameConfig) {
        DebugManager::WriteError(std::string(TAG) + " Game configuration not loaded. The game can not start.");
        co_return;
    }

    const auto profile = ProfileOf(_userService.get());
    const std::int64_t played = profile ? profile->TotalPlayedGames()->Value() : 0;
    const std::int64_t won = profile ? profile->WinGames()->Value() : 0;
    // A user without games counts as winning all of them, which also avoids dividing by zero. The
    // casts come first because whole-number division would turn 4 wins in 10 games into 0 instead
    // of 0.4.
    const float winRate = played <= 0 ? 1.0F : static_cast<float>(won) / static_cast<float>(played);

    std::shared_ptr<Services::BotService::IBot> behaviour;
    try {
        auto request = _botService->GetBot(userField, winRate);
        behaviour = co_await std::move(request);
    } catch (const std::exception& error) {
        DebugManager::WriteError(std::string(TAG) + " Bot behaviour not created: " + error.what());
        throw;
    }
    token.ThrowIfCancellationRequested();
    _gameplayBot->BotComplexity = behaviour;
    _bot = behaviour;

    const FieldDataPtr botField = FindField(_gameplayBot->Bot()->UserId());
    if (botField) DebugManager::WriteLog(botField->ToString());

    if (!_bot) {
        DebugManager::WriteError("[LocalGameFlowProvider] Bot not selected. The game can not start.");
        co_return;
    }
    DebugManager::WriteLog("[Game] Bot complexity " + Services::BotService::BotClassName(_bot.get()) +
                           " selected. Win rate is " + FloatText(winRate) + ".");

    // Listeners get a separate field with the unfound sheep hidden; the real one stays in
    // _playersDatas, where shots are applied.
    auto view = std::make_shared<FieldData>();
    view->UserId = _gameplayBot->Bot()->UserId();
    view->Tiles = Extensions::GameFlowUtility::WithHiddenSheeps(botField ? botField->Tiles : TileList());
    view->DrawFieldMode = std::make_shared<DrawOpponentFieldMode>();

    Raise(std::make_shared<PlayerJoined>(view));
    Raise(std::make_shared<MatchStart>());
    // Raised last, so that the callback finds the opponent, the bot and the configuration in
    // place.
    _gameStarted.Raise();
}

void LocalGameFlowProvider::PrepareCallout() {
    if (!_gameConfig) {
        DebugManager::WriteError(std::string(TAG) + " PrepareCallout -> no game configuration.");
        return;
    }
    const float draw = Engine::Random::Value();
    if (draw <= CHANCE_FOR_PLAYER_TO_START) {
        _activePlayerId = _thisClientUserId;
    } else {
        // Cleared first, so the id stays empty when there is no field but the user's.
        _activePlayerId.clear();
        for (const FieldDataPtr& field : _playersDatas) {
            if (field->UserId != _thisClientUserId) {
                _activePlayerId = field->UserId;
                break;
            }
        }
    }
    Raise(std::make_shared<SetPlayer>(_activePlayerId));
    Raise(std::make_shared<PrepareStart>(_gameConfig->MoveTimeLeft()));
}

void LocalGameFlowProvider::StartPreGameCallout() { Raise(std::make_shared<PrepareGame>()); }

void LocalGameFlowProvider::StartGame() {
    _gameFlowStats = GameFlowStats();
    _userTurns = 0;
    // Must be cleared before the first move, as StartMove returns at once while a match counts as
    // ended.
    _matchEnded = false;
    if (_timeService) _gameplayTimeService->MatchStartedTime = _timeService->GetCurrentDateTime().ToTimePoint();
    Engine::Tasks::Forget(StartGameAsync());
}

Task<void> LocalGameFlowProvider::StartGameAsync() {
    auto keepAlive = weak_from_this().lock();
    // Covers the pause before the first move; StartMove links sources of its own for the later
    // waits.
    const auto source =
        CancellationTokenSource::CreateLinked(_cancellationFirstMove.Token(), _cancellationDispose.Token());
    auto wait = Engine::Tasks::Delay(_gameplayTimeService->GameStartTimeInMilliSeconds, source.Token());
    co_await std::move(wait);
    Engine::Tasks::Forget(StartMove());
}

// Tells a resumed coroutine whether its move still counts. If move 4 is waiting and a shot starts
// move 5, move 4 wakes, finds that 4 is not 5 and stops without shooting or starting a countdown.
bool LocalGameFlowProvider::IsCurrentMove(std::uint64_t moveId) const {
    return moveId == _moveId && !_matchEnded && !_disposed && !_activePlayerId.empty();
}

std::string LocalGameFlowProvider::BotUserId() const {
    return _gameplayBot && _gameplayBot->Bot() ? _gameplayBot->Bot()->UserId() : std::string();
}

int LocalGameFlowProvider::ConfiguredMoveTime() const { return _gameConfig ? _gameConfig->MoveTimeLeft() : 0; }

Task<void> LocalGameFlowProvider::StartMove() {
    auto keepAlive = weak_from_this().lock();
    if (_activePlayerId.empty() || _matchEnded || _disposed) co_return;
    // Taken before PlayerMove is raised: listeners run during the raise, and a shot from one of
    // them must be able to supersede this move.
    const std::uint64_t moveId = ++_moveId;
    const auto source =
        CancellationTokenSource::CreateLinked(_cancellationBotMove.Token(), _cancellationDispose.Token());
    const CancellationToken token = source.Token();

    Raise(std::make_shared<PlayerMove>(_activePlayerId, ConfiguredMoveTime()));
    const std::string botId = BotUserId();
    const bool isBotMove = !botId.empty() && _activePlayerId == botId && _bot;
    // Counted when the move begins: a shot during the switch wait supersedes this move.
    if (!isBotMove) ++_userTurns;

    auto switchWait = Engine::Tasks::Delay(_gameplayTimeService->SwitchPlayerTimeInMilliSeconds, token);
    co_await std::move(switchWait);
    if (!IsCurrentMove(moveId)) co_return;

    // Started after the switch wait, so that wait does not use up the player's move time.
    StartCountdown();

    if (isBotMove) {
        const FieldDataPtr target = FieldDataExtension::GetNextField(_playersDatas, botId);
        auto thinking = PausableDelay(_bot->GetMoveDelay(false), token);
        co_await std::move(thinking);
        // Tested again because the match may have ended or moved on while the bot was thinking.
        if (!IsCurrentMove(moveId)) co_return;
        // A shot at a tile the rules ignore would leave the match waiting forever.
        const Vector2 coordinates = BotExtension::GetShootableCoordinates(*target, _bot->GetShotCoordinates(), TAG);
        // Goes past Shot, which would create a missed-move entry for the bot and so make it
        // subject to timeouts.
        PlainShot(target->UserId, coordinates);
    }
}

// Waits ms of unpaused loop time by adding up the time between checks. With ms at 1000 and a pause
// of 3 seconds after 400 ms, another 600 ms must pass once play resumes.
Task<void> LocalGameFlowProvider::PausableDelay(int ms, CancellationToken token) {
    Engine::Loop::FrameLoop* loop = Engine::Loop::FrameLoop::Current();
    if (loop == nullptr) throw std::logic_error("LocalGameFlowProvider: no frame loop");
    double elapsedMs = 0.0;
    double last = loop->Time();
    std::function<bool()> done = [this, loop, ms, &elapsedMs, &last] {
        const double now = loop->Time();
        if (!_paused) elapsedMs += (now - last) * 1000.0;
        // Moved on even while paused; otherwise the whole pause would be added at the first check
        // after it.
        last = now;
        return elapsedMs >= static_cast<double>(ms);
    };
    auto wait = Engine::Tasks::WaitUntil(std::move(done), token);
    // Awaited here because the condition refers to elapsedMs and last, which live only as long as
    // this coroutine.
    co_await std::move(wait);
}

FieldDataPtr LocalGameFlowProvider::FindField(const std::string& playerId) const {
    for (const FieldDataPtr& field : _playersDatas) {
        if (field && field->UserId == playerId) return field;
    }
    return nullptr;
}

void LocalGameFlowProvider::Join(const std::string& playerId) {
    const FieldDataPtr field = FindField(playerId);
    if (!field) return;
    // The player who joined last stays active until PrepareCallout chooses who begins.
    _activePlayerId = playerId;
    Raise(std::make_shared<PlayerJoined>(field));
}

void LocalGameFlowProvider::Leave(const std::string& playerId) {
    if (_matchEnded) return;
    StopCountdown();
    for (const FieldDataPtr& field : _playersDatas) {
        if (field->UserId != playerId) {
            EndMatch(field->UserId, true);
            return;
        }
    }
}

void LocalGameFlowProvider::MatchEnded(const std::string& winnerId) {
    if (_matchEnded) return;
    StopCountdown();
    EndMatch(winnerId, false);
}

void LocalGameFlowProvider::CancelSearch() {
    // Listeners hear of the cancel before the waiting search is stopped.
    Raise(std::make_shared<SearchCancelled>());
    _cancellationSearchOpponent.Cancel();
}

void LocalGameFlowProvider::Shot(const std::string& playerId, const std::vector<Vector2>& coordinates,
                                 bool isBoosted) {
    if (_matchEnded) return;
    // Any shot by the user restarts the count, so just timeouts in a row add up to a loss.
    _missedMoves[_activePlayerId] = 0;
    if (isBoosted) {
        BoosterShot(playerId, coordinates);
    } else if (coordinates.empty()) {
        DebugManager::WriteError(std::string(TAG) + " Shot -> no coordinates given.");
    } else {
        PlainShot(playerId, coordinates.front());
    }
}

// Copies each tile's state as it is now, so call it after all changes of the shot are made. A tile
// listed twice gives two equal entries.
void LocalGameFlowProvider::RaiseShotResult(const std::string& playerId, const TileList& tiles) {
    std::vector<ShotResultTile> entries;
    entries.reserve(tiles.size());
    for (const TileDataPtr& tile : tiles) entries.push_back({tile->Coordinates, tile->TileType, tile->IsBoosted});
    Raise(std::make_shared<ShotResult>(playerId, std::move(entries)));
}

// Order matters here: the result is announced first, then the end of the match is tested, and
// after that the turn may pass. A tile that is missing or cannot be hit leaves the move and its
// countdown running.
void LocalGameFlowProvider::PlainShot(const std::string& playerId, Vector2 coordinates) {
    const FieldDataPtr field = FindField(playerId);
    if (!field) return;
    const TileDataPtr tile = MatchServiceUtility::GetTileData(*field, coordinates.x, coordinates.y);
    if (!BotExtension::IsEligibleForHit(tile)) return;

    TileDataExtension::Hit(tile);
    const TileList formation = FieldDataExtension::GetFormationTiles(*field, tile->FormationGroupIndex);
    const TileList fence = FieldDataExtension::GetFenceTiles(*field, formation);
    TileList changed{tile};
    if (!formation.empty() && FieldDataExtension::IsFormationRevealed(formation)) {
        for (const TileDataPtr& sheep : formation) sheep->TileType = NewTileType<TileRevealedType>();
        for (const TileDataPtr& fenceTile : fence) {
            TileDataExtension::SetFence(fenceTile);
            changed.push_back(fenceTile);
        }
    }
    RaiseShotResult(playerId, changed);

    // The same tile object is read again, as Hit and the reveal have replaced its state by now.
    const bool isHit = IsFound(tile);
    CountShot(isHit);

    if (FieldDataExtension::IsNoSheepTilesLeft(*field)) {
        const std::string winner = FieldDataExtension::GetWinnerId(_playersDatas);
        StopCountdown();
        EndMatch(winner, false);
        return;
    }
    const std::string botId = BotUserId();
    // Has to come before PassTurn, which changes the active player and would make this test fail
    // after a miss.
    if (!botId.empty() && _activePlayerId == botId && _bot) _bot->SetLastShotResult(tile);
    // A hit keeps the active player, so the StartMove below gives the same player another move.
    if (!isHit) PassTurn();
    // The next countdown starts after the switch wait; left running, the old one could time out
    // during that wait.
    StopCountdown();
    Engine::Tasks::Forget(StartMove());
}

void LocalGameFlowProvider::BoosterShot(const std::string& playerId, const std::vector<Vector2>& coordinates) {
    const FieldDataPtr field = FindField(playerId);
    if (!field) return;
    const auto shot = Extensions::GameFlowUtility::ApplyBoosterShot(*field, coordinates);
    RaiseShotResult(playerId, shot.Changed);
    // The whole booster is one shot and one hit at most: five tiles with two sheep add 1 to each
    // counter.
    CountShot(!shot.Hits.empty());

    if (FieldDataExtension::IsNoSheepTilesLeft(*field)) {
        const std::string winner = FieldDataExtension::GetWinnerId(_playersDatas);
        StopCountdown();
        EndMatch(winner, false);
        return;
    }
    // One sheep among the tiles is enough to keep the turn.
    if (shot.Hits.empty()) PassTurn();
    StopCountdown();
    Engine::Tasks::Forget(StartMove());
}

void LocalGameFlowProvider::CountShot(bool isHit) {
    // The bot's shots are left out. The empty test matters because the user's id may be empty too,
    // and the two would then match.
    if (_activePlayerId.empty() || _activePlayerId != _thisClientUserId) return;
    ++_gameFlowStats.PlayerShots;
    if (isHit) ++_gameFlowStats.PlayerHits;
}

void LocalGameFlowProvider::PassTurn() {
    // Clears the marks on the field of the player whose turn ends, which were left by a booster
    // used against that player. Marks on the other field stay.
    if (const FieldDataPtr own = FindField(_activePlayerId)) {
        for (const TileDataPtr& tile : own->Tiles) tile->IsBoosted = false;
    }
    _activePlayerId = FieldDataExtension::GetNextField(_playersDatas, _activePlayerId)->UserId;
}

void LocalGameFlowProvider::EndMatch(const std::string& winnerId, bool isLeave) {
    // Set before the event is raised, so a listener that calls Leave, MatchEnded or Shot in
    // response cannot end the match twice.
    _matchEnded = true;
    GameOverData data = BuildGameOverData(winnerId);
    data.IsLeave = isLeave;
    Raise(std::make_shared<GameFlow::MatchEnded>(std::move(data)));
}

GameOverData LocalGameFlowProvider::BuildGameOverData(const std::string& winnerId) {
    // Without a winner the data stays at its defaults and carries no statistics.
    if (winnerId.empty()) return GameOverData();
    const std::string userId = UserIdOf(_userService.get());
    const FieldDataPtr userField = FindField(userId);
    // Stands in when the user has no field, so the result still names the user.
    FieldData noField;
    noField.UserId = userId;
    GameOverData data = GameOverData::FromUserField(winnerId, userField ? *userField : noField);
    if (winnerId == userId) {
        if (const auto profile = ProfileOf(_userService.get())) {
            const auto wins = profile->WinGames();
            // Raised once per won match, before the MatchEnded event goes out, so listeners
            // already read the new number.
            wins->Value(wins->Value() + 1);
        }
    }
    data.BotDifficulty = Services::BotService::BotClassName(_bot.get());
    data.PlayerShots = _gameFlowStats.PlayerShots;
    data.PlayerHits = _gameFlowStats.PlayerHits;
    data.MatchStartedTime = _gameplayTimeService->MatchStartedTime;
    data.UserTurns = _userTurns;
    return data;
}

void LocalGameFlowProvider::StartCountdown() {
    // Started in the current pause state, since a pause may have begun during the switch wait and
    // SetPaused does not repeat an unchanged state.
    if (!_countdown.Start([this] { OnCountdownTick(); }, _paused)) {
        DebugManager::WriteError(std::string(TAG) + " No frame loop: the move countdown does not run.");
        return;
    }
    _moveTimeLeft.SetValue(ConfiguredMoveTime());
}

// The timeout comes one tick after zero is reached: a move time of 3 shows 2, 1 and 0 on the first
// three ticks and times out on the fourth.
void LocalGameFlowProvider::OnCountdownTick() {
    if (_moveTimeLeft.Value() > 0) {
        _moveTimeLeft.SetValue(_moveTimeLeft.Value() - 1);
        return;
    }
    // -1 is the mark StopCountdown leaves, so a tick that still arrives after a stop does not cost
    // a move.
    const bool isTimeout = _moveTimeLeft.Value() != -1;
    EndCountdown();
    if (isTimeout) OnTimeout();
}

void LocalGameFlowProvider::StopCountdown() {
    _moveTimeLeft.SetValue(-1);
    EndCountdown();
}

// Stops the ticks but keeps the remaining time; StopCountdown is the one that also marks it as
// stopped.
void LocalGameFlowProvider::EndCountdown() { _countdown.Cancel(); }

void LocalGameFlowProvider::OnTimeout() {
    const auto entry = _missedMoves.find(_activePlayerId);
    // The bot has no entry: a slow bot finishes its move with its pending shot.
    if (entry == _missedMoves.end()) return;
    ++entry->second;
    // Without a configuration the limit is 0, which the count just raised to at least 1 does not
    // equal, so nobody loses this way.
    const int limit = _gameConfig ? _gameConfig->TechnicalMovesLoseLimit() : 0;
    // With a limit of 3, the first and second misses in a row pass the turn and the third gives
    // the match to the other player.
    if (entry->second != limit) {
        PassTurn();
        StopCountdown();
        Engine::Tasks::Forget(StartMove());
        return;
    }
    std::string winner;
    for (const FieldDataPtr& field : _playersDatas) {
        if (field->UserId != _activePlayerId) {
            winner = field->UserId;
            break;
        }
    }
    StopCountdown();
    EndMatch(winner, false);
}

void LocalGameFlowProvider::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    // The countdown has to be told, while PausableDelay reads the flag itself at each check.
    _countdown.SetPaused(paused);
}

void LocalGameFlowProvider::Dispose() {
    if (_disposed) return;
    // Set before the sources are cancelled, so coroutines woken by the cancel already see a
    // disposed provider. It also makes a second call do nothing.
    _disposed = true;
    StopCountdown();
    _cancellationDispose.Cancel();
    _cancellationBotMove.Cancel();
    _cancellationSearchOpponent.Cancel();
    _cancellationFirstMove.Cancel();
}

int LocalGameFlowProvider::SheepTotal(const std::string& playerId) const {
    const Data::FieldDataPtr field = FindField(playerId);
    // Uses the provider's own field, where the opponent's sheep are not hidden.
    return field ? GamePlay::Extensions::FieldDataExtension::GetSheepTotal(*field) : -1;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
