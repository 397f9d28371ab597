/*
 * Loads assets by key, counts the references on them, and makes and destroys objects and scenes
 * built from them. Acquire is the centre: LoadAsync and Instantiate both take their reference
 * there, and Release, ReleaseInstance and failed instantiations give it back through ReleaseKey.
 * Resources and scenes go by separate routes that touch no reference count. The async methods do
 * their work first, then wait a frame, and the loads by key, instantiations and scene loads report
 * failure by throwing after that wait.
 */
#include "engine/Assets/AssetSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Tasks/Waits.h"

namespace Engine::Assets {
namespace {

constexpr const char* TAG = "[Assets] ";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// An empty file is a success with no bytes; false means the file could not be opened or broke off
// while being read.
bool ReadBytes(const std::filesystem::path& file, std::vector<std::byte>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return false;
    bytes.resize(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    return true;
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

AssetSystem::AssetSystem(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}
AssetSystem::AssetSystem() : AssetSystem(Settings::ContentDirectory()) {}

Tasks::Task<void> AssetSystem::InitializeAsync() {
    // The local pointer lives in the coroutine frame and keeps the system alive across the wait;
    // the other coroutines here do the same.
    auto self = shared_from_this();
    Loop::AssertMainThread("AssetSystem");
    // Reads the catalogue again even when EnsureCatalogue already has. Assets loaded before keep
    // their entries and counts.
    _catalogue = AssetCatalogue::Load(_contentRoot);
    _initialized = true;
    co_await Tasks::NextFrame();
}

// The flag is set even when the file was missing and the catalogue is empty, so the fault is
// logged once and not at every lookup. InitializeAsync reads it anew.
void AssetSystem::EnsureCatalogue() {
    if (_initialized) return;
    _catalogue = AssetCatalogue::Load(_contentRoot);
    _initialized = true;
}

const AssetCatalogue& AssetSystem::Catalogue() {
    EnsureCatalogue();
    return _catalogue;
}

void AssetSystem::RegisterBuilder(const std::string& key, AssetBuilder builder) {
    if (key.empty() || !builder) {
        Log::Error(std::string(TAG) + "RegisterBuilder needs a key and a builder; " + Quoted(key) + " ignored");
        return;
    }
    _builders[key] = std::move(builder);
}

void AssetSystem::UnregisterBuilder(const std::string& key) { _builders.erase(key); }

// Builders and loaded assets answer without reading the catalogue. A true is no promise that a
// load succeeds: a builder may make nothing, and a listed key counts even when its file is
// missing.
bool AssetSystem::HasKey(const std::string& key) {
    if (_builders.contains(key) || _loaded.contains(key)) return true;
    EnsureCatalogue();
    return _catalogue.Resolve(key, _contentRoot).has_value();
}

std::shared_ptr<Object> AssetSystem::ReadFile(const std::string& name, const std::filesystem::path& relative,
                                              AssetKind kind, std::string& error) const {
    const auto file = _contentRoot / relative;
    std::vector<std::byte> bytes;
    if (!ReadBytes(file, bytes)) {
        error = std::string(TAG) + "Cannot read " + file.string() + " for key " + Quoted(name);
        return nullptr;
    }
    // Raw assets skip the parser, so an empty raw file is a valid asset, while an empty data file
    // is not valid JSON and fails below.
    if (kind == AssetKind::Raw) return std::make_shared<RawAsset>(name, relative, std::move(bytes));
    auto doc = nlohmann::json::parse(reinterpret_cast<const char*>(bytes.data()),
                                     reinterpret_cast<const char*>(bytes.data()) + bytes.size(), nullptr, false);
    if (doc.is_discarded()) {
        error = std::string(TAG) + file.string() + " is not valid JSON (key " + Quoted(name) + ")";
        return nullptr;
    }
    return std::make_shared<DataAsset>(name, std::move(doc));
}

// A key already loaded just gains a reference, whatever its builder or file has become since.
// Failure is logged here and leaves no entry, so the next call tries again. Each success must be
// matched by one ReleaseKey.
std::shared_ptr<Object> AssetSystem::Acquire(const std::string& key, std::string& error) {
    if (auto it = _loaded.find(key); it != _loaded.end()) {
        ++it->second.refs;
        return it->second.asset;
    }
    std::shared_ptr<Object> asset;
    if (auto builder = _builders.find(key); builder != _builders.end()) {
        asset = builder->second();
        if (!asset) error = std::string(TAG) + "The builder of key " + Quoted(key) + " made nothing";
    } else {
        EnsureCatalogue();
        if (const auto entry = _catalogue.Resolve(key, _contentRoot)) {
            asset = ReadFile(key, entry->path, entry->kind, error);
        } else {
            error = std::string(TAG) + "No asset with key " + Quoted(key);
        }
    }
    if (!asset) {
        Log::Error(error);
        return nullptr;
    }
    // Lets Release find the key from the object alone. The bare pointer stays valid as long as the
    // entry in _loaded owns the asset, so ReleaseKey removes both together.
    _keyOfAsset[asset.get()] = key;
    _loaded[key] = Loaded{asset, 1};
    return asset;
}

// The key is taken by value because a reference could dangle once the coroutine is suspended. The
// reference is counted before the wait, so ReferenceCount already shows it while the caller is
// waiting.
Tasks::Task<std::shared_ptr<Object>> AssetSystem::LoadAsync(std::string key) {
    auto self = shared_from_this();
    Loop::AssertMainThread("AssetSystem");
    std::string error;
    auto asset = Acquire(key, error);
    co_await Tasks::NextFrame();
    if (!asset) throw AssetLoadException(error);
    co_return asset;
}

void AssetSystem::ReleaseKey(const std::string& key) {
    const auto it = _loaded.find(key);
    if (it == _loaded.end()) return;
    // Two loads of one key give refs 2; the first release leaves 1 and stops here, the second
    // reaches 0 and drops the entry.
    if (--it->second.refs > 0) return;
    // Must come before the erase below, which destroys the entry that holds the pointer.
    _keyOfAsset.erase(it->second.asset.get());
    _loaded.erase(it);
}

bool AssetSystem::Release(const std::shared_ptr<Object>& asset) {
    const auto it = asset ? _keyOfAsset.find(asset.get()) : _keyOfAsset.end();
    if (it == _keyOfAsset.end()) {
        Log::Error(std::string(TAG) + "Release of " + (asset ? Quoted(asset->Name()) : std::string("nothing")) +
                   ", which holds no load (released twice?)");
        return false;
    }
    // ReleaseKey may erase the very map node that owns this string, so it gets a copy.
    ReleaseKey(std::string(it->second));
    return true;
}

int AssetSystem::ReferenceCount(const std::string& key) const {
    const auto it = _loaded.find(key);
    return it == _loaded.end() ? 0 : it->second.refs;
}

// Takes one reference through Acquire and keeps it for as long as the instance is tracked; any
// failure after that gives it back. Acquire has logged its own errors, so the log line at the end
// is for failures that follow it.
std::shared_ptr<GameObject> AssetSystem::Instantiate(const std::string& key, const std::shared_ptr<GameObject>& parent,
                                                     std::string& error) {
    Loop::AssertMainThread("AssetSystem");
    std::shared_ptr<GameObject> instance;
    if (parent && parent->IsDestroyed()) {
        error = std::string(TAG) + "Cannot instantiate " + Quoted(key) + " under a destroyed parent";
        Log::Error(error);
    } else if (const auto asset = Acquire(key, error)) {
        const auto builder = _builders.find(key);
        // The builder is looked up now, not when the asset was loaded: a key whose builder was
        // unregistered in the meantime goes to the instantiator.
        if (builder == _builders.end() && _instantiator) {
            instance = _instantiator(key, asset, parent);
            if (!instance) error = std::string(TAG) + "Key " + Quoted(key) + " is not an object template and cannot be instantiated";
        } else if (builder == _builders.end()) {
            error = std::string(TAG) + "Key " + Quoted(key) + " is not an object template and cannot be instantiated";
        } else {
            // Calls the builder again instead of handing out the loaded asset. For a key not
            // loaded yet the builder therefore runs twice, once in Acquire and once here.
            instance = std::dynamic_pointer_cast<GameObject>(builder->second());
            if (!instance) error = std::string(TAG) + "The builder of key " + Quoted(key) + " made no game object";
        }
        if (instance && parent && !instance->SetParent(parent)) {
            error = std::string(TAG) + "Cannot place the new " + Quoted(key) + " under " + Quoted(parent->Name());
            instance->Destroy();
            instance.reset();
        }
        if (instance) {
            // The entry owns the instance, so it lives on even if the caller drops its pointer,
            // until ReleaseInstance.
            _instances[instance.get()] = Tracked{instance, key};
        } else {
            Log::Error(error);
            ReleaseKey(key);
        }
    }
    return instance;
}

// The object exists and is tracked before the wait, so it can be seen under its parent a frame
// before the caller receives it.
Tasks::Task<std::shared_ptr<GameObject>> AssetSystem::InstantiateAsync(std::string key,
                                                                      std::shared_ptr<GameObject> parent) {
    auto self = shared_from_this();
    std::string error;
    std::shared_ptr<GameObject> instance = Instantiate(key, parent, error);
    co_await Tasks::NextFrame();
    if (!instance) throw AssetLoadException(error);
    co_return instance;
}

// Unlike Instantiate, what a registered resource builder makes is handed to the instantiator as
// the template, not returned as the instance. No reference is taken, and ReleaseInstance does not
// know the result.
std::shared_ptr<GameObject> AssetSystem::InstantiateResource(const std::string& path,
                                                              std::shared_ptr<GameObject> parent) {
    Loop::AssertMainThread("AssetSystem");
    std::shared_ptr<GameObject> instance;
    if (parent && parent->IsDestroyed()) {
        Log::Error(std::string(TAG) + "Cannot instantiate resource " + Quoted(path) + " under a destroyed parent");
        return nullptr;
    }
    if (const auto asset = FindResource(path); asset && _instantiator) instance = _instantiator(path, asset, parent);
    if (!instance) {
        Log::Error(std::string(TAG) + "Resource " + Quoted(path) + " is not an object template and cannot be instantiated");
        return nullptr;
    }
    if (parent && !instance->SetParent(parent)) {
        Log::Error(std::string(TAG) + "Cannot place the new " + Quoted(path) + " under " + Quoted(parent->Name()));
        instance->Destroy();
        return nullptr;
    }
    return instance;
}

bool AssetSystem::ReleaseInstance(const std::shared_ptr<GameObject>& instance) {
    if (!instance) return false;
    const auto it = _instances.find(instance.get());
    if (it == _instances.end()) {
        // An untracked object that is still alive gives a silent false; only a destroyed one
        // points to a second release.
        if (instance->IsDestroyed()) {
            Log::Error(std::string(TAG) + "ReleaseInstance of " + Quoted(instance->Name()) +
                       ", which is already destroyed (released twice?)");
        }
        return false;
    }
    // The entry leaves the map before Destroy, so anything that calls back during destruction
    // finds the instance no longer tracked. The local copy keeps the object and its key until the
    // end. An instance destroyed elsewhere keeps its entry, and this call is still what returns
    // its reference.
    const Tracked tracked = std::move(it->second);
    _instances.erase(it);
    tracked.instance->Destroy();
    ReleaseKey(tracked.key);
    return true;
}

bool AssetSystem::IsTrackedInstance(const std::shared_ptr<GameObject>& instance) const {
    return instance && _instances.contains(instance.get());
}

void AssetSystem::RegisterResource(const std::string& path, AssetBuilder builder) {
    if (path.empty() || !builder) {
        Log::Error(std::string(TAG) + "RegisterResource needs a path and a builder; " + Quoted(path) + " ignored");
        return;
    }
    _resources[path] = std::move(builder);
}

// Nothing is cached: each call runs the builder or reads the file again.
std::shared_ptr<Object> AssetSystem::FindResource(const std::string& path) {
    if (auto it = _resources.find(path); it != _resources.end()) return it->second();
    const std::filesystem::path relative(path);
    if (!IsContainedRelativePath(relative)) {
        Log::Error(std::string(TAG) + "Resource path " + Quoted(path) + " is not inside the resources folder");
        return nullptr;
    }
    const auto folder = std::filesystem::path("resources");
    std::string error;
    std::shared_ptr<Object> asset;
    // For "ui/icon" this tries "resources/ui/icon.json", then "resources/ui/icon". A JSON file
    // that exists but is damaged gives null; it does not fall back to the raw file.
    if (auto data = folder / (path + ".json"); IsFile(_contentRoot / data)) {
        asset = ReadFile(path, data, AssetKind::Data, error);
    } else if (auto raw = folder / relative; IsFile(_contentRoot / raw)) {
        asset = ReadFile(path, raw, AssetKind::Raw, error);
    }
    if (!error.empty()) Log::Error(error);  // there but unreadable: worth knowing
    return asset;
}

std::shared_ptr<Object> AssetSystem::LoadResource(const std::string& path) {
    Loop::AssertMainThread("AssetSystem");
    return FindResource(path);
}

// A missing resource comes back as null; nothing is thrown, unlike LoadAsync.
Tasks::Task<std::shared_ptr<Object>> AssetSystem::LoadResourceAsync(std::string path) {
    auto self = shared_from_this();
    auto asset = LoadResource(path);
    co_await Tasks::NextFrame();
    co_return asset;
}

void AssetSystem::RegisterScene(const std::string& name, SceneBuilder builder) {
    if (name.empty() || !builder) {
        Log::Error(std::string(TAG) + "RegisterScene needs a name and a builder; " + Quoted(name) + " ignored");
        return;
    }
    _scenes[name] = std::move(builder);
}

bool AssetSystem::HasScene(const std::string& name) const { return _scenes.contains(name); }

Tasks::Task<std::shared_ptr<SceneInstance>> AssetSystem::LoadSceneAsync(std::string name) {
    auto self = shared_from_this();
    Loop::AssertMainThread("AssetSystem");
    std::string error;
    std::shared_ptr<SceneInstance> scene;
    if (const auto it = _scenes.find(name); it == _scenes.end()) {
        error = std::string(TAG) + "No scene with key " + Quoted(name);
    } else if (auto root = it->second()) {
        scene = std::make_shared<SceneInstance>(name, std::move(root));
        // Listed before the wait, so LoadedSceneNames includes the scene before the caller has it.
        _loadedScenes.push_back(scene);
    } else {
        error = std::string(TAG) + "The builder of scene " + Quoted(name) + " made nothing";
    }
    if (!scene) Log::Error(error);
    co_await Tasks::NextFrame();
    if (!scene) throw AssetLoadException(error);
    co_return scene;
}

Tasks::Task<void> AssetSystem::UnloadSceneAsync(std::shared_ptr<SceneInstance> scene) {
    auto self = shared_from_this();
    Loop::AssertMainThread("AssetSystem");
    // Matches the instance, not the name: with two copies of a scene loaded, the other one stays.
    const auto it = std::find(_loadedScenes.begin(), _loadedScenes.end(), scene);
    if (!scene || it == _loadedScenes.end()) {
        Log::Error(std::string(TAG) + "Unload of " + (scene ? "scene " + Quoted(scene->Name()) : std::string("nothing")) +
                   ", which is not loaded (unloaded twice?)");
    } else {
        // The scene is off the list and marked unloaded before its objects go, so code running
        // during Destroy already sees it as unloaded. A scene that is not listed is logged, and
        // the task still finishes normally.
        _loadedScenes.erase(it);
        scene->_loaded = false;
        if (scene->_root) scene->_root->Destroy();
    }
    co_await Tasks::NextFrame();
}

// Names come in load order, one for each copy, so a scene loaded twice appears twice.
std::vector<std::string> AssetSystem::LoadedSceneNames() const {
    std::vector<std::string> names;
    names.reserve(_loadedScenes.size());
    for (const auto& scene : _loadedScenes) names.push_back(scene->Name());
    return names;
}

}  // namespace Engine::Assets
