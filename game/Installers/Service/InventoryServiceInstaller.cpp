/*
 * Binds the booster inventory over the user, device data and live-ops services.
 */
#include "game/Installers/Service/InventoryServiceInstaller.h"

#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/Inventory/BoostersInventory.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Installers::Service {

using namespace QuorvexGames::Ramfold::Services;

void InventoryServiceInstaller::InstallBindings(Engine::DI::DiContainer& c) {
    // The interface and the concrete class share one binding, so a caller needing the full class
    // and one needing only IInventory are served by the same factory. It is not marked eager,
    // unlike the screen controllers' bindings.
    c.Bind<Inventory::IInventory, Inventory::BoostersInventory>().To<Inventory::BoostersInventory>(
        [](Engine::DI::DiContainer& di) {
            return std::make_shared<Inventory::BoostersInventory>(di.Resolve<User::IUserService>(),
                                                                  di.Resolve<DeviceData::IDataService>(),
                                                                  di.Resolve<LiveOps::ILiveOpsService>());
        });
}

}  // namespace QuorvexGames::Ramfold::Installers::Service
