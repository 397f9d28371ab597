/*
 * Fills the booster slots of the next match from the inventory. Start-up waits for the login,
 * reads the level's caps and the profile's slots, may give a new player a first booster, and then
 * fills the slots. Later refills come from EquipBoosters(), which runs on a configuration update
 * and when a game ends. Equipping leaves the inventory unchanged, so a free amount is always the
 * stack less what a slot holds. Both coroutines check their token after a wait, since Dispose()
 * may have run meanwhile.
 */
#include "game/Services/Boosters/BoosterService.h"

#include <algorithm>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Signals/GameEndedSignal.h"

namespace QuorvexGames::Ramfold::Services::Boosters {

using Engine::Tasks::Task;

BoosterService::BoosterService(std::shared_ptr<User::IUserService> userService,
                               std::shared_ptr<Inventory::IInventory> boosterInventory,
                               std::shared_ptr<const BoostersData> boostersData,
                               std::shared_ptr<Engine::DI::SignalBus> signalBus,
                               std::shared_ptr<LevelStars::ILevelService> levelService,
                               std::shared_ptr<Configs::IConfigService> configService,
                               std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService)
    : _userService(std::move(userService)),
      _boosterInventory(std::move(boosterInventory)),
      _levelService(std::move(levelService)),
      _boostersData(std::move(boostersData)),
      _signalBus(std::move(signalBus)),
      _configService(std::move(configService)),
      _liveOpsService(std::move(liveOpsService)) {}

BoosterService::~BoosterService() { Dispose(); }

Task<void> BoosterService::InitializeAsync() {
    // Copied: still readable if the service is gone by the time the start-up wakes.
    const auto token = _cancellationTokenSource.Token();
    // The condition captures the live-ops pointer and not this, so polling it does not touch a
    // service that has been destroyed.
    auto login = Engine::Tasks::WaitUntil([liveOps = _liveOpsService] { return !liveOps->GetPlayerId().empty(); },
                                          token);
    co_await std::move(login);
    // Must come before the first use of a member after the wait.
    token.ThrowIfCancellationRequested();

    _boosterSelection.clear();
    _boostersConfig = _levelService->GetBoostersConfig();
    // Dispose() ends this subscription; the handler uses a bare this and must not outlive the
    // service.
    _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });

    const auto data = _userService->GetData();
    const auto profile = data ? data->Profile() : nullptr;
    const auto slots = profile ? profile->BoosterSlotData() : nullptr;
    if (slots) {
        for (const auto& slot : slots->GetBoosterSlots())
            _boosterSelection.push_back(std::make_shared<Data::BoosterSelection>(slot));
    } else {
        DebugManager::WriteError("BoosterService started without the profile's booster slots; no slot is offered");
    }

    // Awaited before the first EquipBoosters(), so that a gifted booster and a slot opened for it
    // are already part of that first filling.
    auto gift = InitBoosterForNewUser();
    co_await std::move(gift);
    token.ThrowIfCancellationRequested();

    _gameEnded = _signalBus->Subscribe<Signals::GameEndedSignal>([this] { EquipBoosters(); });
    EquipBoosters();
}

Task<void> BoosterService::InitBoosterForNewUser() {
    const auto token = _cancellationTokenSource.Token();
    auto request = _configService->GetConfig<Configs::INewPlayerConfig>(0);
    const auto config = co_await std::move(request);
    // Disposed meanwhile: the gift must not be written into the inventory or the profile.
    token.ThrowIfCancellationRequested();
    // The gift needs a configured amount and an empty inventory; a player who owns any booster
    // gets none.
    if (!config || config->FirstBoosterAmount() == 0 || !_boosterInventory->GetAllBoosters().empty()) co_return;

    const auto* trimmerStrike = _boostersData ? _boostersData->GetBoosterByName(Configs::BoosterName::TrimmerStrike)
                                              : nullptr;
    if (!trimmerStrike) {
        DebugManager::WriteError("There is no data in booster local data info for BoosterName.TrimmerStrike");
        co_return;
    }
    AddBoosterToInventory(trimmerStrike->ID, config->FirstBoosterAmount());
    // Also true for an empty slot list, in which case TryUnlockNextSlot() finds nothing and
    // returns false.
    const bool allLocked = std::none_of(_boosterSelection.begin(), _boosterSelection.end(),
                                        [](const auto& s) { return s->Slot->IsOpen(); });
    if (allLocked) TryUnlockNextSlot();
}

void BoosterService::Dispose() {
    _cancellationTokenSource.Cancel();
    _configurationsUpdated.Dispose();
    // The destructor calls Dispose() again, so the id is set back to 0 to unsubscribe just once.
    if (_gameEnded != 0) {
        _signalBus->Unsubscribe<Signals::GameEndedSignal>(_gameEnded);
        _gameEnded = 0;
    }
}

// Gives 0 when there is no record for the level, which the callers treat as a booster that is not
// allowed.
int BoosterService::SlotCap(int boosterId) const {
    return _boostersConfig ? _boostersConfig->GetSlotCapByBoosterId(boosterId) : 0;
}

// Empties all slots and deals the stacks out again in inventory order, so boosters added by hand
// through AddBoosterToSlot() are replaced. A stack of 5 with a cap of 3 puts 3 into its slot.
void BoosterService::EquipBoosters() {
    const auto stacks = GetAllBoostersFromInventory();
    for (const auto& selection : _boosterSelection) selection->RemoveBoosterFromSlot();
    _slotBoosterChanged.Raise(ALL_SLOTS);
    if (!_boostersConfig) DebugManager::WriteError("No boosters record for this level; the booster slots stay empty");

    for (const auto& stack : stacks) {
        if (stack->Amount() == 0) continue;
        const int cap = SlotCap(stack->ID());
        // A booster this level does not allow must not take a slot from the others.
        if (cap <= 0) continue;
        // After the clearing above, this finds a slot only when an earlier stack had the same id;
        // the two then share that slot up to the cap.
        auto selection = GetBoosterSelectionByBoosterId(stack->ID());
        if (!selection) selection = GetFreeSlot();
        // No open slot is left, so the remaining stacks stay in the inventory alone.
        if (!selection) break;
        selection->TrySetBoosterToSlot(stack->ID(), std::min(stack->Amount(), cap), cap);
    }
    _slotBoosterChanged.Raise(ALL_SLOTS);
}

// Listeners are told twice or more: first with the old contents under their new caps, then by the
// refill, which also cuts the amounts to those caps.
void BoosterService::OnConfigurationsUpdated() {
    _boostersConfig = _levelService->GetBoostersConfig();
    for (const auto& selection : _boosterSelection) {
        if (selection->IsBoosterInSlot()) selection->UpdateBoosterCapAmount(SlotCap(selection->Booster->ID()));
    }
    _slotBoosterChanged.Raise(ALL_SLOTS);
    EquipBoosters();
}

void BoosterService::AddBoosterToSlot(int boosterID, int amount) {
    auto selection = GetBoosterSelectionByBoosterId(boosterID);
    if (!selection) selection = GetFreeSlot();
    if (!selection) return;
    const int cap = SlotCap(boosterID);
    // A booster without a cap may not take an empty slot. One already in a slot goes on, because
    // adding to it uses the cap stored with it and not this one.
    if (cap <= 0 && !selection->IsBoosterInSlot()) return;

    // The -1 stands for an empty slot, to tell it from a slot holding 0. With 2 held and a cap of
    // 3, adding 2 does not fit, yet 2 becomes 3 and the event is raised; a slot already at 3 stays
    // silent.
    const int before = selection->IsBoosterInSlot() ? selection->Booster->Amount() : -1;
    const bool fitted = selection->TrySetBoosterToSlot(boosterID, amount, cap);
    const int after = selection->IsBoosterInSlot() ? selection->Booster->Amount() : -1;
    // A slot filled only up to its cap changed too; only a slot that was already full did not.
    if (fitted || before != after) _slotBoosterChanged.Raise(selection->Slot->ID());
}

// The event is raised even when no slot has this id or the slot was empty.
void BoosterService::RemoveBoosterFromSlot(int slotId) {
    if (auto selection = GetBoosterSelectionBySlotId(slotId)) selection->RemoveBoosterFromSlot();
    _slotBoosterChanged.Raise(slotId);
}

void BoosterService::ClearBoosterSlots() {
    for (const auto& selection : _boosterSelection) selection->RemoveBoosterFromSlot();
    _slotBoosterChanged.Raise(ALL_SLOTS);
}

// Opens the first locked slot in profile order; false means that none is locked.
bool BoosterService::TryUnlockNextSlot() {
    const auto it = std::find_if(_boosterSelection.begin(), _boosterSelection.end(),
                                 [](const auto& s) { return !s->Slot->IsOpen(); });
    if (it == _boosterSelection.end()) return false;
    UnlockSlot((*it)->Slot->ID());
    return true;
}

void BoosterService::UnlockSlot(int slotId) {
    const auto selection = GetBoosterSelectionBySlotId(slotId);
    // An unknown or already open slot changes nothing and raises no event.
    if (!selection || selection->Slot->IsOpen()) return;
    selection->UnlockSlot();
    const auto data = _userService->GetData();
    const auto profile = data ? data->Profile() : nullptr;
    if (profile && profile->BoosterSlotData()) profile->BoosterSlotData()->UnlockSlot(slotId);
    // Raised after both the selection and the profile are updated, so listeners see the slot open.
    // The slot is not filled here; that takes a refill or AddBoosterToSlot().
    _slotUnlocked.Raise();
}

BoosterService::SelectionPtr BoosterService::GetFreeSlot() const {
    const auto it = std::find_if(_boosterSelection.begin(), _boosterSelection.end(),
                                 [](const auto& s) { return s->Slot->IsOpen() && !s->IsBoosterInSlot(); });
    return it == _boosterSelection.end() ? nullptr : *it;
}

BoosterService::SelectionPtr BoosterService::GetBoosterSelectionBySlotId(int slotId) const {
    const auto it = std::find_if(_boosterSelection.begin(), _boosterSelection.end(),
                                 [slotId](const auto& s) { return s->Slot->ID() == slotId; });
    return it == _boosterSelection.end() ? nullptr : *it;
}

BoosterService::SelectionPtr BoosterService::GetBoosterSelectionByBoosterId(int boosterId) const {
    const auto it = std::find_if(_boosterSelection.begin(), _boosterSelection.end(), [boosterId](const auto& s) {
        return s->IsBoosterInSlot() && s->Booster->ID() == boosterId;
    });
    return it == _boosterSelection.end() ? nullptr : *it;
}

// False too while the slot list is empty, as it is before start-up has loaded it.
bool BoosterService::IsFirstBoosterSlotLocked() const {
    return !_boosterSelection.empty() && !_boosterSelection.front()->Slot->IsOpen();
}

// Inventory changes do not touch the slots; they show up there at the next EquipBoosters().
void BoosterService::AddBoosterToInventory(int id, int amount) { _boosterInventory->AddItem(id, amount); }

void BoosterService::RemoveBoosterFromInventory(int id) { _boosterInventory->RemoveItem(id); }

std::vector<BoosterService::BoosterItemPtr> BoosterService::GetAllBoostersFromInventory() const {
    return _boosterInventory->GetAllBoosters();
}

BoosterService::BoosterItemPtr BoosterService::GetBoosterFromInventoryById(int id) const {
    for (const auto& stack : GetAllBoostersFromInventory())
        if (stack->ID() == id) return stack;
    return nullptr;
}

std::optional<std::string> BoosterService::GetBoosterNameByID(int id) const {
    return _boostersData ? _boostersData->GetBoosterNameByID(id) : std::nullopt;
}

// A stack of 5 with 3 of them in a slot gives 2; an id without a stack or a slot gives 0.
int BoosterService::GetBoosterInventoryAmount(int boosterId) const {
    const auto stack = GetBoosterFromInventoryById(boosterId);
    int amount = stack ? stack->Amount() : 0;
    if (const auto selection = GetBoosterSelectionByBoosterId(boosterId)) amount -= selection->Booster->Amount();
    return amount;
}

}  // namespace QuorvexGames::Ramfold::Services::Boosters
