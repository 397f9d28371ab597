#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/Providers/IConfigurationProvider.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {

// The settings asset of a local configuration could not be loaded as its class.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One row of the local table: a configuration class, the interfaces it
// answers and the settings asset (by class name) it is filled from.
struct LocalConfigRow {
    std::string Key;
    std::vector<std::type_index> Types;
    // Loads the asset and builds the object as the asked type.
    std::function<Engine::Tasks::Task<std::shared_ptr<void>>(std::shared_ptr<AssetLoader::IAssetLoader>, std::type_index)>
        Create;

    // TConfig is filled from a TAsset loaded under `key` and answers TConfig
    // and each of TInterfaces.
    template <class TConfig, class TAsset, class... TInterfaces>
    static LocalConfigRow Of(std::string key) {
        LocalConfigRow row;
        row.Key = key;
        row.Types = {std::type_index(typeid(TConfig)), std::type_index(typeid(TInterfaces))...};
        row.Create = [key](std::shared_ptr<AssetLoader::IAssetLoader> loader, std::type_index type) {
            return Build<TConfig, TAsset, TInterfaces...>(std::move(loader), key, type);
        };
        return row;
    }

private:
    template <class TConfig, class TAsset, class... TInterfaces>
    static Engine::Tasks::Task<std::shared_ptr<void>> Build(std::shared_ptr<AssetLoader::IAssetLoader> loader,
                                                            std::string key, std::type_index type) {
        auto load = loader->template LoadAsync<TAsset>(key);
        std::shared_ptr<const TAsset> asset = co_await std::move(load);
        if (!asset) throw InvalidOperationException("Failed to load config with key " + key + ".");
        auto config = std::make_shared<TConfig>();
        if constexpr (requires { config->SetData(asset); }) config->SetData(asset);
        co_return As<TConfig, TInterfaces...>(config, type);
    }

    // The object as the asked type, as IConfigService hands it back.
    template <class TConfig, class... TInterfaces>
    static std::shared_ptr<void> As(const std::shared_ptr<TConfig>& config, std::type_index type) {
        std::shared_ptr<void> answer;
        if (type == std::type_index(typeid(TConfig))) answer = config;
        const auto pick = [&]<class TInterface>() {
            if (!answer && type == std::type_index(typeid(TInterface))) answer = std::static_pointer_cast<TInterface>(config);
        };
        (void)pick;
        (pick.template operator()<TInterfaces>(), ...);
        return answer;
    }
};

// Answers the local interfaces from the settings assets shipped with the
// game; the level is not used. Every answer is a fresh object from a fresh load.
class ScriptableConfigFactory : public IConfigurationProvider {
public:
    // The game's table, in lookup order.
    static std::vector<LocalConfigRow> StandardRows();

    explicit ScriptableConfigFactory(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
                                     std::vector<LocalConfigRow> rows = StandardRows());

    // A missing asset fails the task (the loader's error, or
    // InvalidOperationException when the asset is not of the settings class).
    Engine::Tasks::Task<ConfigAnswer> TryGet(std::type_index type, int level) override;

    bool Handles(std::type_index type) const;

private:
    const LocalConfigRow* Find(std::type_index type) const;

    std::shared_ptr<AssetLoader::IAssetLoader> _assetLoader;
    std::vector<LocalConfigRow> _rows;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
