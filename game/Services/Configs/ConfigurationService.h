#pragma once

#include <array>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/ConfigSource.h"
#include "game/Services/Configs/Providers/IConfigurationProvider.h"
#include "game/Services/Configs/Providers/LocalConfig/ScriptableConfigFactory.h"
#include "game/Services/LiveOps/ILiveOpsService.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The single entry point for configuration objects: the live provider first,
// then the local one. Nothing is cached.
class ConfigurationService : public IConfigService {
public:
    static constexpr int REFRESH_TIME_LIMIT_SECONDS = 5;

    ConfigurationService(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
                         std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
                         std::shared_ptr<Engine::DI::SignalBus> signalBus,
                         std::vector<Providers::LocalConfig::LocalConfigRow> localRows =
                             Providers::LocalConfig::ScriptableConfigFactory::StandardRows());

    // The first provider that knows the type answers. A live answer that
    // stands on safe values for a missing record gives way to a later
    // provider that knows the type; either way the gap is logged.
    Engine::Tasks::Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) override;

    Engine::Tasks::Task<bool> RefreshConfigurations() override;
    Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() override;

    // Builds the providers.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ConfigurationService"; }

private:
    Engine::Tasks::Task<bool> Refresh(bool battlefieldOnly);

    std::shared_ptr<AssetLoader::IAssetLoader> _assetLoader;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::vector<Providers::LocalConfig::LocalConfigRow> _localRows;
    std::array<std::shared_ptr<Providers::IConfigurationProvider>, 2> _providers;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
