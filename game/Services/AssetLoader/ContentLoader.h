#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "game/Services/AssetLoader/IContentLoader.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

// The asset-system back end of AssetLoader.
class ContentLoader : public IContentLoader {
public:
    explicit ContentLoader(std::shared_ptr<Engine::Assets::AssetSystem> assets);

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ContentLoader"; }

    // Loads stay loaded for the rest of the run.
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadObjectAsync(std::string key) override;
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::GameObject>> CreateInstanceAsync(
        std::string assetPath, std::shared_ptr<Engine::Assets::GameObject> root) override;
    void ReleaseInstance(const std::shared_ptr<Engine::Assets::Object>& instance) override;
    void ReleaseAllInstances() override;

private:
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    // Every instantiation's result in creation order, failed ones too; never
    // shrinks. Shared so that a pending instantiation may outlive the loader.
    std::shared_ptr<std::vector<std::weak_ptr<Engine::Assets::GameObject>>> _instances;
};

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
