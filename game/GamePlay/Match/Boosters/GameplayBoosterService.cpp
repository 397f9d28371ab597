/*
 * Follows the match state, the pause flag and the flow provider to decide when a booster may be
 * dragged, and carries one drag from selection to use. ActivateBooster makes the active booster,
 * MoveSelection previews it, and ApplyBooster shoots it or CancelBooster gives it up.
 * ConsumeBooster needs the booster still active, since it reads the id from it before taking it
 * from the inventory. The views learn of each step through the events raised here.
 */
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"

#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"

#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/MatchService.h"

namespace QuorvexGames::Ramfold::GamePlay {

using Data::MatchState;

namespace {
constexpr const char* CONSUME_SOURCE = "Game";
}  // namespace

GameplayBoosterService::GameplayBoosterService(
    std::shared_ptr<MatchService> matchService, std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
    std::shared_ptr<GameplayBoosterFabric> gameplayBoosterFabric,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener)
    : _matchService(std::move(matchService)),
      _boosterService(std::move(boosterService)),
      _gameplayBoosterFabric(std::move(gameplayBoosterFabric)),
      _userDataEventListener(std::move(userDataEventListener)) {
    // These handlers capture this, so Dispose has to end the subscriptions before the object goes;
    // the destructor sees to that.
    _disposable.Add(_matchService->GameState().Subscribe([this](const MatchState& state) { GameEventReceived(state); }));
    _disposable.Add(_matchService->Paused().Subscribe([this](const bool& paused) { PausedChanged(paused); }));
    _boosterCancelled = _matchService->BoosterCancelled().Subscribe([this] { DeactivateBooster(); });
    _providerChanged = _matchService->GameFlowProviderChanged().Subscribe([this] { FlowProviderChanged(); });
}

void GameplayBoosterService::FlowProviderChanged() {
    // Only the tutorial's matches hold the boosters back; however the tutorial ended, the next
    // ordinary match has them.
    if (!dynamic_cast<GameFlow::TutorialGameFlowProvider*>(_matchService->FlowProvider().get())) IsServiceActive = true;
}

GameplayBoosterService::~GameplayBoosterService() { Dispose(); }

// Three independent conditions: the tutorial's switch, the turn flag kept by GameEventReceived,
// and the live pause value. Pausing therefore leaves the turn flag alone, and dragging is possible
// again on resume without a new state event.
bool GameplayBoosterService::IsDragAvailable() const {
    return IsServiceActive && _isDragAvailable && !_matchService->Paused().Value();
}

void GameplayBoosterService::ActivateBooster(Services::Configs::BoosterUsageType usageType, int boosterId) {
    if (!IsDragAvailable()) return;
    auto booster = _gameplayBoosterFabric->GetGameplayBoosterByUsageType(usageType, boosterId);
    if (!booster) {
        DebugManager::WriteError("There is no gameplay booster for usageType = " +
                                 std::to_string(static_cast<int>(usageType)));
        return;
    }
    // The booster is stored before the event is raised, so a listener that calls ActiveBooster
    // already gets the new one.
    _activeBooster = std::move(booster);
    _onSelect.Raise(_activeBooster);
}

void GameplayBoosterService::HighlightSlot(int boosterId, bool isHighlighted) {
    _onHighlight.Raise(boosterId, isHighlighted);
}

void GameplayBoosterService::MovePointer(Data::Vector2 screenPosition) { _onDrag.Raise(screenPosition); }

void GameplayBoosterService::MoveSelection(Data::Vector2 tile) {
    if (_activeBooster && !_matchService->Paused().Value()) _activeBooster->MoveSelection(tile);
}

void GameplayBoosterService::ApplyBooster(Data::Vector2 tile) {
    if (!_activeBooster) return;
    // A drop that lands while the match is paused shoots nothing and keeps the booster.
    if (_matchService->Paused().Value()) {
        CancelBooster();
        return;
    }
    // This copy keeps the booster alive through Apply. A shot that fails cancels through the match
    // service, which can lead to DeactivateBooster dropping the member while Apply is still
    // running.
    const auto booster = _activeBooster;
    booster->Apply(tile);
}

void GameplayBoosterService::DeactivateBooster() { _activeBooster.reset(); }

// Works without an active booster too: the match service is still told and OnCancel is still
// raised, so listeners must accept a cancel with no drag before it.
void GameplayBoosterService::CancelBooster() {
    _matchService->CancelBooster();
    _onCancel.Raise();
}

void GameplayBoosterService::ConsumeBooster() {
    if (!_activeBooster) return;
    // The id is copied first, so the later steps no longer depend on the active booster, even if a
    // listener drops it.
    const int id = _activeBooster->BoosterId();
    _boosterService->RemoveBoosterFromInventory(id);
    _userDataEventListener->BoosterBalanceChanged(id, Services::User::BalanceChangeReason::UseBooster, -1,
                                                  CONSUME_SOURCE);
    _onApply.Raise(id);
    // A booster with no entry from ResetStatistics is still consumed but not counted; find is used
    // so that no empty entry is created for it.
    if (const auto it = BoosterGameStatistics.find(id); it != BoosterGameStatistics.end()) ++it->second.Used;
}

void GameplayBoosterService::GameEventReceived(MatchState state) {
    // This comes before the turn check because that check returns early: if the opponent opens the
    // match, the counts of the previous match would otherwise stay.
    if (state == MatchState::Match) ResetStatistics();
    // On the opponent's turn the state makes no difference: dragging is closed and any booster in
    // hand is cancelled.
    if (_matchService->UserId() != _matchService->ActivePlayerId()) {
        _isDragAvailable = false;
        CancelBooster();
        return;
    }
    switch (state) {
        case MatchState::Match:
        case MatchState::Move:
        case MatchState::ExtraMove: _isDragAvailable = true; break;
        case MatchState::Switch:
        case MatchState::Ended:
        case MatchState::ShowCallout:
            _isDragAvailable = false;
            _activeBooster.reset();
            break;
        // These states leave the turn flag as it was; a pause is already covered by the Paused
        // value.
        case MatchState::None:
        case MatchState::PreGame:
        case MatchState::Pause: break;
    }
}

void GameplayBoosterService::PausedChanged(bool paused) {
    // A drag in progress ends when the match is paused under it.
    if (paused && _activeBooster) CancelBooster();
}

void GameplayBoosterService::ResetStatistics() {
    // Cleared before the catalogue is read, so a missing catalogue leaves the map empty and not
    // filled with old counts.
    BoosterGameStatistics = {};
    const auto catalogue = _boosterService->GetBoosterData();
    if (!catalogue) {
        DebugManager::WriteError("[GameplayBoosterService] : no booster catalogue, no booster statistics.");
        return;
    }
    for (const auto& entry : catalogue->Booster()) {
        const auto selection = _boosterService->GetBoosterSelectionBySlotId(entry.ID);
        if (!selection || !selection->Booster) continue;
        // Used starts at 0 and the amounts are those held as the match starts; ConsumeBooster
        // later raises only Used.
        BoosterGameStatistics[selection->Booster->ID()] = {0, selection->Booster->Amount(),
                                                           selection->Booster->CapAmount()};
    }
}

void GameplayBoosterService::Dispose() {
    _boosterCancelled.Dispose();
    _providerChanged.Dispose();
    _disposable.Dispose();
}

}  // namespace QuorvexGames::Ramfold::GamePlay
