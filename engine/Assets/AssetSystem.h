#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Assets/AssetCatalogue.h"
#include "engine/Assets/Object.h"
#include "engine/Tasks/Task.h"

namespace Engine::Assets {

// A load, instantiation or scene load that could not be done. The message
// is also written to the error log.
class AssetLoadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using AssetBuilder = std::function<std::shared_ptr<Object>()>;
using SceneBuilder = std::function<std::shared_ptr<GameObject>()>;
// Makes an instance from a loaded asset that has no builder (view templates);
// null when the asset is not a template. It places the instance under parent itself.
using TemplateInstantiator = std::function<std::shared_ptr<GameObject>(
    const std::string& key, const std::shared_ptr<Object>& asset, const std::shared_ptr<GameObject>& parent)>;

// One loaded copy of a scene: the root its builder made.
class SceneInstance {
public:
    SceneInstance(std::string name, std::shared_ptr<GameObject> root) : _name(std::move(name)), _root(std::move(root)) {}
    const std::string& Name() const { return _name; }
    const std::shared_ptr<GameObject>& Root() const { return _root; }
    bool IsLoaded() const { return _loaded; }

private:
    friend class AssetSystem;
    std::string _name;
    std::shared_ptr<GameObject> _root;
    bool _loaded = true;
};

// The addressable asset system. Keys resolve to a registered builder first,
// then to a file through the catalogue. Every load takes a reference on its
// key and every Release gives one back; the asset is dropped at zero. Loads
// end on a later frame, so callers always really wait. Main thread only;
// create it with std::make_shared (pending loads keep it alive).
class AssetSystem : public std::enable_shared_from_this<AssetSystem> {
public:
    explicit AssetSystem(std::filesystem::path contentRoot);
    AssetSystem();  // the game's content folder

    const std::filesystem::path& ContentRoot() const { return _contentRoot; }

    // Reads the catalogue. Loads before it read the catalogue on first use.
    Tasks::Task<void> InitializeAsync();
    bool IsInitialized() const { return _initialized; }
    const AssetCatalogue& Catalogue();

    // A builder answers its key before the catalogue does. Registering a key
    // again replaces the builder; an asset already loaded stays until released.
    void RegisterBuilder(const std::string& key, AssetBuilder builder);
    void UnregisterBuilder(const std::string& key);
    bool HasKey(const std::string& key);

    // Fails with AssetLoadException for an unknown key or an unreadable file.
    Tasks::Task<std::shared_ptr<Object>> LoadAsync(std::string key);
    // Gives back one load's reference. False (and a logged error) when the
    // asset holds no reference any more.
    bool Release(const std::shared_ptr<Object>& asset);
    int ReferenceCount(const std::string& key) const;
    std::size_t LoadedCount() const { return _loaded.size(); }

    // A fresh object from the key's builder, placed under parent (none: at
    // the top) and tracked until ReleaseInstance. Holds a reference on the key.
    Tasks::Task<std::shared_ptr<GameObject>> InstantiateAsync(std::string key, std::shared_ptr<GameObject> parent);
    // The same, made at once: null with `error` (also logged) when it cannot be.
    std::shared_ptr<GameObject> Instantiate(const std::string& key, const std::shared_ptr<GameObject>& parent,
                                            std::string& error);
    // A built-in template resource, made at once under parent (none: at the top); null with
    // an error line when there is no such template. Not tracked: destroy it with its parent.
    std::shared_ptr<GameObject> InstantiateResource(const std::string& path, std::shared_ptr<GameObject> parent);
    // Keys without a builder are instantiated from their loaded asset through this.
    void SetTemplateInstantiator(TemplateInstantiator instantiator) { _instantiator = std::move(instantiator); }
    // Destroys a tracked instance and gives back its reference. Objects the
    // system did not make are left alone (false); a destroyed one is a logged error.
    bool ReleaseInstance(const std::shared_ptr<GameObject>& instance);
    bool IsTrackedInstance(const std::shared_ptr<GameObject>& instance) const;
    std::size_t InstanceCount() const { return _instances.size(); }

    // Built-in resources by path: a registered builder, else the file
    // "resources/<path>.json" (data) or "resources/<path>" (raw). Missing
    // gives null without an error.
    void RegisterResource(const std::string& path, AssetBuilder builder);
    std::shared_ptr<Object> LoadResource(const std::string& path);
    Tasks::Task<std::shared_ptr<Object>> LoadResourceAsync(std::string path);

    // Scenes are registered builders of a root object, for now.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Fails with AssetLoadException for an unknown name. Loading a name
    // again adds another copy.
    Tasks::Task<std::shared_ptr<SceneInstance>> LoadSceneAsync(std::string name);
    // Destroys the scene's objects. Unloading twice is a logged error.
    Tasks::Task<void> UnloadSceneAsync(std::shared_ptr<SceneInstance> scene);
    std::vector<std::string> LoadedSceneNames() const;

private:
    struct Loaded {
        std::shared_ptr<Object> asset;
        int refs = 0;
    };
    struct Tracked {
        std::shared_ptr<GameObject> instance;
        std::string key;
    };

    void EnsureCatalogue();
    // Takes a reference; null with the error text when the key cannot be loaded.
    std::shared_ptr<Object> Acquire(const std::string& key, std::string& error);
    std::shared_ptr<Object> ReadFile(const std::string& name, const std::filesystem::path& relative, AssetKind kind,
                                     std::string& error) const;
    void ReleaseKey(const std::string& key);
    std::shared_ptr<Object> FindResource(const std::string& path);

    std::filesystem::path _contentRoot;
    AssetCatalogue _catalogue;
    bool _initialized = false;
    std::map<std::string, AssetBuilder, std::less<>> _builders;
    std::map<std::string, AssetBuilder, std::less<>> _resources;
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::map<std::string, Loaded, std::less<>> _loaded;
    std::unordered_map<const Object*, std::string> _keyOfAsset;
    std::unordered_map<const GameObject*, Tracked> _instances;
    std::vector<std::shared_ptr<SceneInstance>> _loadedScenes;
    TemplateInstantiator _instantiator;
};

}  // namespace Engine::Assets
