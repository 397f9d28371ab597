/*
 * Binds the ad network and, on top of it, the advertisement service, which receives the network
 * through the IAdsSdk interface. Both are plain factories with no eager flag, so installing them
 * does not ask for the ads to be started.
 */
#include "game/Installers/Service/AdvertisementServiceInstaller.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/Sdk/AdsEmbeddedNetwork.h"
#include "engine/Sdk/AdsFullScreenView.h"
#include "game/Services/Advertisement/Advertisement.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"

namespace QuorvexGames::Ramfold::Installers::Service {

using namespace QuorvexGames::Ramfold::Services;
namespace Ads = Engine::Sdk::Ads;

void AdvertisementServiceInstaller::InstallBindings(Engine::DI::DiContainer& c) {
    c.Bind<Ads::IAdsSdk>().To<Ads::EmbeddedAdNetwork>([](Engine::DI::DiContainer& di) {
        auto network = Ads::EmbeddedAdNetwork::Create();
        // The asset system is optional here: without one the network is still returned, just with
        // no presenter set by this factory.
        if (const auto assets = di.TryResolve<Engine::Assets::AssetSystem>()) {
            network->SetPresenter(Ads::AdsFullScreenView::MakePresenter(assets));
        }
        return network;
    });
    // One factory serves both the interface and the concrete class, so code may ask for either.
    c.Bind<Advertisement::IAdvertisement, Advertisement::Advertisement>().To<Advertisement::Advertisement>(
        [](Engine::DI::DiContainer& di) {
            return std::make_shared<Advertisement::Advertisement>(
                di.Resolve<Configs::IConfigService>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<LiveOps::ILiveOpsService>(), di.Resolve<Ads::IAdsSdk>());
        });
}

}  // namespace QuorvexGames::Ramfold::Installers::Service
