#pragma once

#include <memory>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpScreenLauncher.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsModel.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsView.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/Animations/RewardLevelUpIconDatabase.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/Signals/LevelUpPopupClosedSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// The main menu's level bar. Every change of the player's stars animates it; a level-up blocks
// the menu, fills the bar and hands over to the level-up launcher; the collected popup restarts
// the bar on the new level and unblocks. After each animation that ends without a level-up
// waiting, the push-notification permission is asked for 1500 ms later. Main thread only.
class LevelStarsController final : public BaseComponentController<LevelStarsModel, LevelStarsView> {
public:
    static constexpr float PERMISSION_REQUEST_DELAY_SECONDS = 1.5F;

    using BaseComponentController::Construct;
    void Construct(std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                   std::shared_ptr<Engine::DI::SignalBus> signalBus,
                   std::shared_ptr<Popups::LevelUp::LevelUpScreenLauncher> levelUpScreenLauncher,
                   std::shared_ptr<const Services::Rewards::Animations::RewardLevelUpIconDatabase> rewardLevelUpIconDatabase,
                   std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase);
    ~LevelStarsController() override;

    void Dispose() override;

    void OnLevelUp();
    void OnConfigurationsUpdated();
    void StarsValueChanged(int stars);
    void OnSliderAnimationFinished();
    void OnLevelUpPopupClosed();
    void SetTooltipDisabled();

    RewardViewData GetRewardViewData() const;
    bool IsLevelRaised() const { return _isLevelRaised; }
    bool IsTooltipActive() const { return _isTooltipActive; }
    bool IsStarted() const { return _started; }
    // Main-menu blocks this bar holds now.
    int HeldMenuBlocks() const { return _heldMenuBlocks; }

    // The next level-up's reward from its configuration (null: none); throws std::out_of_range
    // for an unlock type outside the five kinds.
    static RewardViewData GetRewardViewData(
        const Services::Configs::ILevelUpRewardsConfig* config,
        const Services::Rewards::Animations::RewardLevelUpIconDatabase* rewardLevelUpIconDatabase,
        const Services::Rewards::Animations::RewardSpriteDatabase* rewardSpriteDatabase);
    static int GetRewardContentAmount(const Services::Configs::IReward* firstReward);
    static std::string GetRewardContentAmountSign(const Services::Configs::IReward* firstReward);

protected:
    Engine::Tasks::Task<std::shared_ptr<LevelStarsModel>> CreateModelAsync() override;
    void OnEnable() override;

private:
    Engine::Tasks::Task<void> Initialize();
    Engine::Tasks::Task<void> OnNextLevelRewardClicked();
    void TryFirePushNotificationPermissionSignal();
    void LowerMenuBlocks();

    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Popups::LevelUp::LevelUpScreenLauncher> _levelUpScreenLauncher;
    std::shared_ptr<const Services::Rewards::Animations::RewardLevelUpIconDatabase> _rewardLevelUpIconDatabase;
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> _rewardSpriteDatabase;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _disposable;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    bool _isLevelRaised = false;
    bool _isTooltipActive = false;
    bool _started = false;
    bool _disposed = false;
    int _heldMenuBlocks = 0;

    Engine::Reactive::Event<>::Subscription _rewardClicked;
    Engine::Reactive::Event<>::Subscription _sliderFinished;
    Engine::Reactive::Event<>::Subscription _levelUp;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::DI::SignalSubscriptionId _popupClosed = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
