/*
 * Turns match events into changes on the animator model. Construct takes the services once and
 * starts Initialize, which publishes the view's animation lengths, loads the move time limit and
 * only then subscribes to the match service. From there each handler sets a flag or value on the
 * model, often after comparing the active player with the user. Dispose ends the subscriptions and
 * also stops an Initialize that is still waiting.
 */
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorController.h"

#include <exception>
#include <limits>

#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

using GamePlay::Data::MatchState;

namespace {
constexpr const char* TAG = "[MatchAnimatorController] : ";
}

MatchAnimatorController::MatchAnimatorController() = default;

// A suspended Initialize holds its own copy of this shared flag, so it can learn that the
// controller is gone without reading a member of it.
MatchAnimatorController::~MatchAnimatorController() { *_alive = false; }

void MatchAnimatorController::Construct(
    std::shared_ptr<GamePlay::MatchService> matchService,
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
    std::shared_ptr<Services::Configs::IConfigService> configService) {
    // A repeated call keeps the first set of services. Without this guard a second Initialize
    // would subscribe every handler again.
    if (_constructed) return;
    _constructed = true;
    _matchService = std::move(matchService);
    _gameplayTimeService = std::move(gameplayTimeService);
    _configService = std::move(configService);
    Engine::Tasks::Forget(Initialize());
}

Engine::Tasks::Task<std::shared_ptr<MatchAnimatorModel>> MatchAnimatorController::CreateModelAsync() {
    co_return std::make_shared<MatchAnimatorModel>();
}

Engine::Tasks::Task<void> MatchAnimatorController::Initialize() {
    const std::shared_ptr<bool> alive = _alive;
    auto baseInit = InitializeAsync();
    co_await std::move(baseInit);
    // The order of the test matters: _disposed is a member and may be read only once the shared
    // flag says the controller still exists.
    if (!*alive || _disposed) co_return;
    // Published before the configuration is awaited, so the lengths do not depend on that load
    // succeeding.
    PublishTimings();

    std::shared_ptr<Services::Configs::IGameConfig> gameConfig;
    if (_configService) {
        try {
            auto request = _configService->GetConfig<Services::Configs::IGameConfig>(0);
            gameConfig = co_await std::move(request);
        } catch (const std::exception& error) {
            // After a failed load the controller may already be destroyed, hence the test before
            // logging. The code then goes on with a null configuration, so the match events are
            // still subscribed.
            if (*alive) DebugManager::WriteError(std::string(TAG) + "The game configuration failed: " + error.what());
        }
    }
    if (!*alive || _disposed) co_return;
    if (gameConfig) {
        // Set before the subscriptions below, so TimerTick never writes the time left ahead of a
        // limit that did load.
        Model()->SetTimeMax(gameConfig->MoveTimeLeft());
    } else {
        // The sliders then stay full instead of dividing by a missing limit.
        DebugManager::WriteError(std::string(TAG) + "IGameConfig is missing; the move timers show no countdown.");
    }
    if (!_matchService) {
        DebugManager::WriteError(std::string(TAG) + "MatchService is missing.");
        co_return;
    }
    // The handlers capture a raw this, so the subscriptions must not outlive the controller. They
    // are kept in its members for Dispose to release.
    auto& match = *_matchService;
    _disposables.Add(match.MoveTimeLeft().Subscribe([this](int seconds) { TimerTick(seconds); }));
    _disposables.Add(match.GameState().Subscribe([this](MatchState state) { GameEventReceived(state); }));
    _disposables.Add(match.OwnSheeps().Subscribe([this](int count) { PlayerSheepCountChanged(count); }));
    _disposables.Add(match.OpponentSheeps().Subscribe([this](int count) { OpponentSheepCountChanged(count); }));
    _startPrepareGame = match.StartPrepareGame().Subscribe([this](const std::string& id) { InitGame(id); });
    _startPrepareCallout = match.StartPrepareCallout().Subscribe([this] { PrepareCallout(); });
    _startEndGameCallout = match.StartEndGameCallout().Subscribe([this] { StartEndGameCallout(); });
    _endGameCalloutChangeField = match.EndGameCalloutChangeField().Subscribe([this] { EndGameCalloutChangeField(); });
    _started = true;
}

// Copies the clip lengths into the shared time service, so other users of that service can time
// themselves by this view's animations. Without a view or a time service nothing is written and
// the earlier values stay.
void MatchAnimatorController::PublishTimings() {
    const MatchAnimatorView* view = View();
    if (!_gameplayTimeService || view == nullptr) return;
    auto& times = *_gameplayTimeService;
    times.TransitionDelay = view->GetTransitionAnimationLength();
    times.HitAnimationsDelay = view->GetCounterPlateAnimationLength();
    times.PlayerCallOutAnimationLength = view->GetPlayerCallOutAnimationLength();
    times.CalloutFieldChangeAnimationLength = view->GetCalloutFieldChangeAnimationLength();
    times.GameStartTimeInMilliSeconds = view->GetPregameAnimationLength();
}

void MatchAnimatorController::TimerTick(int seconds) { Model()->SetTimeLeft(seconds); }

// The new count is ignored: the model is only told that it changed, and the same goes for the
// opponent's count.
void MatchAnimatorController::PlayerSheepCountChanged(int) { Model()->SetSheepCountUpdatedPlayer(true); }

void MatchAnimatorController::OpponentSheepCountChanged(int) { Model()->SetSheepCountUpdatedOpponent(true); }

// Uses _matchService without a null test. That holds because the handlers are subscribed only
// after Initialize has found the service present.
bool MatchAnimatorController::IsUserActive() const {
    return _matchService->ActivePlayerId() == _matchService->UserId();
}

void MatchAnimatorController::InitGame(const std::string&) { Model()->SetPrepareGameCallout(IsUserActive()); }

void MatchAnimatorController::PrepareCallout() { Model()->SetPrepareGameCallout(IsUserActive()); }

// Only the winner gets this callout and the field change after it; for a loser both events leave
// the model untouched.
void MatchAnimatorController::StartEndGameCallout() {
    if (_matchService->GameOverData().IsWinner) Model()->SetEndGameCallout(true);
}

void MatchAnimatorController::EndGameCalloutChangeField() {
    if (_matchService->GameOverData().IsWinner) Model()->SetEndGameCalloutField(true);
}

// For Move and ExtraMove the side is written before the animation flag, so whatever reacts to the
// flag already finds the right player. States not listed change nothing.
void MatchAnimatorController::GameEventReceived(MatchState state) {
    auto& model = *Model();
    switch (state) {
        case MatchState::Match:
            model.SetReset(true);
            break;
        case MatchState::Move:
            model.SetIsPlayerTurn(IsUserActive());
            model.SetMoveTransition(true);
            break;
        case MatchState::ExtraMove:
            model.SetIsPlayerTurn(IsUserActive());
            model.SetExtraMove(true);
            break;
        case MatchState::Pause:
            model.SetResetSliderAnimation(true);
            break;
        case MatchState::ShowCallout:
            StartCallout(_matchService->ActivePlayerId());
            break;
        default:
            break;
    }
}

void MatchAnimatorController::StartCallout(const std::string& playerId) {
    Model()->SetShowStartGameCallout(playerId == _matchService->UserId());
    SetUI();
}

// Finds the highest tile of the first field and passes its height to the model. A missing first
// field returns quietly, while a field without live tile views is logged.
void MatchAnimatorController::SetUI() {
    const auto& fields = _matchService->FieldDatas();
    if (fields.empty() || !fields.front()) return;
    // Starting below every number lets negative heights work: tiles at -3.5 and -1.25 give -1.25,
    // where a start of 0 would wrongly win. The separate found flag keeps the infinity from
    // reaching the model.
    float top = -std::numeric_limits<float>::infinity();
    bool found = false;
    for (const auto& tile : fields.front()->Tiles) {
        if (!tile) continue;
        // The match screen keeps each tile's view object here.
        const auto object = std::static_pointer_cast<Engine::Scene::NodeObject>(tile->TileTransform.lock());
        Engine::Scene::Node* node = object ? object->GetNode() : nullptr;
        if (node == nullptr || node->IsDestroyed()) continue;
        const float y = node->Position().Y;
        if (y > top) top = y;
        found = true;
    }
    if (!found) {
        DebugManager::WriteError(std::string(TAG) + "The first field has no tile views; the turn texts stay where they are.");
        return;
    }
    Model()->SetTopTilePositionY(top);
}

void MatchAnimatorController::Dispose() {
    if (_disposed) return;
    // Set first, so an Initialize still waiting stops at its next check instead of subscribing
    // after the release below. It also makes a second Dispose do nothing.
    _disposed = true;
    _disposables.Dispose();
    _startPrepareGame.Dispose();
    _startPrepareCallout.Dispose();
    _startEndGameCallout.Dispose();
    _endGameCalloutChangeField.Dispose();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
