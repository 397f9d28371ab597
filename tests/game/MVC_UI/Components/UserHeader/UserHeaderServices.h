/*
 * Supplies the services a user header needs in a test: shipped header states and avatars, and a
 * shop catalogue that starts empty. The constructor registers the configurations with a fake
 * config service, and Bind then puts that service, the avatars and the caller's loader and tween
 * manager into a container. The members stay open to the test, which can fill the catalogue or
 * replace the header states before a header is built.
 */
#pragma once

#include <memory>

#include "engine/DI/DiContainer.h"
#include "engine/Tween/TweenManager.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/Interfaces/IHeaderViewConfig.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/HeaderViewConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RamfoldTests::UserHeader {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace LocalConfig = QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig;
using QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase;

// A catalogue the test fills in; empty, nothing is free.
class ShopContent final : public Configs::IShopContent {
public:
    const std::vector<std::shared_ptr<const Configs::IShopSection>>& ShopSections() const override { return sections; }
    // ShopSections hands out a reference to this vector, so sections pushed here show up in later
    // calls without registering the catalogue again.
    std::vector<std::shared_ptr<const Configs::IShopSection>> sections;
};

// The shipped header states and avatars, the test's shop catalogue.
struct UserHeaderServices {
    UserHeaderServices() {
        auto states = std::make_shared<LocalConfig::ConfigData::HeaderViewConfigData>();
        states->SetData(LocalConfig::LocalAssetJson::Load<LocalConfig::ScriptableData::HeaderViewSettings>());
        headerStates = states;
        // The lambdas read the members when they are called, so a test may assign another
        // headerStates after construction. They also capture this, so the object must stay at its
        // address while configs can still call them.
        configs->Provide<Configs::IHeaderViewConfig>([this](int) { return headerStates; });
        configs->Provide<Configs::IShopContent>([this](int) { return shop; });
    }

    // What the header resolves from the scene's container.
    void Bind(Engine::DI::DiContainer& container, std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader> assets,
              std::shared_ptr<Engine::Tween::TweenManager> tweens) const {
        // Each service is bound under the type named in the angle brackets, so the fake config
        // service is found as IConfigService.
        container.BindInstance<Configs::IConfigService>(configs);
        container.BindInstance<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader>(std::move(assets));
        container.BindInstance<ProfileAvatarsDatabase>(avatars);
        container.BindInstance<Engine::Tween::TweenManager>(std::move(tweens));
    }

    // This and the other default values are in place before the constructor body runs, which is
    // why the body can call configs straight away.
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<Configs::IHeaderViewConfig> headerStates;
    std::shared_ptr<ShopContent> shop = std::make_shared<ShopContent>();
    std::shared_ptr<ProfileAvatarsDatabase> avatars = LocalConfig::LocalAssetJson::Load<ProfileAvatarsDatabase>();
};

}  // namespace RamfoldTests::UserHeader
