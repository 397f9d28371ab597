/*
 * Forwards each call to one of two places: loads by key, instantiation and release go to a private
 * ContentLoader, while start-up and built-in resources go straight to the asset system that both
 * share.
 */
#include "game/Services/AssetLoader/AssetLoader.h"

#include <stdexcept>

#include "game/Services/AssetLoader/ContentLoader.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

using Engine::Assets::GameObject;
using Engine::Assets::Object;
using Engine::Tasks::Task;

AssetLoader::AssetLoader(std::shared_ptr<Engine::Assets::AssetSystem> assets) : _assets(std::move(assets)) {
    // Tests the member because the parameter has already been moved from; throwing here keeps a
    // null system from reaching the ContentLoader.
    if (!_assets) throw std::invalid_argument("AssetLoader needs an asset system");
    _loader = std::make_shared<ContentLoader>(_assets);
}

Task<void> AssetLoader::InitializeAsync() { return _assets->InitializeAsync(); }

Task<std::shared_ptr<Object>> AssetLoader::LoadObjectAsync(std::string key) {
    return _loader->LoadObjectAsync(std::move(key));
}

Task<std::shared_ptr<GameObject>> AssetLoader::CreateInstanceAsync(std::string assetPath,
                                                                  std::shared_ptr<GameObject> root) {
    return _loader->CreateInstanceAsync(std::move(assetPath), std::move(root));
}

void AssetLoader::ReleaseInstance(const std::shared_ptr<Object>& instance) { _loader->ReleaseInstance(instance); }

void AssetLoader::ReleaseAllInstances() { _loader->ReleaseAllInstances(); }

// Bypasses _loader, so the loader is never told of what is loaded here.
std::shared_ptr<Object> AssetLoader::LoadObjectFromResources(const std::string& path) {
    return _assets->LoadResource(path);
}

Task<std::shared_ptr<Object>> AssetLoader::LoadFromResourcesAsync(std::string path) {
    return _assets->LoadResourceAsync(std::move(path));
}

// Virtual dispatch applies, so a subclass that overrides ReleaseAllInstances changes disposal too.
void AssetLoader::Dispose() { ReleaseAllInstances(); }

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
