/*
 * Connects the match service to the two field views and turns drags on the opponent's field into
 * shots and booster uses. Service events either update the model, whose change redraws one field
 * through OnModelUpdated, or act on the views directly. The fields are built asynchronously by
 * CreateFields, and two guards cover its waits: _alive tells a resumed coroutine that the
 * controller was disposed, and _buildGeneration that a newer build or a reset has replaced it. The
 * side in view is remembered in _shownSide, so that it can be applied again once the grids exist.
 */
#include "game/MVC_UI/Screens/Game/Match/MatchController.h"

#include <cmath>
#include <limits>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/Haptic/HapticVibration.h"
#include "game/Signals/FieldsCreatedSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {
namespace {

using Engine::Scene::Vec2;
using Engine::Scene::Vec3;
using GamePlay::Data::Vector2;

constexpr const char* LOG = "[MatchController] : ";

// Adds the handler and returns a closure that removes it again. The closure holds the event by
// reference, so the event has to outlive it; MatchController keeps _matchService until Dispose has
// run these closures.
template <typename... Args, typename F>
std::function<void()> Listen(Engine::Reactive::Event<Args...>& event, F handler) {
    const auto id = event.Add(std::move(handler));
    return [&event, id] { event.Remove(id); };
}

}  // namespace

void MatchController::Construct(std::shared_ptr<GamePlay::MatchService> matchService,
                                std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                                std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                                std::shared_ptr<Engine::DI::SignalBus> signalBus) {
    _matchService = std::move(matchService);
    _gameplayBoosterService = std::move(gameplayBoosterService);
    _gameplayTimeService = std::move(gameplayTimeService);
    _signalBus = std::move(signalBus);
    // Started last, since initialization reads the services stored above. Nobody awaits it, so it
    // has to check by itself whether the controller still exists.
    Engine::Tasks::Forget(InitializeAsync());
}

Engine::Tasks::Task<std::shared_ptr<MatchModel>> MatchController::CreateModelAsync() {
    // Nobody listens yet, so setting the field draws nothing; the base draws once after.
    auto model = std::make_shared<MatchModel>();
    if (_matchService) model->SetActiveField(_matchService->GetActiveField());
    co_return model;
}

// The weak pointer is taken before the first wait and tested before any member is read, because
// this may be gone when the coroutine resumes. _subscribed keeps a second call from adding every
// handler twice.
Engine::Tasks::Task<void> MatchController::InitializeAsync() {
    std::weak_ptr<bool> alive = _alive;
    auto base = BaseComponentController::InitializeAsync();
    co_await std::move(base);
    if (alive.expired() || _subscribed || !_matchService) co_return;
    _subscribed = true;
    GamePlay::MatchService& match = *_matchService;
    _unsubscribe.push_back(Listen(match.DrawField(), [this] { UpdateField(); }));
    _unsubscribe.push_back(Listen(match.ResetFields(), [this] { ResetFields(); }));
    _unsubscribe.push_back(Listen(match.CreateFields(), [this] { Engine::Tasks::Forget(CreateFields()); }));
    _unsubscribe.push_back(Listen(match.HighlightTiles(), [this](bool on, const GamePlay::MatchService::Coordinates& at) {
        HighlightTiles(on, at);
    }));
    _unsubscribe.push_back(Listen(match.BoosterSelectedTiles(),
                                  [this](const GamePlay::MatchService::Coordinates& at) { SelectBoosterTiles(at); }));
    _unsubscribe.push_back(Listen(match.EndGameCalloutChangeField(), [this] { ChangeField(); }));
    _unsubscribe.push_back(Listen(match.EndGameCoinsCallout(), [this](const GamePlay::Data::FieldDataPtr& field, int coins) {
        PlayCoinsCallout(field, coins);
    }));
    _unsubscribe.push_back(Listen(match.ActivePlayerChanged(), [this](const std::string& id) { PlayerChanged(id); }));
    _unsubscribe.push_back(Listen(match.StartPrepareGame(), [this](const std::string& id) { SetChanged(id); }));
    _disposable.Add(match.Paused().Subscribe([this](const bool& paused) { PauseStateChanged(paused); }));
    if (MatchView* view = View()) {
        // Only the opponent's field is listened to for drags, as it is the one that gets shot at.
        if (MatchField* opponent = view->MatchFieldOpponent()) {
            _fieldDragStart = opponent->DragStart.Subscribe([this](Vec2 p) { OnDragStart(p); });
            _fieldDrag = opponent->Drag.Subscribe([this](Vec2 p) { OnDrag(p); });
            _fieldDragEnd = opponent->DragEnd.Subscribe([this](Vec2 p) { OnDragEnd(p); });
        }
    }
}

// Handlers are removed before anything else is torn down, so no event arrives at a half disposed
// controller. Resetting _alive then makes the suspended coroutines return when they resume. The
// base is disposed last.
void MatchController::Dispose() {
    for (auto& remove : _unsubscribe) remove();
    _unsubscribe.clear();
    _fieldDragStart.Dispose();
    _fieldDrag.Dispose();
    _fieldDragEnd.Dispose();
    _disposable.Dispose();
    _alive.reset();
    BaseComponentController::Dispose();
}

void MatchController::OnModelUpdated() {
    const auto& model = Model();
    MatchView* view = View();
    if (!model || !model->ActiveField() || view == nullptr || !_matchService) return;
    const auto& field = model->ActiveField();
    // The owner of the active field decides which view is drawn, whatever side is currently slid
    // into view.
    MatchField* target = field->UserId == _matchService->UserId() ? view->MatchFieldPlayer() : view->MatchFieldOpponent();
    if (target == nullptr) return;
    // At move index 0 no shot has been made, so the field is set up from scratch; later updates go
    // through DrawField.
    if (_matchService->MoveIndex().Value() != 0) {
        target->DrawField(field);
    } else {
        target->InitField(field);
    }
}

void MatchController::UpdateField() {
    if (const auto& model = Model(); model && _matchService) model->SetActiveField(_matchService->GetActiveField());
}

// Each call takes a new generation number and gives up silently once it is no longer the current
// one. If a call with number 1 is waiting and a second call raises the counter to 2, the first
// resumes, sees 1 != 2 and returns false without firing the signal. The checks have to be repeated
// after every co_await.
Engine::Tasks::Task<bool> MatchController::CreateFields() {
    const int generation = ++_buildGeneration;
    std::weak_ptr<bool> alive = _alive;
    MatchView* view = View();
    MatchField* player = view != nullptr ? view->MatchFieldPlayer() : nullptr;
    MatchField* opponent = view != nullptr ? view->MatchFieldOpponent() : nullptr;
    auto giveUp = [this](const std::string& why) {
        DebugManager::WriteError(std::string(LOG) + why + "; the match goes on without its field views.");
        // Whoever waits for the fields (the tutorial's match) must not wait for ever.
        if (_signalBus) _signalBus->Fire(Signals::FieldsCreatedSignal{});
    };
    if (player == nullptr || opponent == nullptr || !_matchService) {
        giveUp("the game view has no match fields");
        co_return false;
    }
    // The fields are views that can be destroyed during any wait below, so they are held as
    // references and fetched again after each one; the raw pointers above must not be used past
    // the first co_await.
    const Engine::Scene::ComponentRef<MatchField> playerRef(player);
    const Engine::Scene::ComponentRef<MatchField> opponentRef(opponent);
    // The pre-game state may begin before both sides joined; the grid's size is known once they have.
    if (_matchService->FieldDatas().size() < 2) {
        // The predicate also ends on disposal or a newer generation, or it would keep polling for
        // a match that is over. The alive test comes first, since the others read through this.
        auto joined = Engine::Tasks::WaitUntil([alive, generation, this] {
            return alive.expired() || generation != _buildGeneration || _matchService->FieldDatas().size() >= 2;
        });
        co_await std::move(joined);
        if (alive.expired() || generation != _buildGeneration) co_return false;
    }
    if (playerRef.Get() == nullptr || opponentRef.Get() == nullptr) co_return false;
    // Each side's grid has its own field's size: the tutorial's second match sets the player's
    // shuffled field against a smaller fixed board.
    const auto sizeOf = [this](bool own) {
        for (const auto& field : _matchService->FieldDatas()) {
            // Comparing the ownership test with own lets one loop serve both sides: true finds the
            // user's field, false the first one that is not the user's. The board size stands in
            // when no field matches.
            if (field && (field->UserId == _matchService->UserId()) == own) {
                return GamePlay::Extensions::FieldDataExtension::GetSize(*field);
            }
        }
        return _matchService->BoardSize();
    };
    auto buildPlayer = playerRef.Get()->Create(sizeOf(true));
    const bool playerBuilt = co_await std::move(buildPlayer);
    if (alive.expired() || generation != _buildGeneration) co_return false;
    if (!playerBuilt || opponentRef.Get() == nullptr) {
        giveUp("the player field could not be built");
        co_return false;
    }
    auto buildOpponent = opponentRef.Get()->Create(sizeOf(false));
    const bool opponentBuilt = co_await std::move(buildOpponent);
    if (alive.expired() || generation != _buildGeneration) co_return false;
    if (!opponentBuilt || playerRef.Get() == nullptr) {
        giveUp("the opponent field could not be built");
        co_return false;
    }
    const Vec3 a = playerRef.Get()->GridCenter();
    const Vec3 b = opponentRef.Get()->GridCenter();
    // The straight distance between the grid centres, known only after both grids are built.
    // Centres at (0, 0, 0) and (12, 0, 0) give 12, and the user's turn then slides both fields to
    // x = -12.
    _fieldsDistance = std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
    // A side chosen while the grids were missing (or their distance unknown) is taken now.
    if (!_shownSide.empty()) SetChanged(_shownSide);
    // Built grids may not be initialized yet, and the signal has to wait until both are. A field
    // that disappears ends the wait as well, as it would never become initialized.
    auto both = Engine::Tasks::WaitUntil([alive, playerRef, opponentRef, generation, this] {
        if (alive.expired() || generation != _buildGeneration) return true;
        const MatchField* p = playerRef.Get();
        const MatchField* o = opponentRef.Get();
        return p == nullptr || o == nullptr || (p->Initialized() && o->Initialized());
    });
    co_await std::move(both);
    if (alive.expired() || generation != _buildGeneration) co_return false;
    if (_signalBus) _signalBus->Fire(Signals::FieldsCreatedSignal{});
    co_return true;
}

// Raising the generation stops a build still in progress from touching the cleaned fields. The
// remembered side is cleared so that the next build does not slide to the one from the finished
// match.
void MatchController::ResetFields() {
    ++_buildGeneration;
    _shownSide.clear();
    MatchView* view = View();
    if (view == nullptr) return;
    if (MatchField* player = view->MatchFieldPlayer()) player->Clean();
    if (MatchField* opponent = view->MatchFieldOpponent()) opponent->Clean();
}

void MatchController::HighlightTiles(bool highlighted, const GamePlay::MatchService::Coordinates& coordinates) {
    if (MatchView* view = View(); view != nullptr && view->MatchFieldOpponent() != nullptr) {
        view->MatchFieldOpponent()->SetHighlighted(highlighted, coordinates);
    }
}

void MatchController::SelectBoosterTiles(const GamePlay::MatchService::Coordinates& coordinates) {
    if (MatchView* view = View(); view != nullptr && view->MatchFieldOpponent() != nullptr) {
        view->MatchFieldOpponent()->SelectBoosterTiles(coordinates);
    }
}

// Both fields get the same destination, so they move as one strip and keep their distance from
// each other.
void MatchController::SlideBoth(Vec3 destination, float duration) {
    MatchView* view = View();
    if (view == nullptr) return;
    if (MatchField* player = view->MatchFieldPlayer()) player->DoSlideTo(destination, duration);
    if (MatchField* opponent = view->MatchFieldOpponent()) opponent->DoSlideTo(destination, duration);
}

// The side is stored even if the grids are not there yet, and CreateFields applies it later
// through SetChanged. On the user's turn the pair slides left by the distance between the fields,
// otherwise back to the origin. An empty id is ignored.
void MatchController::PlayerChanged(const std::string& playerId) {
    if (playerId.empty() || !_matchService) return;
    _shownSide = playerId;
    const float duration = _gameplayTimeService ? _gameplayTimeService->TransitionDelay : 0.0F;
    if (playerId == _matchService->UserId()) {
        Haptic::HapticVibration::PlayHeavyVibration();
        SlideBoth({-_fieldsDistance, 0.0F, 0.0F}, duration);
    } else {
        SlideBoth({0.0F, 0.0F, 0.0F}, duration);
    }
}

// The same positions as in PlayerChanged, but with zero duration and no vibration. CreateFields
// passes _shownSide itself, so the assignment may be to the same string, which std::string allows.
void MatchController::SetChanged(const std::string& playerId) {
    if (playerId.empty() || !_matchService) return;
    _shownSide = playerId;
    SlideBoth(playerId == _matchService->UserId() ? Vec3{-_fieldsDistance, 0.0F, 0.0F} : Vec3{}, 0.0F);
}

void MatchController::ChangeField() {
    if (!_matchService || _matchService->ActivePlayerId().empty()) return;
    // The length is stored in milliseconds and the slide takes seconds, so 1500 becomes 1.5. The
    // cast comes before the division to keep the fraction.
    const float seconds =
        _gameplayTimeService ? static_cast<float>(_gameplayTimeService->CalloutFieldChangeAnimationLength) / 1000.0F : 0.0F;
    // Goes to the origin, where the opponent's turn is shown, and leaves _shownSide as it was.
    SlideBoth({}, seconds);
}

void MatchController::PlayCoinsCallout(const GamePlay::Data::FieldDataPtr& playerField, int coinsPerSheep) {
    if (MatchView* view = View(); view != nullptr && view->MatchFieldPlayer() != nullptr) {
        view->MatchFieldPlayer()->PlayTileEndCallout(playerField, coinsPerSheep);
    }
}

// Only the opponent's field is blocked, as the drags and shots handled here come from it.
void MatchController::PauseStateChanged(bool paused) {
    if (MatchView* view = View(); view != nullptr && view->MatchFieldOpponent() != nullptr) {
        view->MatchFieldOpponent()->SetIsClickBlocked(paused);
    }
}

void MatchController::OnDragStart(Vec2) {}

// A drag matters only while a booster is active. The pointer moves first and with the raw point,
// so it follows the finger outside the grid too, while the selection moves in whole tiles.
void MatchController::OnDrag(Vec2 worldPoint) {
    if (!_gameplayBoosterService || !_gameplayBoosterService->ActiveBooster()) return;
    _gameplayBoosterService->MovePointer({worldPoint.X, worldPoint.Y});
    MatchView* view = View();
    MatchField* opponent = view != nullptr ? view->MatchFieldOpponent() : nullptr;
    TileView* tile = opponent != nullptr ? opponent->GetHoveredTile(worldPoint) : nullptr;
    if (tile == nullptr) {
        if (_matchService) _matchService->SetBoosterSelectedTiles({});
        // No tile there; the booster forgets its last one, so coming back previews it again.
        const float far = std::numeric_limits<float>::infinity();
        // Infinity equals no tile's coordinates, so the next real tile always differs from the
        // stored selection.
        _gameplayBoosterService->MoveSelection({far, far});
        return;
    }
    _gameplayBoosterService->MoveSelection(tile->Coordinates());
}

// A release has three outcomes. Off the grid, or with a booster pattern that is not eligible, the
// booster is cancelled and no shot is made. With an eligible pattern the booster is applied at the
// tile. Without a booster the single tile is hit.
void MatchController::OnDragEnd(Vec2 worldPoint) {
    if (!_gameplayBoosterService || !_matchService) return;
    MatchView* view = View();
    MatchField* opponent = view != nullptr ? view->MatchFieldOpponent() : nullptr;
    TileView* tile = opponent != nullptr ? opponent->GetHoveredTile(worldPoint) : nullptr;
    if (tile == nullptr) {
        _gameplayBoosterService->CancelBooster();
        return;
    }
    const Vector2 at = tile->Coordinates();
    if (const auto& booster = _gameplayBoosterService->ActiveBooster()) {
        // The pattern is every coordinate the booster would cover from this tile, and the check
        // takes it as a whole before the booster is spent.
        const auto pattern = booster->GetTileCoordinates(at);
        if (!_matchService->CheckTilesIsEligibleForHit(pattern)) {
            _gameplayBoosterService->CancelBooster();
            return;
        }
        _gameplayBoosterService->ApplyBooster(at);
    } else {
        _matchService->HitTiles({at}, false);
    }
    // Reached only after a shot; both cancel paths have returned by now. It also runs after a
    // plain hit, when no booster was active.
    _gameplayBoosterService->DeactivateBooster();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
