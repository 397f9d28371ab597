/*
 * Keeps the booster stacks in one shared record, taken from the user profile at start-up or,
 * without a profile, from device storage. InitializeAsync has to run first: until then additions
 * and removals are logged and dropped, and the list is empty. A change goes to the record, and
 * then the whole record is written to the device. A record created for a profile is also watched,
 * so that its changes are copied to the live-ops player.
 */
#include "game/Services/Inventory/BoostersInventory.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Inventory {

using User::Data::BoosterItemData;

BoostersInventory::BoostersInventory(std::shared_ptr<User::IUserService> userData,
                                     std::shared_ptr<DeviceData::IDataService> dataService,
                                     std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService)
    : _userService(std::move(userData)), _dataService(std::move(dataService)), _liveOpsService(std::move(liveOpsService)) {}

Engine::Tasks::Task<void> BoostersInventory::InitializeAsync() {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    if (profile) {
        _boosterItemData = profile->BoosterItemData();
        if (!_boosterItemData) {
            DebugManager::WriteError("BoostersInventory , _boosterItemData is null, init it with kinoa values");
            // Kept in the profile, so the boosters bought from now on are saved with the record and
            // sent to the back end like any other stack change.
            _boosterItemData = std::make_shared<BoosterItemData>();
            profile->SetBoosterItemData(_boosterItemData);
            // Only a record made here is watched; one the profile already had gets no subscription
            // from this class. The callback uses this, so the handle is kept as a member.
            _mirror = _boosterItemData->BoosterItemChanged().Subscribe([this] { MirrorToBackend(); });
        }
        // With a profile the device record is not read, though Save still writes to it.
        co_return;
    }
    _boosterItemData = _dataService->ReadData<std::shared_ptr<BoosterItemData>>(_inventoryDataKey, nullptr);
    if (!_boosterItemData) {
        DebugManager::WriteLog("_inventoryData is null, we will init it with default values");
        _boosterItemData = std::make_shared<BoosterItemData>();
        // Written at once, so the next start without a profile finds a record.
        Save();
    }
}

void BoostersInventory::AddItem(int id) { AddItem(id, 1); }

void BoostersInventory::AddItem(int id, int stackSize) {
    if (!_boosterItemData) {
        DebugManager::WriteError("BoostersInventory used before its start-up; booster " + std::to_string(id) +
                                 " not added");
        return;
    }
    _boosterItemData->AddItem(id, stackSize);
    Save();
}

void BoostersInventory::RemoveItem(int id) {
    if (!_boosterItemData) {
        DebugManager::WriteError("BoostersInventory used before its start-up; booster " + std::to_string(id) +
                                 " not removed");
        return;
    }
    _boosterItemData->RemoveItem(id);
    Save();
}

std::vector<std::shared_ptr<User::Data::BoosterItem>> BoostersInventory::GetAllBoosters() const {
    if (!_boosterItemData) return {};
    return _boosterItemData->BoosterItems();
}

void BoostersInventory::Save() {
    const auto result = _dataService->WriteData(_inventoryDataKey, _boosterItemData);
    // A failed write is only logged. The change stays in memory, and the next Save writes the full
    // record again.
    if (!result) DebugManager::WriteError("BoostersInventory could not write " + std::string(_inventoryDataKey) + ": " + result.Error);
}

void BoostersInventory::MirrorToBackend() {
    const auto player = _liveOpsService ? _liveOpsService->GetPlayer() : nullptr;
    const auto inventory = player ? player->GetInventory() : nullptr;
    if (!inventory) return;
    std::vector<LiveOps::IPlayerData::BoosterItem> items;
    // Rebuilds the full list rather than sending a difference: stacks of 3 for id 1 and 5 for id 2
    // become {1, 3} and {2, 5}.
    for (const auto& item : _boosterItemData->BoosterItems()) items.push_back({item->ID(), item->Amount()});
    inventory->SetBoostersInventories(std::move(items));
    _liveOpsService->WritePlayerDataToBackend();
}

}  // namespace QuorvexGames::Ramfold::Services::Inventory
