#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Render/Sprite.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderModel.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderView.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/HeaderViewType.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"
#include "game/Services/User/Data/IShopItemLimitData.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

// The user header's controller, a component of the header's template. It
// follows the profile's coins, stars and avatar, applies the configured
// element states of its view type, lights the shop badge while a free shop
// item can be claimed, and opens the shop, the settings or the main menu.
// Analytics context "Topbar_<view type>". Main thread only.
class UserHeaderController : public BaseComponentController<UserHeaderModel, UserHeaderView> {
public:
    using HeaderViewType = Services::Configs::ScriptableData::HeaderViewType;
    using ButtonType = UserHeaderView::ButtonType;

    using BaseComponentController::Construct;
    // Injected when the template is made; starts Initialize without waiting for it.
    void Construct(std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                   std::shared_ptr<const Player::ProfileAvatarsDatabase> playerAvatarDatabase,
                   std::shared_ptr<Services::Configs::IConfigService> configService,
                   std::shared_ptr<Services::User::IUserService> userService);

    // Set by the template, before Construct.
    void SetHeaderViewType(HeaderViewType type) { _headerViewType = type; }
    // A free item the player can claim now: offered at the level, not bought out, resting no more
    // (its saved cooldown less the time away, or the daily lock before a new day).
    static bool IsFreeShopItemClaimable(const Services::Configs::IShopItem& item,
                                        Services::User::Data::IShopItemLimitData* limits, int level, double secondsAway,
                                        bool newDay);
    HeaderViewType GetHeaderViewType() const { return _headerViewType; }
    // "Topbar_MainMenu" or "Topbar_Shop".
    std::string Context() const;

    void OnButtonClicked(ButtonType buttonType);
    void Dispose() override;

    bool IsInitialized() const { return _initialized; }

protected:
    Engine::Tasks::Task<std::shared_ptr<UserHeaderModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();
    // The avatar picture of that id, or none when it can not be loaded (logged).
    Engine::Tasks::Task<std::shared_ptr<const Engine::Render::Texture>> GetUserSprite(std::string iconId);
    Engine::Tasks::Task<void> ProfileIconChanged(std::string iconId);
    Engine::Tasks::Task<void> SetFreeShopItemAvailableStatus();
    void CoinsValueChanged(std::int64_t coins);
    void StarsValueChanged(int stars);
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const;
    // Shows the screen when this scene has it; asking the loader for a missing one would hide the current screen.
    template <class TScreen>
    void ShowScreenIfBound(const std::string& source);

    HeaderViewType _headerViewType = HeaderViewType::MainMenu;
    std::shared_ptr<Services::AssetLoader::IAssetLoader> _assetLoader;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<const Player::ProfileAvatarsDatabase> _playerAvatarDatabase;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _disposable;
    Engine::Reactive::Event<ButtonType>::Subscription _buttonClicked;
    // Outlives the component, so late loads can tell it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader
