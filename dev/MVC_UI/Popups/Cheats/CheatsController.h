/*
 * Declares the controller of a debug popup whose view raises one event per button. The public
 * methods without arguments line up with the argument-free events, while AddCoins takes the typed
 * amount as text. The subscriptions kept as members tie the two sides together, and the services
 * behind the actions are shared pointers held for the controller's lifetime. A configuration
 * refresh is split off into a static coroutine, so that its run does not depend on this object.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dev/MVC_UI/Popups/Cheats/CheatsModel.h"
#include "dev/MVC_UI/Popups/Cheats/CheatsView.h"
#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Event.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Cheats {

// Testers change the player's state from inside the game. Shown only outside production;
// the reward cheats queue rewards that closing the popup performs.
class CheatsController : public BasePopupController<CheatsModel, CheatsView> {
public:
    using BoostersData = Services::Configs::Providers::LocalConfig::ScriptableData::BoostersData;

    // How long the menu stays blocked before a configuration refresh starts.
    static constexpr int REFRESH_WAIT_MS = 2000;

    // Seven of these services have a field below. The canvas parent, both loaders, the user data
    // listener and the analytics have none in this class, and _boostersData has no matching
    // argument.
    CheatsController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                     std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                     std::shared_ptr<Services::User::IUserService> userService,
                     std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                     std::shared_ptr<Services::Configs::IConfigService> configService,
                     std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                     std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                     std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService,
                     std::shared_ptr<Engine::DI::SignalBus> signalBus,
                     std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                     std::shared_ptr<Services::Boosters::IBoosterService> boosterService);

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Dispose() override;

    void Close();
    // The text arrives as the keypad left it: it can be empty, a lone "-", or nineteen nines,
    // which is more than the signed 64-bit maximum of 9223372036854775807.
    void AddCoins(const std::string& text);
    void AddStar();
    void AddStars();
    void IncreaseSegmentByOne();
    void DecreaseSegmentByOne();
    void ResetProfile();
    void ChangeBot();
    void EmptyFlock();
    void GetRewardsLikeWinGame();
    void OpenBoosterSlot();
    // Button numbers start at one and the values passed on start at zero, so AddBooster3 passes 2.
    // The view's events carry no argument, hence one wrapper per button.
    void AddBooster1() { AddBooster(0); }
    void AddBooster2() { AddBooster(1); }
    void AddBooster3() { AddBooster(2); }
    void RemoveBooster1() { RemoveBooster(0); }
    void RemoveBooster2() { RemoveBooster(1); }
    void RemoveBooster3() { RemoveBooster(2); }

protected:
    // CheatsModel has no default constructor, so the segment number and bot level must be known
    // before the model is made.
    Engine::Tasks::Task<std::shared_ptr<CheatsModel>> CreateModelAsync() override;
    Engine::Tasks::Task<CheatsView*> CreateViewAsync() override;

private:
    // No field stores a profile. The pointer is returned by value and keeps the profile alive
    // while the caller holds it.
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const;
    void AddBooster(int boosterId);
    void RemoveBooster(std::size_t index);
    // Blocks the menu, waits, downloads the live configurations again and lifts the block,
    // whether or not the download worked. Holds its services itself: nobody awaits it.
    static Engine::Tasks::Task<void> RefreshConfigsAsync(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                                         std::shared_ptr<Services::Configs::IConfigService> configs);
    void StartRefresh();

    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::Rewards::IRewardService> _rewardService;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    std::shared_ptr<const BoostersData> _boostersData;
    // This vector takes subscriptions of events without arguments. The coins event passes a
    // string, so its subscription has a member of its own.
    std::vector<Engine::Reactive::Event<>::Subscription> _subscriptions;
    Engine::Reactive::Event<const std::string&>::Subscription _addCoinsSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Cheats
