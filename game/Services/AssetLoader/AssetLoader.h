#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetSystem.h"
#include "engine/Reactive/Disposable.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/AssetLoader/IContentLoader.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

// The application-wide asset loader: asset-system work goes to its own
// ContentLoader, built-in resources straight to the engine.
class AssetLoader : public IAssetLoader, public Engine::Reactive::IDisposable {
public:
    explicit AssetLoader(std::shared_ptr<Engine::Assets::AssetSystem> assets);

    // Reads the asset system's catalogue.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "AssetLoader"; }

    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadObjectAsync(std::string key) override;
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::GameObject>> CreateInstanceAsync(
        std::string assetPath, std::shared_ptr<Engine::Assets::GameObject> root) override;
    void ReleaseInstance(const std::shared_ptr<Engine::Assets::Object>& instance) override;
    void ReleaseAllInstances() override;

    std::shared_ptr<Engine::Assets::Object> LoadObjectFromResources(const std::string& path) override;
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadFromResourcesAsync(std::string path) override;

    // Releases every instance it made that still exists.
    void Dispose() override;

private:
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::shared_ptr<IContentLoader> _loader;
};

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
