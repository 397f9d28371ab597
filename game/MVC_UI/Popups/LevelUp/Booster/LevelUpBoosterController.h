/*
 * Declares the controller of the booster level-up, which sits on LevelUpPopup and adds what is
 * special to a gifted booster: the card's content, the view with its animation, and the steps
 * after collecting. The shared popup work stays in the base class, reached through the overrides
 * below. The booster catalogue may be null, in which case the card stays empty and an error is
 * logged.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/DI/DiContainer.h"
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterModel.h"
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterView.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpPopup.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// The level-up that gifts a booster the player does not hold yet: its card, then the booster is
// equipped and the menu's tutorial step may start.
class LevelUpBoosterController final : public LevelUpPopup<LevelUpBoosterModel, LevelUpBoosterView> {
public:
    using BoostersData = Services::Configs::Providers::LocalConfig::ScriptableData::BoostersData;

    // container: the main scene's, for the booster animations' templates; kept weakly.
    LevelUpBoosterController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                             std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                             std::shared_ptr<Services::Audio::IAudioService> audioService,
                             std::shared_ptr<Services::User::IUserService> dataService,
                             std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                             std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                             std::shared_ptr<Engine::DI::SignalBus> signalBus,
                             std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                             std::shared_ptr<const BoostersData> boostersData,
                             std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                             std::weak_ptr<Engine::DI::DiContainer> container = {});

    // Redraws the card on every call; a list that is empty or holds no booster leaves an empty
    // card with id -1.
    void SetRewards(const RewardList& rewards) override;

    // Passes the base class a callback that sends the booster analytics first and then runs the
    // booster follow-up.
    void OnCollectClicked() override;

protected:
    Engine::Tasks::Task<LevelUpBoosterView*> CreateViewAsync() override;

private:
    // Does nothing while there is no model, so rewards set before the model exists do not reach
    // the card through this call.
    void SetupRewardInfo();

    std::shared_ptr<Services::Audio::IAudioService> _audioService;
    std::shared_ptr<Services::User::IUserService> _dataService;
    // Read only, and checked for null before each lookup.
    std::shared_ptr<const BoostersData> _boostersData;
    // A default-made pointer behaves like an expired one: lock() gives null, so its user has to
    // cope with having no container.
    std::weak_ptr<Engine::DI::DiContainer> _container;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
