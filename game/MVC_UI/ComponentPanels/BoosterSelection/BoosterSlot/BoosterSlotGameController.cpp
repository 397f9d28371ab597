/*
 * Turns a drag that starts on a match slot into a booster activation, and mirrors the gameplay
 * service's reports in the slot. Inject resolves the services, and Construct stores them and
 * starts InitializeAsync, which subscribes to drag starts, applied boosters and highlights.
 * Activation leaves the amount alone: it drops only when the service reports the booster as
 * applied. Reports are matched by booster id, drags by screen position.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotGameController.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotGameController::Construct(std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                                          std::shared_ptr<Screens::Game::Match::MatchDragNDropFacade> dragNDropFacade,
                                          std::shared_ptr<const BoostersData> boostersData) {
    _gameplayBoosterService = std::move(gameplayBoosterService);
    _dragNDropFacade = std::move(dragNDropFacade);
    _boostersData = std::move(boostersData);
    // Started last, because the coroutine reads the fields set above. Nobody awaits it, so the
    // slot may receive calls before its subscriptions exist.
    Engine::Tasks::Forget(InitializeAsync());
}

void BoosterSlotGameController::Inject(Engine::DI::DiContainer& container) {
    BoosterSlotControllerBase::Inject(container);
    Construct(container.Resolve<GamePlay::GameplayBoosterService>(),
              container.Resolve<Screens::Game::Match::MatchDragNDropFacade>(), container.Resolve<BoostersData>());
}

Engine::Tasks::Task<void> BoosterSlotGameController::InitializeAsync() {
    auto base = BoosterSlotControllerBase::InitializeAsync();
    co_await std::move(base);
    // Still false after the base has finished means the slot was disposed meanwhile, so nothing
    // may be subscribed.
    if (!IsInitialized()) co_return;
    if (_dragNDropFacade) {
        _dragStart = _dragNDropFacade->DragStart.Subscribe([this](Engine::Scene::Vec2 point) { OnSlotDragged(point); });
    }
    if (_gameplayBoosterService) {
        _applied = _gameplayBoosterService->OnApply().Subscribe([this](int id) { OnBoosterApply(id); });
        _highlight = _gameplayBoosterService->OnHighlight().Subscribe(
            [this](int id, bool highlighted) { OnHighlight(id, highlighted); });
    }
}

void BoosterSlotGameController::Dispose() {
    _dragStart.Dispose();
    _applied.Dispose();
    _highlight.Dispose();
    BoosterSlotControllerBase::Dispose();
}

void BoosterSlotGameController::OnSlotDragged(Engine::Scene::Vec2 point) {
    auto* model = SlotModel();
    auto* view = View();
    if (model == nullptr || view == nullptr || !model->Booster() || model->Booster()->Amount == 0) return;
    // Every slot hears every drag start. This test picks the one whose drag area holds the point;
    // the others drop out before the service is asked.
    if (!GamePlay::Extensions::MatchFieldExtension::IsInsideUIRect(view->DragArea(), {point.X, point.Y})) return;
    if (!_gameplayBoosterService || !_gameplayBoosterService->IsDragAvailable()) return;
    const int boosterId = model->Booster()->ID;
    const auto* info = _boostersData ? _boostersData->GetBoosterByID(boosterId) : nullptr;
    if (info == nullptr) {
        DebugManager::WriteError("There is no booster info for booster ID = " + std::to_string(boosterId));
        return;
    }
    const auto usage = info->BoosterUsageType;
    // Without a catalogue name, the number of the enum value is sent as text, so a value of 4 is
    // reported as "4".
    const auto name = _boostersData->GetBoosterNameByID(boosterId).value_or(std::to_string(static_cast<int>(info->Name)));
    // Marked before the activation, so that code the service runs during that call already finds
    // the drag started.
    model->SetIsDragStarted(true);
    _gameplayBoosterService->ActivateBooster(usage, boosterId);
    if (_analytics) _analytics->Click(name, _contextScreenName, true);
}

void BoosterSlotGameController::OnBoosterApply(int boosterId) {
    auto* model = SlotModel();
    if (model == nullptr || !model->Booster() || model->Booster()->ID != boosterId) return;
    auto& booster = *model->Booster();
    const int before = booster.Amount;
    // Never below 0: a stray report for a used-up slot changes nothing.
    if (before > 0) booster.Amount = before - 1;
    // Compares the amount before the use, so the used-up look is shown once, on the step from 1 to
    // 0. From 2 to 1 only the number changes, and a report at 0 does not show it again.
    if (before == 1) {
        if (auto* view = View()) view->ShowUnAvailableState();
    }
    // The amount was written straight into the booster entry, past the model's setters, so the
    // slot has to be redrawn by hand.
    Render();
}

void BoosterSlotGameController::OnHighlight(int boosterId, bool isHighlighted) {
    auto* model = SlotModel();
    if (model == nullptr || !model->Booster() || model->Booster()->ID != boosterId) return;
    model->SetIsHighlighted(isHighlighted);
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
