/*
 * Wraps the engine's asset system so that a failed or empty load or instantiation ends as one of
 * the loader's own exceptions naming the key or path. Each instantiation is also noted in a shared
 * list of weak pointers, which ReleaseAllInstances walks to release whatever is still alive. The
 * list owns nothing, so an object can go away without the loader knowing.
 */
#include "game/Services/AssetLoader/ContentLoader.h"

#include <stdexcept>

#include "game/Services/AssetLoader/AssetLoaderExceptions.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

using Engine::Assets::GameObject;
using Engine::Assets::Object;
using Engine::Tasks::Task;

ContentLoader::ContentLoader(std::shared_ptr<Engine::Assets::AssetSystem> assets)
    : _assets(std::move(assets)), _instances(std::make_shared<std::vector<std::weak_ptr<GameObject>>>()) {
    if (!_assets) throw std::invalid_argument("ContentLoader needs an asset system");
}

Task<void> ContentLoader::InitializeAsync() { co_return; }

Task<std::shared_ptr<Object>> ContentLoader::LoadObjectAsync(std::string key) {
    // The coroutine works from its own copy of the pointer, so the load does not need the loader
    // once it has been started.
    auto assets = _assets;
    std::shared_ptr<Object> asset;
    try {
        auto load = assets->LoadAsync(key);
        asset = co_await std::move(load);
    } catch (const Engine::Assets::AssetLoadException&) {
        asset.reset();
    }
    // A load that threw and one that gave null both end here as the same exception.
    if (!asset) throw AssetLoadException("[AssetsService] Missing addressable by key " + key);
    co_return asset;
}

Task<std::shared_ptr<GameObject>> ContentLoader::CreateInstanceAsync(std::string assetPath,
                                                                    std::shared_ptr<GameObject> root) {
    auto assets = _assets;
    auto instances = _instances;
    std::shared_ptr<GameObject> instance;
    try {
        auto instantiate = assets->InstantiateAsync(assetPath, std::move(root));
        instance = co_await std::move(instantiate);
    } catch (const Engine::Assets::AssetLoadException&) {
        instance.reset();
    }
    // Noted before the null check, so a failed instantiation leaves an empty entry, which lock()
    // in ReleaseAllInstances passes over.
    instances->push_back(instance);
    if (!instance) throw AssetNotFoundException("[AssetsService] Failed to instantiate addressable by path " + assetPath);
    co_return instance;
}

void ContentLoader::ReleaseInstance(const std::shared_ptr<Object>& instance) {
    auto gameObject = std::dynamic_pointer_cast<GameObject>(instance);
    // Entries stay in the list after a release, so ReleaseAllInstances can bring a destroyed
    // object here again. Null and objects that are not a GameObject are ignored too.
    if (!gameObject || gameObject->IsDestroyed()) return;
    _assets->ReleaseInstance(gameObject);
}

void ContentLoader::ReleaseAllInstances() {
    const auto entries = *_instances;  // a release may not add, but be safe against it
    for (const auto& entry : entries) {
        if (auto instance = entry.lock()) ReleaseInstance(instance);
    }
}

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
