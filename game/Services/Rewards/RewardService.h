#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DI/Hooks.h"
#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Cancellation.h"
#include "game/ApplicationStateFacade/ApplicationStateFacade.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/Rewards/RewardFabric.h"
#include "game/Services/User/Data/RewardSaveData.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

class RewardService final : public IRewardService,
                            public Engine::DI::IDisposable,
                            public std::enable_shared_from_this<RewardService> {
public:
    RewardService(std::shared_ptr<LevelStars::ILevelService> levelService,
                  std::shared_ptr<User::IUserService> dataService,
                  std::shared_ptr<ApplicationState::ApplicationStateFacade> applicationStateFacade,
                  std::shared_ptr<Engine::DI::SignalBus> signalBus,
                  std::shared_ptr<User::IUserDataEventListener> userDataEventListener,
                  std::shared_ptr<Boosters::IBoosterService> boosterService);
    ~RewardService() override;

    // May start on a worker thread; everything it touches belongs to the main thread,
    // so it moves there first.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "RewardService"; }
    void Dispose() override;

    Engine::Reactive::Event<const RewardPtr&>& RewardPerformed() override { return _rewardPerformedEvent; }
    RewardList GetWinGameRewards(int survivingSheepAmount) override;
    RewardList GetLevelUpRewards() override;
    RewardList GetRewardsByIRewardConfig(const ConfigRewardList& configRewards) override;
    void AddReward(RewardPtr reward) override;
    void AddReward(const RewardList& rewards, const std::string& source, User::BalanceChangeReason reason) override;
    void UpdateReward(const RewardList& rewards) override;
    void SetAnimationLauncher(std::shared_ptr<IRewardAnimationLauncher> launcher) override;
    Engine::Tasks::Task<void> PerformRewards(std::function<void()> onRewardAdded = {}) override;
    void PerformRewardsWithoutAnimation() override;
    RewardList& GetRewards() override { return _rewards; }
    bool IsRewardsContainsBoosters(const RewardList& rewards) const override;

private:
    // A coins or sheep reward waiting to be reported once it is applied.
    struct BalanceReport {
        RewardPtr reward;
        Configs::RewardTypeId balanceType;
        std::string source;
        User::BalanceChangeReason reason;
    };

    Engine::Tasks::Task<void> RunRewards(std::function<void()> onRewardAdded);
    void EndRun();
    bool IsPending(const RewardPtr& reward) const;
    // Applies one pending reward, reports it when it was added with a source, and drops it.
    void ApplyPending(const RewardPtr& reward);
    // Removes one saved entry equal to `reward` from the profile's saved copy.
    void DropSavedCopy(const RewardTypes::IReward& reward);
    // The profile's saved copy becomes the pending list; the user record's auto-save writes it.
    void SavePendingRewards();
    std::shared_ptr<User::Data::IUserProfile> Profile() const;

    void InitUnclaimedRewards();
    void OnApplicationSuspendServices();
    void SaveUnClaimedRewards();
    RewardPtr ConvertRewardSaveDataToReward(const User::Data::RewardSaveData& saved) const;
    std::optional<User::Data::RewardSaveData> ConvertRewardToSavedData(const RewardTypes::IReward& reward) const;

    static constexpr int _defaultAnimationMillisecondsDelay = 500;

    std::shared_ptr<LevelStars::ILevelService> _levelService;
    std::shared_ptr<User::IUserService> _dataService;
    std::shared_ptr<ApplicationState::ApplicationStateFacade> _applicationStateFacade;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
    std::shared_ptr<Boosters::IBoosterService> _boosterService;
    RewardFabric _rewardFabric;

    RewardList _rewards;
    std::vector<BalanceReport> _balanceReports;
    bool _rewardPerformed = false;
    // The saved rewards are in the pending list and the service is not disposed.
    bool _restored = false;
    std::weak_ptr<IRewardAnimationLauncher> _rewardAnimationLauncher;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    Engine::Reactive::Event<const RewardPtr&> _rewardPerformedEvent;
    Engine::Reactive::Event<>::Subscription _suspendSubscription;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards
