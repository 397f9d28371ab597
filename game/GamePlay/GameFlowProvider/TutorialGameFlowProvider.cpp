/*
 * Runs a taught match against a bot, in which a table of expected shots, indexed by _shotId,
 * decides which of the player's taps count. SetGameData builds the fields and the bot,
 * ApplyGameData waits for the field views and the configuration, and StartGame opens play. During
 * the script each counted shot moves _shotId on and TryRunTutorialStep shows the matching step;
 * past its end the same methods play an ordinary match. Results leave as events, while
 * _generation, _moveId and the cancellation sources keep waits of an earlier run or move from
 * acting.
 */
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/Constants.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"
#include "game/GamePlay/GameFlowProvider/Extensions/TutorialFlowUtility.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/Player/Player.h"
#include "game/Services/BotService/BotExtension.h"
#include "game/Services/BotService/BotService.h"
#include "game/Services/BotService/TutorialBot.h"
#include "game/Signals/FieldsCreatedSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

using namespace Data;
using Engine::Tasks::CancellationToken;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::Task;
using Extensions::TutorialFlowUtility;
using GamePlay::Extensions::FieldDataExtension;
using GamePlay::Extensions::MatchServiceUtility;
using GamePlay::Extensions::TileDataExtension;
using Services::BotService::BotExtension;
using Signals::TutorialStepStartSignal;
using Steps = CoreUtilities::Constants::TutorialStepIds;

namespace {

constexpr const char* TAG = "[TutorialGameFlowProvider]";
// Used only when the game configuration cannot be read, so the match still runs.
constexpr int FALLBACK_MOVE_SECONDS = 20;
// Lies outside any board, so an expected shot with this value matches no tap. The script uses it
// for indexes at which the player has nothing to shoot.
const Vector2 NO_TILE{-1, -1};

// The fixed layout of one tutorial match. The coordinate lists must lie inside FieldSize; BotSheep
// is the bot's own flock, while the player's comes from elsewhere.
struct PartBoard {
    Vector2 FieldSize;
    std::vector<Vector2> Invisible;
    std::vector<Vector2> Blockers;
    std::vector<Vector2> BotSheep;
};

// Gameplay1 gets the 4 by 3 board and any other value the 4 by 4 one. The boards are function
// statics, so the returned reference stays valid across the waits in SetGameDataAsync. The script
// table relies on BotSheep: moving a sheep here means changing the expected shots too.
const PartBoard& BoardOf(TutorialPartIndex part) {
    static const PartBoard first{{4, 3}, {}, {}, {{1, 0}, {1, 1}, {3, 1}, {3, 2}}};
    static const PartBoard second{{4, 4}, {{0, 0}, {0, 3}, {3, 0}}, {{3, 3}}, {{1, 1}, {1, 2}, {3, 1}, {3, 2}}};
    return part == TutorialPartIndex::Gameplay1 ? first : second;
}

// The player's layout when the match brings no pre-game field of its own.
const std::vector<Vector2>& PlayerSheepCoordinates() {
    static const std::vector<Vector2> sheep{{0, 1}, {0, 0}, {2, 1}, {3, 1}};
    return sheep;
}

// Stops at the first missing link (service, data or profile) and returns null, so callers need
// just one check.
std::shared_ptr<Services::User::Data::IUserProfile> ProfileOf(const Services::User::IUserService* userService) {
    const auto data = userService ? userService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

std::shared_ptr<Services::User::Data::TutorialData> TutorialOf(const Services::User::IUserService* userService) {
    const auto profile = ProfileOf(userService);
    return profile ? profile->Tutorial() : nullptr;
}

// A sheep that completes its formation has already become Revealed when ApplyShot asks, so both
// types must count as a hit.
bool IsFound(const TileDataPtr& tile) {
    return tile && (Is<TileHitType>(tile->TileType) || Is<TileRevealedType>(tile->TileType));
}

// Starts from a plain field of the board's size and overwrites it by coordinates: invisible tiles,
// then blockers, then sheep. Formations are applied last because they must see the final tile
// types.
TileList BuildTiles(const PartBoard& board, const std::vector<Vector2>& sheep) {
    TileList tiles = TutorialFlowUtility::CreateTiles(board.FieldSize);
    TileData invisible;
    invisible.TileType = NewTileType<TileInvisibleType>();
    TileData blocked;
    blocked.TileType = NewTileType<TileBlockedType>();
    TileData sheepTile;
    sheepTile.TileType = NewTileType<TileSheepType>();
    TutorialFlowUtility::ChangeTiles(tiles, board.Invisible, invisible);
    TutorialFlowUtility::ChangeTiles(tiles, board.Blockers, blocked);
    TutorialFlowUtility::ChangeTiles(tiles, sheep, sheepTile);
    Extensions::GameFlowUtility::ApplyFormations(tiles);
    return tiles;
}

}  // namespace

// The table holds eleven expected shots. Indexes 0, 2, 4, 8 and 9 are plain taps on the first
// board: {1, 1} and {1, 0} hit one pair of sheep, {3, 0} is a planned miss, and {3, 1} and {3, 2}
// hit the other pair. Indexes 1, 3 and 5 are steps without a tap, 6 and 7 belong to the bot, and
// 10 is the booster shot on the second board.
TutorialGameFlowProvider::TutorialGameFlowProvider(
    std::shared_ptr<Services::User::IUserService> userService,
    std::shared_ptr<Services::BotService::IBotService> botService,
    std::shared_ptr<Services::Configs::IConfigService> configService,
    std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Services::Timer::ITimerService> timerService)
    : _playerShots{{{1, 1}, false}, {NO_TILE, false}, {{1, 0}, false}, {NO_TILE, false},
                   {{3, 0}, false}, {NO_TILE, false}, {NO_TILE, false}, {NO_TILE, false},
                   {{3, 1}, false}, {{3, 2}, false}, {{1, 1}, true}},
      _userService(std::move(userService)),
      _botService(std::move(botService)),
      _configService(std::move(configService)),
      _gameplayTimeService(std::move(gameplayTimeService)),
      _signalBus(std::move(signalBus)),
      _timerService(std::move(timerService)) {}

// The tick captures a bare this, so it has to be cancelled before the object goes.
TutorialGameFlowProvider::~TutorialGameFlowProvider() { CancelTimerTick(); }

// Events without a subscriber are dropped and not stored. Whoever needs PlayerJoined has to
// subscribe before calling SetGameData.
void TutorialGameFlowProvider::Raise(GameEventPtr gameEvent) {
    if (_eventBus.Count() > 0) _eventBus.Raise(std::move(gameEvent));
}

// Empty when there is no profile or no id. StartMove treats an empty active id as no player and
// does nothing.
std::string TutorialGameFlowProvider::UserId() const {
    const auto profile = ProfileOf(_userService.get());
    return profile && profile->UserId() ? *profile->UserId() : std::string();
}

// Empty until SetGameDataAsync has built the bot. A non-empty result therefore proves that
// _gameplayBot exists, which StartMove relies on.
std::string TutorialGameFlowProvider::BotUserId() const {
    return _gameplayBot && _gameplayBot->Bot() ? _gameplayBot->Bot()->UserId() : std::string();
}

bool TutorialGameFlowProvider::IsPlayer(const std::string& playerId) const { return playerId == UserId(); }

int TutorialGameFlowProvider::ConfiguredMoveTime() const {
    return _gameConfig ? _gameConfig->MoveTimeLeft() : FALLBACK_MOVE_SECONDS;
}

// Null when no field has this owner, which is the case for any id before the bot has been set up
// or after ClearGameData.
FieldDataPtr TutorialGameFlowProvider::FindField(const std::string& playerId) const {
    for (const FieldDataPtr& field : _playersDatas) {
        if (field && field->UserId == playerId) return field;
    }
    return nullptr;
}

std::shared_ptr<Player::IPlayerGameData> TutorialGameFlowProvider::GetOpponent() {
    return _gameplayBot ? _gameplayBot->Bot() : nullptr;
}

// ---- Set-up -----------------------------------------------------------------------------

void TutorialGameFlowProvider::SetGameData(std::shared_ptr<const PreGameData> gamePlayData,
                                           std::function<void()> onGameReady) {
    // A new attempt (after a cancelled search) starts the script afresh; whatever the
    // last one still had waiting is dropped.
    ResetMatch();
    // Stored after ResetMatch, which clears _ready; the other way round the callback would be
    // lost.
    _ready = std::move(onGameReady);
    // Until the match start sets it, a leave during the opening still has a start time.
    if (_timerService) _matchStartedTime = _timerService->GetCurrentDateTime().ToTimePoint();
    Engine::Tasks::Forget(SetGameDataAsync(std::move(gamePlayData)));
}

Task<void> TutorialGameFlowProvider::SetGameDataAsync(std::shared_ptr<const PreGameData> gamePlayData) {
    auto keepAlive = shared_from_this();
    // Noted before the first wait and compared after each one. If SetGameData or CancelSearch has
    // run in the meantime the number has moved on, and this older run must not overwrite the newer
    // one's bot or fields.
    const std::uint64_t generation = _generation;
    const auto tutorial = TutorialOf(_userService.get());
    const bool hasPreGameFields = gamePlayData && !gamePlayData->UserFieldDatas().empty();
    const bool firstPartActive = tutorial && tutorial->GameplayFirstPartActive();
    // The first match is only ever started without pre-game fields; a match from the
    // pre-game screen plays the second board.
    _part = firstPartActive && !hasPreGameFields ? TutorialPartIndex::Gameplay1 : TutorialPartIndex::Gameplay2;
    // The lesson runs only while its step is the current one; otherwise no step would
    // answer the script's start requests and the field would stay blocked, so the
    // match is played as the ordinary one from its first move.
    _lessonActive = _part == TutorialPartIndex::Gameplay1 ||
                    (tutorial && tutorial->IsActive() && tutorial->StepId() == Steps::STEP_GAME_BOOSTER_USAGE);
    if (!_lessonActive) {
        DebugManager::WriteLog(std::string(TAG) + " the booster lesson is not the current step; an ordinary match.");
    }
    const PartBoard& board = BoardOf(_part);

    TileList playerTiles;
    if (hasPreGameFields) {
        const FieldList converted = Extensions::GameFlowUtility::Convert(*gamePlayData);
        if (!converted.empty()) playerTiles = converted.front()->Tiles;
    }
    // Covers both a match without pre-game fields and a conversion that came back empty.
    if (playerTiles.empty()) playerTiles = BuildTiles(board, PlayerSheepCoordinates());

    auto playerField = std::make_shared<FieldData>();
    playerField->UserId = UserId();
    playerField->DrawFieldMode = std::make_shared<DrawOwnFieldMode>();
    playerField->Tiles = std::move(playerTiles);
    // The player's field goes out before the bot is requested, so it can be shown while that
    // request is still running.
    Raise(std::make_shared<PlayerJoined>(playerField));

    TileList botTiles = BuildTiles(board, board.BotSheep);

    std::shared_ptr<Player::Player> identity;
    try {
        auto request = _botService->GetGameplayBot();
        auto botWithField = co_await std::move(request);
        if (botWithField.first) identity = botWithField.first->Bot();
    } catch (const std::exception& error) {
        DebugManager::WriteError(std::string(TAG) + " Bot not created: " + error.what());
    }
    if (!IsCurrent(generation)) co_return;
    if (!identity) {
        // The tutorial must not hang on a missing avatar or name list.
        identity = std::make_shared<Player::Player>();
        identity->SetUserId("tutorial_bot");
        identity->SetName("Shep");
    }

    std::shared_ptr<Services::BotService::IBot> behaviour;
    // The first match uses a TutorialBot without a field, the second a bot from the service that
    // is given the player's field. If the service has none, a TutorialBot with that field takes
    // over, so BotComplexity is set either way.
    if (_part == TutorialPartIndex::Gameplay2) {
        try {
            auto request = _botService->GetBot(playerField, 0.0F);
            behaviour = co_await std::move(request);
        } catch (const std::exception& error) {
            DebugManager::WriteError(std::string(TAG) + " Bot behaviour not created: " + error.what());
        }
        if (!IsCurrent(generation)) co_return;
        if (!behaviour) behaviour = std::make_shared<Services::BotService::TutorialBot>(playerField);
    } else {
        behaviour = std::make_shared<Services::BotService::TutorialBot>();
    }
    _gameplayBot = std::make_shared<Services::BotService::GameplayBot>(identity, behaviour);

    auto botField = std::make_shared<FieldData>();
    botField->UserId = identity->UserId();
    botField->DrawFieldMode = std::make_shared<DrawOpponentFieldMode>();
    botField->Tiles = std::move(botTiles);
    // Order matters to SwitchPlayer and Leave, which walk this list. It is filled only here, after
    // the waits, so an earlier Leave finds it empty and returns.
    _playersDatas = {playerField, botField};

    // Listeners get a second field object with the sheep hidden, while the real tiles stay in
    // _playersDatas for judging shots. Raising botField itself would give the bot's layout away.
    auto view = std::make_shared<FieldData>();
    view->UserId = botField->UserId;
    view->DrawFieldMode = std::make_shared<DrawOpponentFieldMode>();
    view->Tiles = Extensions::GameFlowUtility::WithHiddenSheeps(botField->Tiles);
    Raise(std::make_shared<PlayerJoined>(view));
    Raise(std::make_shared<StartSearch>());
}

// Clears the opening flags and then waits for two things in either order: the signal that the
// field views exist and the game configuration. Each arrival calls TryOpenMatch. Without a signal
// bus the views count as ready at once, since no signal could ever come.
void TutorialGameFlowProvider::ApplyGameData() {
    if (_disposed) return;
    _fieldsCreated = false;
    _configReady = false;
    _matchOpened = false;
    _matchEnded = false;
    if (_signalBus) {
        _fieldsCreatedSubscription = _signalBus->SubscribeScoped<Signals::FieldsCreatedSignal>(
            [this](const Signals::FieldsCreatedSignal&) {
                _fieldsCreated = true;
                TryOpenMatch();
            });
    } else {
        _fieldsCreated = true;
    }
    // The user always has the first turn in this match.
    _activePlayerId = UserId();
    _fieldBlocked = true;
    // Replaced, not cancelled, as at every new run; Dispose cancels every wait.
    _cancellationStep = CancellationTokenSource();
    _cancellationBotMove = CancellationTokenSource();
    Engine::Tasks::Forget(LoadGameConfig());
}

// Loads the configuration and reports it ready even when the load failed, since the match can run
// on the fallback time.
Task<void> TutorialGameFlowProvider::LoadGameConfig() {
    auto keepAlive = shared_from_this();
    const std::uint64_t generation = _generation;
    std::shared_ptr<Services::Configs::IGameConfig> config;
    try {
        auto request = _configService->GetConfig<Services::Configs::IGameConfig>(0);
        config = co_await std::move(request);
    } catch (const std::exception& error) {
        DebugManager::WriteError(std::string(TAG) + " Game configuration failed to load: " + error.what());
    }
    if (!IsCurrent(generation)) co_return;
    if (!config) {
        DebugManager::WriteError(std::string(TAG) + " No game configuration; moves last " +
                                 std::to_string(FALLBACK_MOVE_SECONDS) + " s.");
    }
    // May store null on purpose: ConfiguredMoveTime then answers with FALLBACK_MOVE_SECONDS.
    _gameConfig = config;
    _configReady = true;
    TryOpenMatch();
}

// The opening needs both the field views and the move time.
void TutorialGameFlowProvider::TryOpenMatch() {
    // Called once for each arrival. The first call finds the other flag still false and returns,
    // and _matchOpened keeps a repeated signal from starting a second opening.
    if (_disposed || _matchOpened || !_fieldsCreated || !_configReady) return;
    _matchOpened = true;
    _fieldsCreatedSubscription.Dispose();
    Engine::Tasks::Forget(StartTutorial());
}

// With no active id and no fields, StartMove, Shot and Leave all return early.
void TutorialGameFlowProvider::ClearGameData() {
    _activePlayerId.clear();
    _playersDatas = FieldList();
}

// There is nobody to look for, as SetGameData has already brought the bot in, so the task is
// complete from the start.
Task<void> TutorialGameFlowProvider::Search() { return Engine::Tasks::CompletedTask(); }

// Ends early, by exception, when the given token, the match or the provider is cancelled. The last
// two are needed because step sources are often replaced without being cancelled: a wait on a
// replaced source could otherwise no longer be stopped by ResetMatch or Dispose.
Task<void> TutorialGameFlowProvider::Wait(int ms, CancellationToken token) {
    const auto linked =
        CancellationTokenSource::CreateLinked(token, _cancellationMatch.Token(), _cancellationDispose.Token());
    auto wait = Engine::Tasks::Delay(ms, linked.Token());
    co_await std::move(wait);
}

// Like Wait, but time spent in a pause does not count. With 1000 ms asked and a pause after 400
// ms, the stretch is cut, 600 ms remain, the loop waits for the resume and then starts a new delay
// of 0.6 s. Several pauses simply repeat this.
Task<void> TutorialGameFlowProvider::PausableWait(int ms, CancellationToken token) {
    auto keepAlive = shared_from_this();
    Engine::Loop::FrameLoop* loop = Engine::Loop::FrameLoop::Current();
    // Without a frame loop there is no clock to measure the stretches with.
    if (loop == nullptr) throw std::logic_error("TutorialGameFlowProvider: no frame loop");
    const auto linked =
        CancellationTokenSource::CreateLinked(token, _cancellationMatch.Token(), _cancellationDispose.Token());
    double remainingMs = ms;
    // Timed in whole stretches between pauses, so an unpaused wait ends on its exact time.
    while (remainingMs > 0.0) {
        if (_paused) {
            auto resumed = Engine::Tasks::WaitUntil([this] { return !_paused; }, linked.Token());
            co_await std::move(resumed);
            continue;
        }
        const double from = loop->Time();
        // Linked anew for each stretch, because SetPaused replaces _cancellationPause after every
        // pause.
        const auto stretch = CancellationTokenSource::CreateLinked(linked.Token(), _cancellationPause.Token());
        bool cutByPause = false;
        try {
            auto wait = Engine::Tasks::DelaySeconds(remainingMs / 1000.0, stretch.Token());
            co_await std::move(wait);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            // Two causes end up in this handler. A real cancellation must travel on to the caller;
            // anything else was the pause, and the wait goes on.
            if (linked.Token().IsCancellationRequested()) throw;
            cutByPause = true;
        }
        if (!cutByPause) co_return;
        // Takes off just the part that ran. If nothing is left, the loop ends without a further
        // delay.
        remainingMs -= (loop->Time() - from) * 1000.0;
    }
}

// Plays the opening: names the starting player, waits out the preparation, calls the ready
// callback and, after a second delay, enters the script or skips it. Each wait is followed by a
// fresh check, since the player may have left meanwhile.
Task<void> TutorialGameFlowProvider::StartTutorial() {
    auto keepAlive = shared_from_this();
    Raise(std::make_shared<SetPlayer>(_activePlayerId));
    Raise(std::make_shared<PrepareStart>(ConfiguredMoveTime()));
    // Stops the countdown of an earlier opening before a new source takes its place, so two
    // openings cannot both finish.
    _cancellationStart.Cancel();
    _cancellationStart = CancellationTokenSource();
    auto first = Wait(PREPARE_START_FINISHED_DELAY_MS, _cancellationStart.Token());
    co_await std::move(first);
    if (_disposed || _matchEnded) co_return;
    Raise(std::make_shared<PrepareStartFinished>());
    // Taken out of the member before the call, so it runs at most once, even if it leads back into
    // this provider.
    if (auto ready = std::exchange(_ready, nullptr)) ready();

    auto second = Wait(TUTORIAL_START_DELAY_MS, _cancellationStep.Token());
    co_await std::move(second);
    if (_disposed || _matchEnded) co_return;
    if (!_lessonActive) {
        // Past the script at once; the match start begins the player's move.
        _shotId = SCRIPT_END_SHOT_ID;
        Raise(std::make_shared<PrepareGame>());
        co_return;
    }
    // The second match skips the first one's steps and enters the table at its booster entry.
    // _lastRunIndex is still -1 after the reset, so the runner accepts the jump.
    if (_part == TutorialPartIndex::Gameplay2) _shotId = BOOSTER_SHOT_ID;
    Engine::Tasks::Forget(TryRunTutorialStep());
}

// Resets the counters and the start time, then lets StartGameAsync open play. The time noted here
// replaces the provisional one from SetGameData and is shared with the time service.
void TutorialGameFlowProvider::StartGame() {
    if (_disposed) return;
    _playerShotsCount = 0;
    _playerHitsCount = 0;
    _userTurns = 0;
    _matchStartedTime.reset();
    if (_timerService) _matchStartedTime = _timerService->GetCurrentDateTime().ToTimePoint();
    if (_gameplayTimeService) _gameplayTimeService->MatchStartedTime = _matchStartedTime;
    Engine::Tasks::Forget(StartGameAsync());
}

// In an ordinary match this frees the field and starts the first move. In a lesson it asks for the
// next tutorial step instead and frees the field when that step is shown; no move timer runs then.
Task<void> TutorialGameFlowProvider::StartGameAsync() {
    auto keepAlive = shared_from_this();
    // Replaced, not cancelled: the second match's runner still pauses after its delay.
    _cancellationStep = CancellationTokenSource();
    Raise(std::make_shared<MatchStart>());
    if (!_lessonActive) {
        const int startMs = _gameplayTimeService ? _gameplayTimeService->GameStartTimeInMilliSeconds : 0;
        auto wait = Wait(startMs, _cancellationStep.Token());
        co_await std::move(wait);
        if (_disposed || _matchEnded) co_return;
        _fieldBlocked = false;
        Engine::Tasks::Forget(StartMove());
        co_return;
    }
    auto wait = Wait(GAME_START_DELAY_MS, _cancellationStep.Token());
    co_await std::move(wait);
    if (_disposed || _matchEnded) co_return;
    std::weak_ptr<TutorialGameFlowProvider> weak = weak_from_this();
    const std::uint64_t generation = _generation;
    // The callback holds the provider weakly and checks the generation, so a step shown late
    // neither keeps the provider alive nor unblocks the field of a newer match.
    RequestStart(nullptr, [weak, generation](int) {
        const auto self = weak.lock();
        if (!self || !self->IsCurrent(generation)) return;
        self->_fieldBlocked = false;
        self->SetPause();
    });
}

// ---- Tutorial signals -------------------------------------------------------------------

void TutorialGameFlowProvider::RequestFinish(std::function<void()> onFinished) {
    // Asks the tutorial to close the current step. The callback may be null when nothing has to
    // follow.
    Signals::FireTutorialStepFinish(_signalBus.get(), Signals::TutorialStepFinishSignal(std::move(onFinished), true));
}

// Asks for the next step to be shown; onStarted belongs to its appearance and onFinished to its
// closing. Without a subscriber both run before this method returns, so callers must already be in
// a state that allows for that.
void TutorialGameFlowProvider::RequestStart(std::function<void()> onFinished, std::function<void(int)> onStarted) {
    const TutorialStepStartSignal request(TutorialStepStartSignal::TutorialScreenSignal::Gameplay,
                                          std::move(onFinished), std::move(onStarted));
    if (_signalBus && _signalBus->SubscriberCount<TutorialStepStartSignal>() > 0) {
        _signalBus->Fire(request);
        return;
    }
    // Nobody to show the step: go on as if it had been shown and closed, so the match never stalls.
    DebugManager::WriteLog(std::string(TAG) + " no tutorial to start the step; the script goes on.");
    // Started comes before finished, the order a shown step would have. The argument -1 stands in
    // for a step number, and the callbacks here ignore it.
    request.RunOnStepStartedEvent(-1);
    request.RunOnFinishedEvent();
}

// ---- The step runner --------------------------------------------------------------------

Task<void> TutorialGameFlowProvider::StartStepDelay(CancellationToken token) {
    // Blocks taps for the length of the delay and beyond it. Only a step that passes freeField, or
    // a later transition, opens the field again.
    _fieldBlocked = true;
    auto wait = Wait(PLAY_SWITCH_DELAY_MS, token);
    co_await std::move(wait);
}

// Runs the step for the current _shotId, normally by closing the old step, waiting, requesting the
// new one and pausing the match. It is called after each scripted shot and from step callbacks.
// Indexes 6 and 7 have no case: they pass while the bot shoots, and its second shot brings the
// index to 8.
Task<void> TutorialGameFlowProvider::TryRunTutorialStep() {
    auto keepAlive = shared_from_this();
    if (_disposed || _matchEnded) co_return;
    // Replaced, not cancelled: a wait already running still completes.
    _cancellationStep = CancellationTokenSource();
    const CancellationToken token = _cancellationStep.Token();
    const int index = _shotId;
    // Makes each index run once. After the planned miss, for example, ApplyShot runs step 5; if
    // closing step 4 then calls the runner again, 5 is not above _lastRunIndex and nothing happens
    // twice.
    if (index <= _lastRunIndex || index >= SCRIPT_END_SHOT_ID) co_return;
    _lastRunIndex = index;
    std::weak_ptr<TutorialGameFlowProvider> weak = weak_from_this();
    // A callback runs later, from the tutorial; it does nothing once the provider is gone.
    const std::uint64_t generation = _generation;
    auto alive = [weak, generation]() -> std::shared_ptr<TutorialGameFlowProvider> {
        auto self = weak.lock();
        return self && self->IsCurrent(generation) ? self : nullptr;
    };
    // For steps without a shot: closing one moves the index on, since no ApplyShot will do it.
    auto advanceAndRun = [alive] {
        if (const auto self = alive()) {
            ++self->_shotId;
            Engine::Tasks::Forget(self->TryRunTutorialStep());
        }
    };
    // Opens the field only when the step is on show, so a tap during the delay before it has no
    // effect.
    auto freeField = [alive](int) {
        if (const auto self = alive()) self->_fieldBlocked = false;
    };

    switch (index) {
        // The opening step. PrepareGame is held back until the player closes it, so play is not
        // prepared behind it.
        case 0: {
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            RequestStart(
                [alive] {
                    if (const auto self = alive()) {
                        self->Raise(std::make_shared<PrepareGame>());
                        self->Raise(std::make_shared<StartMoveTutorial>(self->_activePlayerId,
                                                                        self->ConfiguredMoveTime()));
                    }
                },
                nullptr);
            SetPause();
            break;
        }
        // Steps to be read, not played: the field stays blocked, and closing the step leads on to
        // 2 or 4.
        case 1:
        case 3: {
            RequestFinish(nullptr);
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            RequestStart(advanceAndRun, nullptr);
            SetPause();
            break;
        }
        // Waits for the tap on {1, 0}. Nothing is needed on closing, because the shot itself moves
        // the script on.
        case 2: {
            RequestFinish(nullptr);
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            RequestStart(nullptr, freeField);
            SetPause();
            break;
        }
        // Waits for the planned miss at {3, 0}, a tile without a sheep on the first board. The
        // extra run on closing is harmless, as the index check above stops a repeat.
        case 4: {
            RequestFinish(nullptr);
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            RequestStart(
                [alive] {
                    if (const auto self = alive()) Engine::Tasks::Forget(self->TryRunTutorialStep());
                },
                freeField);
            SetPause();
            break;
        }
        // Follows the planned miss. The turn passes to the bot when this step is closed and not at
        // the shot, so the player can take in the miss first.
        case 5: {
            RequestFinish(nullptr);
            SetPause();
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            RequestStart(
                [alive] {
                    if (const auto self = alive()) self->TransitionToOpponent();
                },
                nullptr);
            // Skips from 5 to 6 without a shot. The bot's two shots then make it 7 and 8, where
            // the next step waits.
            ++_shotId;
            break;
        }
        case 8: {
            RequestFinish(nullptr);
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            // The turn has just come back from the bot, so this step also waits for the configured
            // switch time before it appears.
            const int switchMs = _gameplayTimeService ? _gameplayTimeService->SwitchPlayerTimeInMilliSeconds : 0;
            auto switchWait = Wait(switchMs, token);
            co_await std::move(switchWait);
            if (!alive()) co_return;
            SetPause();
            RequestStart(nullptr, freeField);
            break;
        }
        // Waits for the tap on {3, 2}, the last sheep on the first board, so the shot after this
        // step ends the match.
        case 9: {
            RequestFinish(nullptr);
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            SetPause();
            RequestStart(nullptr, freeField);
            break;
        }
        // Makes no start request of its own. It prepares the game, and StartGameAsync later asks
        // for the lesson's step and frees the field.
        case BOOSTER_SHOT_ID: {
            Raise(std::make_shared<PrepareGame>());
            Raise(std::make_shared<StartMoveTutorial>(_activePlayerId, ConfiguredMoveTime()));
            auto delay = StartStepDelay(token);
            co_await std::move(delay);
            if (!alive()) co_return;
            SetPause();
            break;
        }
        default:
            break;
    }
}

// Stops the move timer for good, unlike SetPaused, which holds it. Lifting a pause does not bring
// it back; the next StartMove begins with the full time.
void TutorialGameFlowProvider::SetPause() {
    Raise(std::make_shared<MatchPaused>());
    StopTimer();
}

// ---- Shots ------------------------------------------------------------------------------

void TutorialGameFlowProvider::Shot(const std::string& playerId, const std::vector<Vector2>& coordinates,
                                    bool isBoosted) {
    // The id names the owner of the field being shot at, not the shooter. The bot does not come
    // through here: StartMove calls ApplyShot directly, so the block and the script table restrict
    // the player alone.
    const FieldDataPtr field = FindField(playerId);
    if (!field || _fieldBlocked || _matchEnded || _disposed) return;
    const Vector2 c = coordinates.empty() ? Vector2{0, 0} : coordinates.front();

    if (IsScriptDone()) {
        if (isBoosted) {
            ApplyBooster(field, coordinates);
        } else {
            ApplyShot(field, c);
        }
        return;
    }
    // The script is not done at this point, so _shotId is an index inside the table. On a mismatch
    // a plain tap is ignored without using up the turn.
    const ExpectedShot& expected = _playerShots[static_cast<std::size_t>(_shotId)];
    if (c == expected.Coordinates) {
        // Three cases on the right tile: a plain tap where one is expected, a tap in place of the
        // booster, and the booster itself. A plain tap while the player still owns a booster falls
        // through and does nothing.
        if (!isBoosted && !expected.IsBoosted) {
            ApplyShot(field, c);
        } else if (!isBoosted && expected.IsBoosted && !HasAnyBooster()) {
            // The lesson's way out: without a booster to drag, a tap on the lesson's tile
            // takes the booster's place and ends the lesson.
            ApplyShot(field, c);
            if (!_matchEnded) RequestFinish(nullptr);
        } else if (isBoosted && expected.IsBoosted) {
            // A booster covering a single tile does not count as used, so the lesson stays on the
            // same index and can be tried again.
            if (coordinates.size() > 1) {
                ApplyBooster(field, coordinates);
            } else {
                NotApplied(field);
            }
        }
        return;
    }
    if (isBoosted && expected.IsBoosted) NotApplied(field);
}

// The empty list makes ApplyBooster report a result without counting a shot or ending the move.
// The event then tells listeners that the booster was not used.
void TutorialGameFlowProvider::NotApplied(const FieldDataPtr& field) {
    ApplyBooster(field, {});
    _boosterNotApplied.Raise();
}

// Any kind of booster with a positive amount counts. A missing profile or item list means none,
// which opens the way out in Shot.
bool TutorialGameFlowProvider::HasAnyBooster() const {
    const auto profile = ProfileOf(_userService.get());
    const auto items = profile ? profile->BoosterItemData() : nullptr;
    if (!items) return false;
    for (const auto& item : items->BoosterItems()) {
        if (item && item->Amount() > 0) return true;
    }
    return false;
}

// Copies coordinates, type and boosted flag at this moment, so tile types must be final before the
// call. The entries in the list must not be null.
void TutorialGameFlowProvider::RaiseShotResult(const FieldDataPtr& field, const TileList& tiles) {
    std::vector<ShotResultTile> entries;
    entries.reserve(tiles.size());
    for (const TileDataPtr& tile : tiles) entries.push_back({tile->Coordinates, tile->TileType, tile->IsBoosted});
    Raise(std::make_shared<ShotResult>(field->UserId, std::move(entries)));
}

// Judges one plain shot, for the player and the bot alike: mark the tile, reveal a finished
// formation with its fence, report, count, and then decide who moves next. A tile that cannot be
// hit ends it at once, with no change to the turn, the timer or the script.
void TutorialGameFlowProvider::ApplyShot(const FieldDataPtr& field, Vector2 coordinates) {
    const TileDataPtr tile = MatchServiceUtility::GetTileData(*field, coordinates.x, coordinates.y);
    if (!BotExtension::IsEligibleForHit(tile)) return;
    // Noted first, because the active player can change further down.
    const bool byPlayer = IsPlayer(_activePlayerId);
    TileDataExtension::Hit(tile);
    ++_shotId;

    TileList changed{tile};
    const TileList formation = FieldDataExtension::GetFormationTiles(*field, tile->FormationGroupIndex);
    if (!formation.empty() && FieldDataExtension::IsFormationRevealed(formation)) {
        // Hitting {1, 1} and then {1, 0} on the first board completes a pair: both tiles turn
        // Revealed and the fence around them is added to the report.
        for (const TileDataPtr& sheep : formation) sheep->TileType = NewTileType<TileRevealedType>();
        for (const TileDataPtr& fence : FieldDataExtension::GetFenceTiles(*field, formation)) {
            TileDataExtension::SetFence(fence);
            changed.push_back(fence);
        }
    }
    RaiseShotResult(field, changed);
    const bool isHit = IsFound(tile);
    if (byPlayer) {
        ++_playerShotsCount;
        if (isHit) ++_playerHitsCount;
    } else if (_gameplayBot && _gameplayBot->BotComplexity) {
        // Lets the bot know the outcome before its next move asks it for coordinates.
        _gameplayBot->BotComplexity->SetLastShotResult(tile);
    }

    // Must come before the script continues. The shot at {3, 2} moves the index from 9 to 10, and
    // without this return the booster step would start in a match that is already won.
    if (FieldDataExtension::IsNoSheepTilesLeft(*field)) {
        MatchEnded(FieldDataExtension::GetWinnerId(_playersDatas));
        return;
    }
    const bool scripted = !IsScriptDone();
    if (scripted) Engine::Tasks::Forget(TryRunTutorialStep());
    // A hit keeps the turn, for the player and the bot, and begins a new move with the full time.
    if (isHit) {
        StopTimer();
        Engine::Tasks::Forget(StartMove());
        return;
    }
    // In the script the player's miss keeps the turn until the script passes it; an
    // ordinary match passes it at once.
    if (byPlayer && scripted) return;
    // Reached by a miss of the bot, even within the script, and by a miss of the player once the
    // script is over.
    SwitchPlayer();
    StopTimer();
    Engine::Tasks::Forget(StartMove());
}

// Applies a booster to all its tiles and reports them together. One use counts as one shot and at
// most one hit, however many sheep it finds.
void TutorialGameFlowProvider::ApplyBooster(const FieldDataPtr& field, const std::vector<Vector2>& coordinates) {
    const auto [affected, hits] = Extensions::GameFlowUtility::ApplyBoosterShot(*field, coordinates);
    RaiseShotResult(field, affected);
    // An empty list means that the booster was not applied, so no shot is counted and the turn
    // stays.
    if (coordinates.empty()) return;
    if (IsPlayer(_activePlayerId)) {
        ++_playerShotsCount;
        if (!hits.empty()) ++_playerHitsCount;
    }
    // Returns before FinishSecondPart, since MatchEnded closes the lesson's step itself.
    if (FieldDataExtension::IsNoSheepTilesLeft(*field)) {
        MatchEnded(FieldDataExtension::GetWinnerId(_playersDatas));
        return;
    }
    // One sheep among the tiles is enough to keep the turn.
    if (hits.empty()) SwitchPlayer();
    FinishSecondPart();
    StopTimer();
    Engine::Tasks::Forget(StartMove());
}

// Checks the index before raising it; afterwards the lesson's shot could not be told from a later
// booster. The index goes on growing in the ordinary part, where it no longer selects a table
// entry.
void TutorialGameFlowProvider::FinishSecondPart() {
    const bool lessonShot = _shotId == BOOSTER_SHOT_ID;
    ++_shotId;
    // Only the lesson's shot finishes a step; later boosters belong to the ordinary match.
    if (lessonShot) RequestFinish(nullptr);
}

// ---- Moves ------------------------------------------------------------------------------

void TutorialGameFlowProvider::SwitchPlayer() {
    // Without a field for the active player there is no next one to look up, so the turn stays as
    // it is.
    const FieldDataPtr own = FindField(_activePlayerId);
    if (!own) return;
    _activePlayerId = FieldDataExtension::GetNextField(_playersDatas, _activePlayerId)->UserId;
}

// Passes the turn after the planned miss. The field is opened during the bot's move, yet taps
// still do nothing, because indexes 6 and 7 expect NO_TILE.
void TutorialGameFlowProvider::TransitionToOpponent() {
    SwitchPlayer();
    Engine::Tasks::Forget(StartMove());
    _fieldBlocked = false;
}

// Announces the move, starts its timer and, if it is the bot's, waits and shoots. For the user it
// ends there, and the move goes on through Shot or a time-out. _userTurns counts moves, so a turn
// extended by a hit adds another one.
Task<void> TutorialGameFlowProvider::StartMove() {
    auto keepAlive = shared_from_this();
    if (_disposed || _matchEnded || _activePlayerId.empty()) co_return;
    // A bot's think time outlived by its move (timed out) must not shoot in a later move.
    const std::uint64_t moveId = ++_moveId;
    Raise(std::make_shared<PlayerMove>(_activePlayerId, ConfiguredMoveTime()));
    StartTimer();
    const std::string botId = BotUserId();
    if (botId.empty() || _activePlayerId != botId || !_gameplayBot->BotComplexity) {
        ++_userTurns;
        co_return;
    }
    // A copy of the pointer keeps the bot's behaviour alive during the wait, even if a new match
    // replaces _gameplayBot.
    const auto bot = _gameplayBot->BotComplexity;
    auto think = PausableWait(BOT_MOVE_EXTRA_DELAY_MS + bot->GetMoveDelay(false), _cancellationBotMove.Token());
    co_await std::move(think);
    // A time-out does not cancel the think time; it passes the turn and raises _moveId. Comparing
    // the id as well as the player also covers the case where the bot is active again, but in a
    // later move.
    if (_disposed || _matchEnded || moveId != _moveId || _activePlayerId != botId) co_return;
    const FieldDataPtr target = FieldDataExtension::GetNextField(_playersDatas, botId);
    if (!target) co_return;
    Vector2 at = bot->GetShotCoordinates();
    // Past the script a shot the rules ignore would only waste the bot's move.
    if (IsScriptDone()) at = BotExtension::GetShootableCoordinates(*target, at, TAG);
    ApplyShot(target, at);
}

// ---- The move timer ---------------------------------------------------------------------

void TutorialGameFlowProvider::StartTimer() {
    // Starts held if the match is paused, with a whole second left for the first tick. When no
    // frame loop runs, the time left is not touched and the move has no limit.
    if (!_countdown.Start([this] { OnTimerTick(); }, _paused)) {
        DebugManager::WriteError(std::string(TAG) + " No frame loop: the move timer does not run.");
        return;
    }
    _moveTimeLeft.SetValue(ConfiguredMoveTime());
}

// A move of 20 seconds shows 19 after the first tick and 0 after the twentieth; the twenty-first
// passes the turn. The 0 thus stays visible for a full second.
void TutorialGameFlowProvider::OnTimerTick() {
    if (_moveTimeLeft.Value() > 0) {
        _moveTimeLeft.SetValue(_moveTimeLeft.Value() - 1);
        return;
    }
    _countdown.Cancel();
    // The value -1 marks a stopped timer, so a tick that finds it must not take the turn away.
    if (_moveTimeLeft.Value() == -1 || _disposed || _matchEnded) return;
    SwitchPlayer();
    StopTimer();
    Engine::Tasks::Forget(StartMove());
}

// Listeners see -1 as no running countdown, which differs from 0, the last second of a move.
void TutorialGameFlowProvider::StopTimer() {
    _moveTimeLeft.SetValue(-1);
    CancelTimerTick();
}

void TutorialGameFlowProvider::CancelTimerTick() { _countdown.Cancel(); }

// Repeated calls with the same value are ignored, so a second pause cannot cut a wait again.
// _paused is set before the cancel, so a wait that wakes up finds the pause in force and does not
// start a new stretch.
void TutorialGameFlowProvider::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    if (paused) {
        // Cuts the running think time short; it waits out the pause and goes on with what was left.
        _cancellationPause.Cancel();
        _cancellationPause = CancellationTokenSource();
    }
    _countdown.SetPaused(paused);
}

// ---- The end ----------------------------------------------------------------------------

void TutorialGameFlowProvider::MatchEnded(const std::string& winnerId) {
    if (_matchEnded || _disposed) return;
    // Set before any signal or event goes out, so a listener that calls back in cannot end the
    // match twice.
    _matchEnded = true;
    _fieldBlocked = true;
    // An ordinary match has no step of its own to finish.
    if (_lessonActive) FinishFirstPart();
    StopTimer();
    Raise(std::make_shared<GameFlow::MatchEnded>(GetGameOverData(winnerId, false)));
}

void TutorialGameFlowProvider::FinishFirstPart() {
    // Held weakly, so a callback that waits for the step to close does not keep the bus alive.
    // Once closed, it asks for the following step directly, with no callbacks of its own.
    std::weak_ptr<Engine::DI::SignalBus> bus = _signalBus;
    RequestFinish([bus] {
        const TutorialStepStartSignal request(TutorialStepStartSignal::TutorialScreenSignal::Gameplay, nullptr, nullptr);
        if (const auto signalBus = bus.lock()) signalBus->Fire(request);
    });
}

// Ends the match in favour of the first field that is not the leaver's. All pending waits are
// cancelled, and unlike MatchEnded it closes no tutorial step.
void TutorialGameFlowProvider::Leave(const std::string& playerId) {
    if (_matchEnded || _disposed || _playersDatas.empty()) return;
    _matchEnded = true;
    _fieldBlocked = true;
    StopTimer();
    _cancellationBotMove.Cancel();
    _cancellationStart.Cancel();
    _cancellationStep.Cancel();
    std::string winner;
    for (const FieldDataPtr& field : _playersDatas) {
        if (field->UserId != playerId) {
            winner = field->UserId;
            break;
        }
    }
    Raise(std::make_shared<GameFlow::MatchEnded>(GetGameOverData(winner, true)));
}

// Builds the result and also books it: a win raises the profile's counter, and the first part
// takes energy for the surviving sheep. Both callers set _matchEnded first, so this happens once
// per match.
GameOverData TutorialGameFlowProvider::GetGameOverData(const std::string& winnerId, bool isLeave) {
    // Without a winner an empty result is returned and the profile is left as it was.
    if (winnerId.empty()) return GameOverData();
    const FieldDataPtr userField = FindField(UserId());
    // Takes the place of a missing user field, so the result still carries the user's id.
    FieldData noField;
    noField.UserId = UserId();
    GameOverData data = GameOverData::FromUserField(winnerId, userField ? *userField : noField);
    data.IsLeave = isLeave;
    const auto profile = ProfileOf(_userService.get());
    // Leaving books neither a win nor an energy cost; the statistics below are filled in either
    // way.
    if (profile && !isLeave) {
        if (data.IsWinner) {
            const auto wins = profile->WinGames();
            wins->Value(wins->Value() + 1);
        }
        const auto tutorial = profile->Tutorial();
        const auto energy = profile->Energy();
        if (tutorial && tutorial->GameplayFirstPartActive() && energy) (void)energy->TrySubtract(data.SheepSurvivedAmount);
    }
    data.BotDifficulty = Services::BotService::BotClassName(_gameplayBot ? _gameplayBot->BotComplexity.get() : nullptr);
    data.PlayerShots = _playerShotsCount;
    data.PlayerHits = _playerHitsCount;
    data.MatchStartedTime = _matchStartedTime;
    data.UserTurns = _userTurns;
    return data;
}

// Tells listeners first, then stops the opening and returns to the state before SetGameData, so
// that a new attempt can follow.
void TutorialGameFlowProvider::CancelSearch() {
    Raise(std::make_shared<SearchCancelled>());
    _cancellationStart.Cancel();
    _cancellationStep.Cancel();
    StopTimer();
    ResetMatch();
}

// Raising the generation disables callbacks and awaited requests that cannot be cancelled, while
// cancelling the match source ends the timed waits. Both are needed. The sources are replaced
// afterwards, as a cancelled one would end the new match's waits at once.
void TutorialGameFlowProvider::ResetMatch() {
    ++_generation;
    _cancellationMatch.Cancel();
    _cancellationMatch = CancellationTokenSource();
    _cancellationBotMove.Cancel();
    _cancellationBotMove = CancellationTokenSource();
    _fieldsCreatedSubscription.Dispose();
    CancelTimerTick();
    _ready = nullptr;
    _shotId = 0;
    // Below the first index, so that step 0 passes the check in the runner.
    _lastRunIndex = -1;
    _fieldBlocked = true;
    _fieldsCreated = false;
    _configReady = false;
    _matchOpened = false;
    _matchEnded = false;
    _playerShotsCount = 0;
    _playerHitsCount = 0;
    _userTurns = 0;
}

// May be called repeatedly. The dispose source is never renewed, so any wait begun later on this
// provider ends as cancelled.
void TutorialGameFlowProvider::Dispose() {
    if (_disposed) return;
    // The timer first, so no time-out runs on a disposed provider.
    StopTimer();
    _disposed = true;
    _fieldsCreatedSubscription.Dispose();
    _cancellationDispose.Cancel();
    _cancellationBotMove.Cancel();
    _cancellationStart.Cancel();
    _cancellationStep.Cancel();
    _ready = nullptr;
}

int TutorialGameFlowProvider::SheepTotal(const std::string& playerId) const {
    const Data::FieldDataPtr field = FindField(playerId);
    // Returns -1 for an unknown player, which keeps that case apart from a field with 0 sheep.
    return field ? GamePlay::Extensions::FieldDataExtension::GetSheepTotal(*field) : -1;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
