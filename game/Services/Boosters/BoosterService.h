/*
 * Declares the service that chooses which inventory boosters go into the slots of the next match.
 * It keeps one selection for each slot of the profile together with the level's booster caps, and
 * reports changes through two events. InitializeAsync() has to get past the login wait before the
 * slots can be used; until then the selection list is empty and the caps are null.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DI/Hooks.h"
#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Inventory/IInventory.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Boosters {

// The event handlers and coroutines work on a bare this, so Dispose() has to end them before the
// object goes; the destructor makes sure of it.
class BoosterService final : public IBoosterService, public Engine::DI::IDisposable {
public:
    // `liveOpsService` tells when the player has logged in; the start-up waits for it.
    BoosterService(std::shared_ptr<User::IUserService> userService,
                   std::shared_ptr<Inventory::IInventory> boosterInventory,
                   std::shared_ptr<const BoostersData> boostersData, std::shared_ptr<Engine::DI::SignalBus> signalBus,
                   std::shared_ptr<LevelStars::ILevelService> levelService,
                   std::shared_ptr<Configs::IConfigService> configService,
                   std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService);
    ~BoosterService() override;

    // Stays suspended until the player id is known, and ends with a cancellation exception if the
    // service is disposed during a wait.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    void Dispose() override;

    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _slotBoosterChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _slotUnlocked; }

    bool TryUnlockNextSlot() override;
    // A reference to the live list, which start-up clears and refills; copy it to keep it across a
    // wait.
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return _boosterSelection; }
    SelectionPtr GetBoosterSelectionBySlotId(int slotId) const override;
    SelectionPtr GetBoosterSelectionByBoosterId(int boosterId) const override;
    bool IsFirstBoosterSlotLocked() const override;
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return _boostersData; }
    void AddBoosterToInventory(int id, int amount) override;
    void RemoveBoosterFromInventory(int id) override;
    void EquipBoosters() override;
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override;
    BoosterItemPtr GetBoosterFromInventoryById(int id) const override;
    std::optional<std::string> GetBoosterNameByID(int id) const override;
    void AddBoosterToSlot(int boosterID, int amount) override;
    void RemoveBoosterFromSlot(int slotId) override;
    int GetBoosterInventoryAmount(int boosterId) const override;

private:
    Engine::Tasks::Task<void> InitBoosterForNewUser();
    void OnConfigurationsUpdated();
    void ClearBoosterSlots();
    void UnlockSlot(int slotId);
    SelectionPtr GetFreeSlot() const;
    // The most of this booster that one slot may hold on the current level; 0 or less keeps it
    // out.
    int SlotCap(int boosterId) const;

    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<Inventory::IInventory> _boosterInventory;
    std::shared_ptr<LevelStars::ILevelService> _levelService;
    std::shared_ptr<const BoostersData> _boostersData;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    // Replaced on every configuration update; may be null, and SlotCap() then gives 0.
    std::shared_ptr<Configs::IBoostersConfig> _boostersConfig;
    // Kept in profile order, which decides the slot that is filled or unlocked next.
    std::vector<SelectionPtr> _boosterSelection;
    Engine::Reactive::Event<int> _slotBoosterChanged;
    Engine::Reactive::Event<> _slotUnlocked;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    // 0 means not subscribed.
    Engine::DI::SignalSubscriptionId _gameEnded = 0;
    // Cancelled by Dispose() and not renewed, so a disposed service cannot be started again.
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Boosters
