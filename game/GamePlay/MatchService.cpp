/*
 * Keeps the client's picture of a match and stands between the flow provider, which plays it, and
 * the listeners that show it. Taps go out through HitTiles to the provider; its results come back
 * through TileHitReceived, which updates the field copies, the sheep counts and the views. Pausing
 * has two levels: any reason sets Paused, but only Network and Settings halt the provider and the
 * shown countdown. A provider must exist before Start, and both fields must have joined before an
 * active field can be chosen or the sheep counted.
 */
#include "game/GamePlay/MatchService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::GamePlay {

namespace {
constexpr const char* HEADER = "MatchService";
constexpr int COINS_CALLOUT_MS = 2000;
}  // namespace

using Data::MatchPauseReason;
using Extensions::FieldDataExtension;
using Extensions::MatchServiceUtility;

MatchService::MatchService(std::shared_ptr<Services::User::IUserService> dataService,
                           std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
                           std::shared_ptr<IGameFlowProviderFactory> providerFactory,
                           std::shared_ptr<Engine::DI::SignalBus> signalBus,
                           std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                           std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                           std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService)
    : _dataService(std::move(dataService)),
      _internetChecker(std::move(internetChecker)),
      _providerFactory(std::move(providerFactory)),
      _signalBus(std::move(signalBus)),
      _gameplayTimeService(std::move(gameplayTimeService)),
      _levelService(std::move(levelService)),
      _liveOpsService(std::move(liveOpsService)) {
    // Either source may be null, in which case its signals are simply not followed. Both handlers
    // capture this, so Dispose has to drop the subscriptions.
    if (_signalBus) {
        _switchSubscription = _signalBus->SubscribeScoped<Signals::GameplayFlowSwitchSignal>(
            [this](const Signals::GameplayFlowSwitchSignal& signal) { GameplayFlowSwitched(signal); });
    }
    if (_internetChecker) {
        _internetSubscription =
            _internetChecker->InternetStatus().Subscribe([this](bool available) { InternetStatusChanged(available); });
    }
}

MatchService::~MatchService() { Dispose(); }

Engine::Tasks::Task<void> MatchService::InitializeAsync() {
    if (!TutorialRecord()) DebugManager::WriteError("[MatchService] : no user record at start-up, the local flow is used.");
    ChooseFlowProvider();
    return Engine::Tasks::CompletedTask();
}

// Each link from service to profile may be missing; the result is then null, which
// ChooseFlowProvider treats as no active tutorial.
std::shared_ptr<Services::User::Data::TutorialData> MatchService::TutorialRecord() const {
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->Tutorial() : nullptr;
}

void MatchService::ChooseFlowProvider() {
    const auto tutorial = TutorialRecord();
    const bool tutorialMatch = tutorial && tutorial->IsActive();
    // A null provider casts to null, so this is false when there is none yet. The separate null
    // check below is what makes the first provider get created even if no tutorial is active.
    const bool isTutorialProvider = dynamic_cast<GameFlow::TutorialGameFlowProvider*>(_flowProvider.get()) != nullptr;
    // The tutorial may have started after the provider was made: the kind is checked again here.
    if (_flowProvider && tutorialMatch == isTutorialProvider) return;
    SetFlowProvider(tutorialMatch ? Signals::GameplayFlowProviderType::Tutorial
                                  : Signals::GameplayFlowProviderType::Local);
}

void MatchService::GameplayFlowSwitched(const Signals::GameplayFlowSwitchSignal& signal) {
    SetFlowProvider(signal.ProviderType);
}

void MatchService::SetFlowProvider(Signals::GameplayFlowProviderType type) {
    // Anything but the tutorial is the local flow.
    const auto kind = type == Signals::GameplayFlowProviderType::Tutorial ? Signals::GameplayFlowProviderType::Tutorial
                                                                          : Signals::GameplayFlowProviderType::Local;
    // Read before the replacement: the first provider is set without a change event, and later
    // ones raise it.
    const bool hadProvider = _flowProvider != nullptr;
    // The old provider is shut down before the new one exists, so two flows do not run side by
    // side.
    if (_flowProvider) _flowProvider->Dispose();
    _flowProvider = _providerFactory ? _providerFactory->Create(kind) : nullptr;
    if (!_flowProvider) {
        DebugManager::WriteError("[MatchService] : no flow provider could be created for " +
                                 std::to_string(static_cast<int>(kind)) + ".");
    } else {
        // A provider made during a pause starts paused too.
        _providerPaused = IsMatchPaused();
        if (_providerPaused) _flowProvider->SetPaused(true);
    }
    // Raised last, because subscribers read FlowProvider in response and should find the new one
    // with its pause state already applied.
    if (hadProvider) _gameFlowProviderChanged.Raise();
}

void MatchService::InternetStatusChanged(bool available) { SetPaused(MatchPauseReason::Network, !available); }

// Reasons form a set, not a counter: setting Network twice and clearing it once leaves it cleared.
// Different reasons are independent, so clearing Network while Settings holds keeps the match
// paused.
void MatchService::SetPaused(MatchPauseReason reason, bool paused) {
    if (paused) {
        _pauseReasons.insert(reason);
    } else {
        _pauseReasons.erase(reason);
    }
    ApplyPause();
}

// The MatchState reason is left out on purpose of the rule: it blocks input during callouts and
// similar states, while the provider and the countdown go on.
bool MatchService::IsMatchPaused() const {
    return _pauseReasons.contains(MatchPauseReason::Network) || _pauseReasons.contains(MatchPauseReason::Settings);
}

void MatchService::ApplyPause() {
    const bool matchPaused = IsMatchPaused();
    // The provider hears about changes only. If Network is set and then Settings, it gets one
    // SetPaused(true), and SetPaused(false) comes when the last of the two is cleared.
    if (matchPaused != _providerPaused) {
        _providerPaused = matchPaused;
        if (_flowProvider) _flowProvider->SetPaused(matchPaused);
        if (matchPaused) {
            // What is left of the current second is kept for the resume.
            if (!_disposableTimer.IsDisposed()) {
                // With a tick due at 12.0 and a pause at 11.6, 0.4 seconds are kept; a resume at
                // 20.0 then makes the tick due at 20.4. The lower bound of 0 covers a tick that is
                // already overdue.
                _countdownTickLeft = std::max(0.0, _countdownTickDue - _countdownLoop->Time());
                _disposableTimer.Dispose();
            }
        } else if (_timerRunning) {
            ScheduleCountdownTick(_countdownTickLeft);
        }
    }
    // Set on each call, even when the match pause did not change, because the MatchState reason
    // alone also alters this value.
    _paused.SetValue(!_pauseReasons.empty());
}

std::string MatchService::ProfileUserId() const {
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    if (!profile || !profile->UserId()) {
        DebugManager::WriteError("[MatchService] : the profile has no user id.");
        return {};
    }
    return *profile->UserId();
}

void MatchService::Start() {
    // Read anew for each match; the id later decides whose move it is and which field is the
    // user's. It is empty if the profile has none.
    _userId = ProfileUserId();
    if (!_flowProvider) return;
    _flowProvider->ApplyGameData();
    _flowProvider->Join(_userId);
}

void MatchService::Stop() {
    _moveIndex.SetValue(0);
    // An empty id marks the next SetActivePlayerId call as the first of a match.
    _activePlayerId.clear();
    if (_flowProvider) _flowProvider->ClearGameData();
    _fieldDatas.clear();
}

void MatchService::Leave() {
    if (_flowProvider) _flowProvider->Leave(_userId);
}

void MatchService::SetActivePlayerId(const std::string& playerId) {
    // Who started is recorded here once per match; later calls change the active player but not
    // this flag.
    if (_activePlayerId.empty()) {
        _didUserStart = playerId == _userId;
        _activePlayerId = playerId;
        return;
    }
    if (_activePlayerId == playerId) return;
    _activePlayerId = playerId;
    _activePlayerChanged.Raise(_activePlayerId);
}

void MatchService::SetField(const std::string& playerId) {
    // With fewer than two fields the active field stays what it was.
    if (_fieldDatas.size() > 1) _activeFieldData = FieldDataExtension::GetField(_fieldDatas, playerId);
}

void MatchService::SetNextField(const std::string& playerId) {
    if (_fieldDatas.size() > 1) _activeFieldData = FieldDataExtension::GetNextField(_fieldDatas, playerId);
}

void MatchService::UpdateField() { _drawField.Raise(); }

// Sets the starting counts from which TileHitReceived later subtracts, so it has to run before the
// first shot is applied. The user's field is found by id and the other is the first that does not
// match; if either is missing, no value changes.
void MatchService::CreateProperties() {
    Data::FieldDataPtr userField;
    Data::FieldDataPtr otherField;
    for (const auto& field : _fieldDatas) {
        if (!field) continue;
        if (field->UserId == _userId) {
            if (!userField) userField = field;
        } else if (!otherField) {
            otherField = field;
        }
    }
    if (!userField || !otherField) return;
    const int sheep = FieldDataExtension::GetTilesLeftByType<Data::TileSheepType>(*userField);
    // Each side counts its own field; a flow that cannot tell is taken to mirror the user's.
    const int opponentTotal = _flowProvider ? _flowProvider->SheepTotal(otherField->UserId) : -1;
    // If the user's field holds 10 sheep and the provider reports 8, the opponent gets 8; a report
    // of -1 gives 10. Zero counts as a real total.
    const int opponentSheep = opponentTotal >= 0 ? opponentTotal : sheep;
    _maxSheeps.SetValue(sheep);
    _opponentMaxSheeps.SetValue(opponentSheep);
    _ownSheeps.SetValue(sheep);
    _opponentSheeps.SetValue(opponentSheep);
}

void MatchService::StartTimer(int timeLeft) {
    _moveTimeLeft.SetValue(timeLeft);
    // A new countdown replaces the old one: two would count twice as fast, and
    // an orphaned one could never be stopped again.
    _disposableTimer.Dispose();
    // A time of zero or less is shown but does not tick.
    _timerRunning = timeLeft > 0;
    _countdownTickLeft = 1.0;
    // During a match pause nothing is scheduled; ApplyPause does it on resume, using the full
    // second set above.
    if (_timerRunning && !IsMatchPaused()) ScheduleCountdownTick(_countdownTickLeft);
}

void MatchService::ScheduleCountdownTick(double seconds) {
    _countdownLoop = Engine::Loop::FrameLoop::Current();
    if (_countdownLoop == nullptr) {
        DebugManager::WriteError("[MatchService] : no frame loop, the shown move countdown does not run.");
        _timerRunning = false;
        return;
    }
    // Timed like the provider's ticks (same clock, next tick from the firing frame).
    _countdownTickDue = _countdownLoop->Time() + seconds;
    const auto timer = _countdownLoop->ScheduleAfter(seconds, Engine::Loop::TimeBase::Scaled,
                                                     [this] { OnCountdownTick(); });
    // The loop is captured with the timer, so the cancel goes to the loop that scheduled it even
    // if another is current by then.
    _disposableTimer = Engine::Reactive::Disposable([loop = _countdownLoop, timer] { loop->CancelTimer(timer); });
}

void MatchService::OnCountdownTick() {
    // This timer has fired, so its handle is let go; ApplyPause takes a live handle as a tick
    // still pending.
    _disposableTimer = Engine::Reactive::Disposable();
    const int value = _moveTimeLeft.Value();
    // From 3 the value goes to 2 and another tick is scheduled; from 1 it goes to 0 and the
    // countdown ends. A value already at zero or below is not lowered further.
    const int left = value > 0 ? value - 1 : value;
    // The next tick is settled before observers see the value, so one that
    // restarts or stops the countdown is not undone here.
    if (left > 0) {
        _countdownTickLeft = 1.0;
        ScheduleCountdownTick(_countdownTickLeft);
    } else {
        _timerRunning = false;
    }
    _moveTimeLeft.SetValue(left);
}

// The shown value stays where it stopped. Clearing the flag keeps a later resume from starting the
// countdown again.
void MatchService::StopTimer() {
    _timerRunning = false;
    _disposableTimer.Dispose();
}

void MatchService::InitFirstPlayer(const std::string& playerId) { _startPrepareGame.Raise(playerId); }

void MatchService::PrepareCallout(int timeLeft) {
    // Shows the time without starting a countdown; StartTimer does that for a move.
    _moveTimeLeft.SetValue(timeLeft);
    _startPrepareCallout.Raise();
}

void MatchService::PrepareGame() {
    // Listeners are told that preparation is over before the provider starts the game and can send
    // its first events.
    _endPrepareGame.Raise();
    if (_flowProvider) _flowProvider->StartGame();
}

// One eligible tile is enough, and an empty list gives false. This is looser than HitTiles, which
// drops the tiles that do not qualify and sends the rest.
bool MatchService::CheckTilesIsEligibleForHit(const Coordinates& coordinates) const {
    if (!_activeFieldData) return false;
    for (const auto& c : coordinates) {
        if (Services::BotService::BotExtension::IsEligibleForHit(
                MatchServiceUtility::GetTileData(*_activeFieldData, c.x, c.y)))
            return true;
    }
    return false;
}

bool MatchService::HitTiles(const Coordinates& coordinates, bool isBoosted) {
    // Taps count only during the user's own move: between moves (the switch wait after a miss)
    // the turn already belongs to the bot, and a shot there would take its move. The tutorial's
    // pause stops the clock, not the field: its scripted flow itself decides which tap it takes.
    const auto state = _gameState.Value();
    const bool moving = state == Data::MatchState::Move || state == Data::MatchState::ExtraMove ||
                        state == Data::MatchState::Pause;
    if (_activePlayerId != _userId || !moving) return false;
    Coordinates kept;
    if (_activeFieldData) {
        for (const auto& c : coordinates) {
            const auto tile = MatchServiceUtility::GetTileData(*_activeFieldData, c.x, c.y);
            // Tiles that are missing or no longer empty are left out: of five coordinates with two
            // already hit, three are sent.
            if (tile && Data::Is<Data::TileEmptyType>(tile->TileType)) kept.push_back(tile->Coordinates);
        }
    }
    // An empty list also covers a missing active field, since nothing is kept without one; the
    // dereference below relies on that. A shown time of exactly 0 refuses the shot even if the
    // state still allows moves.
    if (kept.empty() || _moveTimeLeft.Value() == 0 || !_flowProvider) return false;
    _flowProvider->Shot(_activeFieldData->UserId, kept, isBoosted);
    return true;
}

// The result is written to the active field, so it must be applied while the field that was shot
// at is still active, before SetNextField moves on.
void MatchService::TileHitReceived(const GameFlow::ShotResult& shotResult) {
    if (!_activeFieldData) {
        for (std::size_t i = 0; i < shotResult.Tiles.size(); ++i) DebugManager::WriteError("Need to check this!!!");
        return;
    }
    for (const auto& entry : shotResult.Tiles) {
        const auto tile = MatchServiceUtility::GetTileData(*_activeFieldData, entry.Coordinates.x, entry.Coordinates.y);
        if (!tile) {
            DebugManager::WriteError("Need to check this!!!");
            continue;
        }
        // The tile is changed in place in the field copy, which is why the counts below are taken
        // after the whole loop.
        tile->TileType = entry.NewTileType;
        tile->IsBoosted = entry.IsBoosted;
    }
    // Found sheep are recounted over the whole field instead of added up, so applying the same
    // result twice gives the same count. With a maximum of 10, 3 hit and 1 revealed tile leave 6.
    const int hit = FieldDataExtension::GetTilesLeftByType<Data::TileHitType>(*_activeFieldData);
    const int revealed = FieldDataExtension::GetTilesLeftByType<Data::TileRevealedType>(*_activeFieldData);
    if (_activeFieldData->UserId == _userId) {
        _ownSheeps.SetValue(_maxSheeps.Value() - hit - revealed);
    } else {
        _opponentSheeps.SetValue(_opponentMaxSheeps.Value() - hit - revealed);
    }
    // Every result reports all sheep found on the field so far, as the back end expects.
    ReportSheepHitLiveOps(hit + revealed, _activePlayerId == _userId);
    // Drawn last, when both the tiles and the sheep counts are up to date.
    _drawField.Raise();
}

// Publishes one event per sheep. Since the count passed in is the field's total, a result that
// brings it to 1 and a later one that brings it to 2 publish 3 events together. The name follows
// whose move it was, not whose field was hit.
void MatchService::ReportSheepHitLiveOps(int sheepsAffected, bool isPlayer) {
    if (!_liveOpsService) return;
    const std::string name = isPlayer ? "hit_sheep" : "lost_sheep";
    for (int i = 0; i < sheepsAffected; ++i) _liveOpsService->PublishEvent(name);
}

Engine::Tasks::Task<void> MatchService::PlayEndGameCallout(std::function<void()> onFinish) {
    const auto token = _cancellation.Token();
    // A local copy of the pointer keeps the time service alive across the waits.
    const auto times = _gameplayTimeService;
    auto hitWait = Engine::Tasks::Delay(CoreUtilities::TimeUtils::ToMilliseconds(times->HitAnimationsDelay), token);
    co_await std::move(hitWait);
    _startEndGameCallout.Raise();
    auto calloutWait = Engine::Tasks::Delay(times->PlayerCallOutAnimationLength, token);
    co_await std::move(calloutWait);
    _endGameCalloutChangeField.Raise();
    auto changeWait = Engine::Tasks::Delay(times->CalloutFieldChangeAnimationLength, token);
    co_await std::move(changeWait);

    const auto winRewards = _levelService ? _levelService->GetWinRewardsConfig() : nullptr;
    if (!winRewards) DebugManager::WriteError("[MatchService] : no win rewards configuration, no coins callout.");
    // Without a configuration the bonus is 0, which skips the coins event and its wait, but the
    // callout still reaches onFinish so that the match can end.
    const int bonus = winRewards ? winRewards->BonusCoinPerSurvivingSheep() : 0;
    DebugManager::WriteLog(" end game reward - bonus coin per surviving sheep = " + std::to_string(bonus) + " ",
                           HEADER);
    if (bonus > 0) {
        _endGameCoinsCallout.Raise(FieldDataExtension::GetField(_fieldDatas, _userId), bonus);
        auto coinsWait = Engine::Tasks::Delay(COINS_CALLOUT_MS, token);
        co_await std::move(coinsWait);
    }
    // Runs after the last wait; the states facade uses it to enter the Ended state.
    if (onFinish) onFinish();
}

void MatchService::CreateFieldsState() { _createFields.Raise(); }

void MatchService::ResetFieldState() { _resetFields.Raise(); }

void MatchService::SetHighlightTiles(bool isHighlighted, const Coordinates& coordinates) {
    _highlightTiles.Raise(isHighlighted, coordinates);
}

void MatchService::SetBoosterSelectedTiles(const Coordinates& coordinates) { _boosterSelectedTiles.Raise(coordinates); }

void MatchService::CancelBooster() {
    // The empty list clears the preview before listeners hear of the cancellation.
    _boosterSelectedTiles.Raise(Coordinates{});
    _boosterCancelled.Raise();
}

void MatchService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The outside signals go first, so neither a network change nor a flow switch can pause or
    // replace the provider during shutdown. A second call, such as the destructor's, returns
    // above.
    _internetSubscription.Dispose();
    _switchSubscription.Dispose();
    _cancellation.Cancel();
    StopTimer();
    // The provider's timers and waits go with the service that owns it.
    if (_flowProvider) _flowProvider->Dispose();
}

}  // namespace QuorvexGames::Ramfold::GamePlay
