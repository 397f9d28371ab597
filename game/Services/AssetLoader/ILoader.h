#pragma once

#include <memory>
#include <string>

#include "engine/Assets/AssetCast.h"
#include "engine/Assets/Object.h"
#include "engine/Tasks/Task.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

// Loading and instantiating assets by key. Failures end the returned task
// with an exception; nothing is logged here, callers decide.
class ILoader : public IInitialize {
public:
    ~ILoader() override = default;

    // The asset as a T; an asset of another type gives null.
    template <typename T>
    Engine::Tasks::Task<std::shared_ptr<T>> LoadAsync(std::string key) {
        auto load = LoadObjectAsync(std::move(key));
        auto asset = co_await std::move(load);
        co_return Engine::Assets::AssetAs<T>(asset);
    }

    // The untyped load under LoadAsync.
    virtual Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadObjectAsync(std::string key) = 0;
    virtual Engine::Tasks::Task<std::shared_ptr<Engine::Assets::GameObject>> CreateInstanceAsync(
        std::string assetPath, std::shared_ptr<Engine::Assets::GameObject> root) = 0;
    virtual void ReleaseInstance(const std::shared_ptr<Engine::Assets::Object>& instance) = 0;
    virtual void ReleaseAllInstances() = 0;

protected:
    ILoader() = default;
    ILoader(const ILoader&) = default;
    ILoader& operator=(const ILoader&) = default;
};

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
