#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetCast.h"
#include "game/Services/AssetLoader/ILoader.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

class IAssetLoader : public ILoader {
public:
    // A built-in resource as a T, at once; missing or of another type gives null.
    template <typename T>
    std::shared_ptr<T> LoadFromResources(const std::string& path) {
        return Engine::Assets::AssetAs<T>(LoadObjectFromResources(path));
    }

    // The untyped load under LoadFromResources.
    virtual std::shared_ptr<Engine::Assets::Object> LoadObjectFromResources(const std::string& path) = 0;
    // The resource, or null when it is missing.
    virtual Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadFromResourcesAsync(std::string path) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
