/*
 * Declares the inventory that holds booster stacks in memory, writes them to the device after a
 * change and can mirror them to the live-ops back end. The public methods share one record that
 * InitializeAsync fills, so it has to run before the others have any effect.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Reactive/Event.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/Inventory/IInventory.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/Data/BoosterItemData.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Inventory {

// The booster stacks of the profile (or of the device when there is no user record).
class BoostersInventory final : public IInventory {
public:
    // Reading and writing use the same key; changing it would leave stored stacks behind.
    static constexpr const char* _inventoryDataKey = "InventoryData";

    // `liveOpsService` mirrors a stack record this class had to create for the profile.
    BoostersInventory(std::shared_ptr<User::IUserService> userData, std::shared_ptr<DeviceData::IDataService> dataService,
                      std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService = nullptr);

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoostersInventory"; }

    void AddItem(int id) override;
    void AddItem(int id, int stackSize) override;
    void RemoveItem(int id) override;
    std::vector<std::shared_ptr<User::Data::BoosterItem>> GetAllBoosters() const override;

private:
    void Save();
    void MirrorToBackend();

    std::shared_ptr<User::IUserService> _userService;
    // Must not be null: Save uses it without a check, while the user and live-ops services may be
    // absent.
    std::shared_ptr<DeviceData::IDataService> _dataService;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    // Null until InitializeAsync has run, which is what the guards in the other methods test.
    std::shared_ptr<User::Data::BoosterItemData> _boosterItemData;
    // Set only when a record was created for the profile. Declared after the record, so it is
    // destroyed before it.
    Engine::Reactive::Event<>::Subscription _mirror;
};

}  // namespace QuorvexGames::Ramfold::Services::Inventory
