/*
 * Plays the booster-drag lesson and cleans up after it. StartStep launches a coroutine that waits
 * for the two tiles' views, puts a booster in a slot, opens the panel and lights the tiles and the
 * slot. From then on, select, cancel and not-applied events become BoosterDragSignal until their
 * subscriptions are dropped. FinishStep fades the panel first and then takes the lighting down in
 * stages timed by the booster's duration. Dispose can come while either coroutine is suspended, so
 * both keep their own copy of _alive and wait on _lifetime's token.
 */
#include "game/Services/Tutorial/Steps/TutorialStepGameBoosterUsage.h"

#include <string>

#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialModel.h"
#include "game/Signals/BoosterDragSignal.h"

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

using Engine::Tasks::Task;
using Engine::Scene::Vec3;

namespace {
constexpr int LESSON_BOOSTER_ID = 0;
const GamePlay::Data::Vector2 FIRST_TILE{1.0F, 1.0F};
const GamePlay::Data::Vector2 SECOND_TILE{1.0F, 2.0F};

// A missing tile, an expired handle and a destroyed node all give nullopt, so the caller can read
// the result simply as "no view yet" and ask again.
std::optional<Vec3> ViewPosition(const GamePlay::Data::FieldData& field, GamePlay::Data::Vector2 at) {
    const auto tile = GamePlay::Extensions::MatchServiceUtility::GetTileData(field, at.x, at.y);
    if (!tile) return std::nullopt;
    // The match screen keeps a handle to each tile's view node here.
    const auto handle = std::static_pointer_cast<Engine::Scene::NodeRef>(tile->TileTransform.lock());
    const Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
    if (node == nullptr || node->IsDestroyed()) return std::nullopt;
    return node->Position();
}

// Without a frame loop the time reads 0.0.
double Now() {
    const auto* loop = Engine::Loop::FrameLoop::Current();
    return loop != nullptr ? loop->UnscaledTime() : 0.0;
}
}  // namespace

TutorialStepGameBoosterUsage::TutorialStepGameBoosterUsage(
    std::shared_ptr<UILoader::IUILoader> uiLoader, std::shared_ptr<GamePlay::MatchService> matchService,
    std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Boosters::IBoosterService> boosterService)
    : TutorialStepBase(std::move(uiLoader)),
      _matchService(std::move(matchService)),
      _gameplayBoosterService(std::move(gameplayBoosterService)),
      _signalBus(std::move(signalBus)),
      _boosterService(std::move(boosterService)) {}

// The call resolves to this class's Dispose, and may be the second one if the owner has already
// disposed the step.
TutorialStepGameBoosterUsage::~TutorialStepGameBoosterUsage() { Dispose(); }

// The flag drops before the cancel, so a coroutine woken by it already sees the step as gone. The
// subscriptions' handlers hold a raw this and must not outlive the step.
void TutorialStepGameBoosterUsage::Dispose() {
    *_alive = false;
    _lifetime.Cancel();
    _onSelect.Dispose();
    _onCancel.Dispose();
    _boosterNotApplied.Dispose();
    TutorialStepBase::Dispose();
}

void TutorialStepGameBoosterUsage::StartStep() { Engine::Tasks::Forget(StartAsync()); }

// Both positions or nothing: the hand's end point is their middle, so one tile alone is of no use.
std::optional<std::pair<Vec3, Vec3>> TutorialStepGameBoosterUsage::LessonTilePositions() const {
    const auto field = _matchService ? _matchService->GetActiveField() : nullptr;
    if (!field) return std::nullopt;
    const auto first = ViewPosition(*field, FIRST_TILE);
    const auto second = ViewPosition(*field, SECOND_TILE);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

Task<void> TutorialStepGameBoosterUsage::StartAsync() {
    const auto alive = _alive;
    auto positions = LessonTilePositions();
    if (!positions) {
        // The field's views are built a few frames after the fields join.
        const double deadline = Now() + TILE_VIEWS_WAIT_MS / 1000.0;
        try {
            // The wait ends on disposal, on both views being there or on the deadline: started at
            // 12.0 s, it gives up at 17.0 s. *alive is tested first because the other two tests
            // must not run on a destroyed step.
            auto wait = Engine::Tasks::WaitUntil(
                [this, alive, deadline] { return !*alive || LessonTilePositions() || Now() >= deadline; },
                _lifetime.Token());
            co_await std::move(wait);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            co_return;
        }
        if (!*alive) co_return;
        // The wait does not say which condition ended it, so the tiles are read again; still
        // nothing here means the deadline passed.
        positions = LessonTilePositions();
        if (!positions) {
            DebugManager::WriteError("The booster lesson's tiles have no views; the hand ends at the field's origin.",
                                     "[Tutorial]");
        }
    }
    // Comes before the panel opens, since the hand drags from the slot this fills.
    EnsureLessonBooster();
    auto model = CreateModel();
    if (positions) {
        // The midpoint on each axis: X values of 2 and 4 give 2 + (4 - 2) * 0.5 = 3. The model
        // gets it before the view is opened with that model.
        const auto& [first, second] = *positions;
        model->HandEndPosition = Vec3{first.X + (second.X - first.X) * 0.5F, first.Y + (second.Y - first.Y) * 0.5F,
                                      first.Z + (second.Z - first.Z) * 0.5F};
    }
    OpenTutorialView(model, std::string(ClassName()));
    // Undoes TutorialStepGameFindOpponentsSheep, which turns the booster service off in the first
    // match.
    if (_gameplayBoosterService) _gameplayBoosterService->IsServiceActive = true;
    if (_matchService) {
        _matchService->SetHighlightTiles(true, {FIRST_TILE, SECOND_TILE});
        // Only the tutorial's flow provider reports a booster that was not applied; with another
        // provider the cast gives null and the subscription stays empty.
        if (auto* tutorial = dynamic_cast<GamePlay::GameFlow::TutorialGameFlowProvider*>(_matchService->FlowProvider().get())) {
            _boosterNotApplied = tutorial->BoosterNotApplied().Subscribe([this] { RaiseDrag(false); });
        }
    }
    if (_gameplayBoosterService) {
        _gameplayBoosterService->HighlightSlot(LESSON_BOOSTER_ID, true);
        _onSelect = _gameplayBoosterService->OnSelect().Subscribe([this](const auto&) { RaiseDrag(true); });
        _onCancel = _gameplayBoosterService->OnCancel().Subscribe([this] { RaiseDrag(false); });
    }
}

// Checks, repairs and checks again. Success is judged by what the slot holds at the end, not by
// what the single calls return.
void TutorialStepGameBoosterUsage::EnsureLessonBooster() {
    if (!_boosterService) return;
    // The order matters: Booster is read only after IsBoosterInSlot has said there is one. A
    // closed slot or a used-up stack counts as not in slot.
    const auto inSlot = [this] {
        const auto selection = _boosterService->GetBoosterSelectionByBoosterId(LESSON_BOOSTER_ID);
        return selection && selection->Slot && selection->Slot->IsOpen() && selection->IsBoosterInSlot() &&
               selection->Booster->Amount() > 0;
    };
    if (inSlot()) return;
    const auto stack = _boosterService->GetBoosterFromInventoryById(LESSON_BOOSTER_ID);
    // A stack of 2 is used as it is; a missing or empty one gets a single booster. The flag also
    // decides the rollback below, so a stack the player already owned is not taken away.
    const bool granted = !stack || stack->Amount() <= 0;
    if (granted) _boosterService->AddBoosterToInventory(LESSON_BOOSTER_ID, 1);
    // Unlocking is tried only while the first slot is locked. It comes after the grant and before
    // EquipBoosters, which needs both a booster and an open slot.
    const bool unlocked = _boosterService->IsFirstBoosterSlotLocked() && _boosterService->TryUnlockNextSlot();
    _boosterService->EquipBoosters();
    if (inSlot()) {
        DebugManager::WriteLog(std::string("The booster lesson ") + (granted ? "grants one lesson booster" : "equips the lesson booster") +
                                   (unlocked ? " and opens the first slot." : "."),
                               "[Tutorial]");
        return;
    }
    // No slot takes it (this level allows none): the lesson's tile then takes a plain tap instead.
    if (granted) _boosterService->RemoveBoosterFromInventory(LESSON_BOOSTER_ID);
    DebugManager::WriteError("The booster lesson found no slot for its booster; the lesson takes a tap instead.",
                             "[Tutorial]");
}

// True when a booster is selected, false when the selection is cancelled or the booster is not
// applied.
void TutorialStepGameBoosterUsage::RaiseDrag(bool isDragStarted) {
    if (_signalBus) _signalBus->Fire(Signals::BoosterDragSignal(StepId(), isDragStarted));
}

// 1.5 s becomes 1500 ms. No service, zero or a negative duration gives 0, so the finish does not
// wait on a booster that has no duration.
int TutorialStepGameBoosterUsage::ActiveBoosterDurationMs() const {
    const float seconds = _gameplayBoosterService ? _gameplayBoosterService->ActiveBoosterDuration : 0.0F;
    return seconds > 0.0F ? static_cast<int>(seconds * 1000.0F) : 0;
}

// The base call fades the panel and runs the finish callback before the tiles go dark. The
// tutorial service awaits this whole task, so with a 1500 ms booster the next step is held for the
// fade plus two delays of 1500 ms.
Task<void> TutorialStepGameBoosterUsage::FinishStep() {
    const auto alive = _alive;
    auto hide = TutorialStepBase::FinishStep();
    co_await std::move(hide);
    if (!*alive) co_return;
    if (_matchService) _matchService->SetHighlightTiles(false, {});
    try {
        // The booster's own animation plays out before the slot goes dark.
        auto first = Engine::Tasks::Delay(ActiveBoosterDurationMs(), _lifetime.Token());
        co_await std::move(first);
        if (_gameplayBoosterService) _gameplayBoosterService->HighlightSlot(LESSON_BOOSTER_ID, false);
        // Select and cancel stop raising drag signals here, while the not-applied subscription
        // lives through the second delay, so a late failure is still reported.
        _onSelect.Dispose();
        _onCancel.Dispose();
        auto second = Engine::Tasks::Delay(ActiveBoosterDurationMs(), _lifetime.Token());
        co_await std::move(second);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // Dispose has cancelled the wait and drops the subscriptions itself.
        co_return;
    }
    if (_gameplayBoosterService) _gameplayBoosterService->HighlightSlot(LESSON_BOOSTER_ID, false);
    _boosterNotApplied.Dispose();
}

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps
