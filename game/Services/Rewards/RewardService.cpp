/*
 * Keeps the list of rewards the player has earned but not yet received, and mirrors it into the
 * user profile so that it survives a restart. InitializeAsync restores the saved rewards first;
 * until then, and after Dispose, the list is not saved. The getters only build rewards, AddReward
 * makes them pending, and a run applies them one by one, with or without animation. Each apply
 * first removes the saved entry, then grants the reward, reports a balance change if one was
 * recorded, and drops the reward from the list.
 */
#include "game/Services/Rewards/RewardService.h"

#include <algorithm>
#include <utility>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Threading.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Rewards/RewardRegistry.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "game/Signals/MainMenuBlockSignal.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

using Engine::Tasks::Task;
using User::Data::RewardSaveData;
using namespace RewardTypes;

namespace {
constexpr std::string_view LOG_HEADER = "[RewardService] :";
}

RewardService::RewardService(std::shared_ptr<LevelStars::ILevelService> levelService,
                             std::shared_ptr<User::IUserService> dataService,
                             std::shared_ptr<ApplicationState::ApplicationStateFacade> applicationStateFacade,
                             std::shared_ptr<Engine::DI::SignalBus> signalBus,
                             std::shared_ptr<User::IUserDataEventListener> userDataEventListener,
                             std::shared_ptr<Boosters::IBoosterService> boosterService)
    : _levelService(std::move(levelService)),
      _dataService(std::move(dataService)),
      _applicationStateFacade(std::move(applicationStateFacade)),
      _signalBus(std::move(signalBus)),
      _userDataEventListener(std::move(userDataEventListener)),
      _boosterService(std::move(boosterService)),
      _rewardFabric(_dataService, _boosterService, _levelService) {}

RewardService::~RewardService() { Dispose(); }

Task<void> RewardService::InitializeAsync() {
    // Copied: still readable if the service is gone by the time the start-up wakes.
    const auto token = _cancellationTokenSource.Token();
    if (!Engine::Loop::FrameLoop::Main().IsMainThread()) co_await Engine::Tasks::SwitchToMainThread();
    // Disposed while the switch waited: a subscription now would save rewards for a service that is gone.
    token.ThrowIfCancellationRequested();
    InitUnclaimedRewards();
    // Set after the restore, so the first save writes a list that already holds the restored
    // rewards and does not wipe them.
    _restored = true;
    if (_applicationStateFacade) {
        _suspendSubscription =
            _applicationStateFacade->ApplicationSuspendServices().Subscribe([this] { OnApplicationSuspendServices(); });
    }
}

// Also called by the destructor, so it may run twice. Pending rewards are not written here; the
// copy last stored in the profile is what remains.
void RewardService::Dispose() {
    _cancellationTokenSource.Cancel();
    _restored = false;
    _suspendSubscription.Dispose();
}

// Looked up anew on each call. A missing service, missing data or missing profile gives null,
// which callers have to check.
std::shared_ptr<User::Data::IUserProfile> RewardService::Profile() const {
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

// Returns a single coins reward that is not pending yet; the caller has to pass it to AddReward.
// Without a configuration the list is empty.
IRewardService::RewardList RewardService::GetWinGameRewards(int survivingSheepAmount) {
    const auto config = _levelService ? _levelService->GetWinRewardsConfig() : nullptr;
    if (!config) {
        DebugManager::WriteError("There is no win rewards configuration of the current level; no coins are granted",
                                 LOG_HEADER);
        return {};
    }
    // With 50 coins, 3 surviving sheep and a bonus of 10 each, this is 50 + 3 * 10 = 80.
    const int coins = config->CoinsAmount() + survivingSheepAmount * config->BonusCoinPerSurvivingSheep();
    return {std::make_shared<CoinsReward>(coins, _dataService)};
}

IRewardService::RewardList RewardService::GetLevelUpRewards() {
    const auto config = _levelService ? _levelService->GetPreviousLevelUpRewardsConfig() : nullptr;
    if (!config) {
        DebugManager::WriteError("There is no level-up rewards configuration of the completed level", LOG_HEADER);
        return {};
    }
    return GetRewardsByIRewardConfig(config->Rewards());
}

// Null entries are logged and skipped, so the result can be shorter than the input. A type the
// fabric does not know throws, and then no list is returned at all.
IRewardService::RewardList RewardService::GetRewardsByIRewardConfig(const ConfigRewardList& configRewards) {
    RewardList rewards;
    rewards.reserve(configRewards.size());
    for (const auto& configReward : configRewards) {
        if (!configReward) {
            DebugManager::WriteError("A configured reward is missing; it is skipped", LOG_HEADER);
            continue;
        }
        rewards.push_back(_rewardFabric.GetRewardInstance(*configReward));
    }
    return rewards;
}

// A reward added this way has no source, so applying it sends no balance report.
void RewardService::AddReward(RewardPtr reward) {
    if (!reward) return;
    _rewards.push_back(std::move(reward));
    SavePendingRewards();
}

// Remembers source and reason for coins and sheep next to the pending reward. The list is saved
// once at the end, not per reward. The reports live in memory only, so a reward restored after a
// restart is applied without one.
void RewardService::AddReward(const RewardList& rewards, const std::string& source,
                              User::BalanceChangeReason reason) {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        _rewards.push_back(reward);
        // Reported when applied: before that the wallet has not changed yet.
        if (dynamic_cast<const CoinsReward*>(reward.get())) {
            _balanceReports.push_back({reward, Configs::RewardTypeId::Coins, source, reason});
        } else if (dynamic_cast<const EnergyReward*>(reward.get())) {
            _balanceReports.push_back({reward, Configs::RewardTypeId::Sheep, source, reason});
        }
    }
    SavePendingRewards();
}

// Replaces the whole pending list. A run in progress notices this through IsPending and skips the
// rewards that are gone.
void RewardService::UpdateReward(const RewardList& rewards) {
    _rewards.clear();
    for (const auto& reward : rewards)
        if (reward) _rewards.push_back(reward);
    // A replaced reward is never applied, so it is never reported either.
    std::erase_if(_balanceReports, [this](const BalanceReport& report) { return !IsPending(report.reward); });
    SavePendingRewards();
}

// Held weakly, so the caller has to keep the launcher alive. Once it is gone, runs fall back to a
// fixed delay.
void RewardService::SetAnimationLauncher(std::shared_ptr<IRewardAnimationLauncher> launcher) {
    _rewardAnimationLauncher = launcher;
}

// Only BoosterReward counts; a reward that opens a booster slot does not. Null entries are
// ignored.
bool RewardService::IsRewardsContainsBoosters(const RewardList& rewards) const {
    return std::any_of(rewards.begin(), rewards.end(),
                       [](const RewardPtr& r) { return r && dynamic_cast<const BoosterReward*>(r.get()); });
}

// Compares pointers, not contents, so two coins rewards of the same amount remain distinct.
bool RewardService::IsPending(const RewardPtr& reward) const {
    return std::find(_rewards.begin(), _rewards.end(), reward) != _rewards.end();
}

// The reward has to be pending, and the reference must not point into _rewards, since the last
// step erases from that list. Both runs pass elements of their own copy.
void RewardService::ApplyPending(const RewardPtr& reward) {
    // The record may be written at any change of the wallets (and, without a frame loop, from inside
    // the apply), long before the run ends: a saved copy still listing this reward would grant it
    // again at the next start.
    DropSavedCopy(*reward);
    reward->ApplyRewardToPlayer();
    const auto report = std::find_if(_balanceReports.begin(), _balanceReports.end(),
                                     [&](const BalanceReport& r) { return r.reward == reward; });
    if (report != _balanceReports.end()) {
        // Moved out and erased before the listener is called, so the listener can add rewards
        // without disturbing an iterator still in use.
        const auto done = std::move(*report);
        _balanceReports.erase(report);
        if (_userDataEventListener) _userDataEventListener->BalanceChanged(done.balanceType, done.reason, done.source);
    }
    // Erases one occurrence only: an object added twice is pending twice and is applied twice.
    if (const auto it = std::find(_rewards.begin(), _rewards.end(), reward); it != _rewards.end()) _rewards.erase(it);
}

void RewardService::DropSavedCopy(const IReward& reward) {
    const auto profile = Profile();
    const auto saved = profile ? profile->Rewards() : nullptr;
    if (!saved || saved->empty()) return;
    auto name = RewardRegistry::FullNameOf(reward);
    if (!name) return;
    const auto* booster = dynamic_cast<const BoosterReward*>(&reward);
    // Built with the same fields as ConvertRewardToSavedData, 0 standing for the id of a reward
    // that is no booster, so that it compares equal to the saved entry.
    const RewardSaveData entry{std::move(*name), booster ? booster->BoosterId() : 0, reward.Amount()};
    const auto it = std::find(saved->begin(), saved->end(), entry);
    if (it == saved->end()) return;
    // A new list through the setter, so the change is saved like any other.
    auto rest = std::make_shared<std::vector<RewardSaveData>>(*saved);
    // The position found in the old list is carried over to the copy. Of two equal saved entries,
    // say two coins rewards of 100, one goes and the other stays.
    rest->erase(rest->begin() + (it - saved->begin()));
    profile->SetRewards(std::move(rest));
}

// Rebuilds the saved list from scratch instead of patching it. A reward that cannot be converted
// is left out of the copy but stays pending.
void RewardService::SavePendingRewards() {
    // Before the saved rewards are back in the pending list, the list would replace them; after
    // disposal, the rewards belong to nobody.
    if (!_restored) return;
    const auto profile = Profile();
    if (!profile) return;
    auto saved = std::make_shared<std::vector<RewardSaveData>>();
    saved->reserve(_rewards.size());
    for (const auto& reward : _rewards)
        if (auto entry = ConvertRewardToSavedData(*reward)) saved->push_back(std::move(*entry));
    profile->SetRewards(std::move(saved));
}

// While a run is in progress, a further call returns a finished task and its callback is not
// called.
Task<void> RewardService::PerformRewards(std::function<void()> onRewardAdded) {
    if (_rewardPerformed) return Engine::Tasks::CompletedTask();
    return RunRewards(std::move(onRewardAdded));
}

// Blocks the main menu, then for each pending reward raises the event, waits for the animation or
// the delay, and applies it. Every wait lets other code change the pending list, hence the
// repeated IsPending checks.
Task<void> RewardService::RunRewards(std::function<void()> onRewardAdded) {
    // A run that is waiting when the scene goes keeps the service until it has ended.
    const auto keepAlive = weak_from_this().lock();
    _signalBus->Fire(Signals::MainMenuBlockSignal(true));
    _rewardPerformed = true;
    try {
        // A copy, because applying erases from _rewards and other callers may add to it during a
        // wait.
        const RewardList run = _rewards;
        for (const auto& reward : run) {
            // Another caller may have applied or replaced it meanwhile; applying it again would grant it twice.
            if (!IsPending(reward)) continue;
            // Raised before the animation and the apply, so listeners still see the player's state
            // without this reward.
            if (_rewardPerformedEvent.Count() > 0) _rewardPerformedEvent.Raise(reward);
            if (const auto launcher = _rewardAnimationLauncher.lock()) {
                auto animation = launcher->PerformAnimation(reward);
                co_await std::move(animation);
            } else {
                // Tied to the service's token, so Dispose can cut the delay short; the launcher's
                // animation gets no token.
                auto wait = Engine::Tasks::Delay(_defaultAnimationMillisecondsDelay, _cancellationTokenSource.Token());
                co_await std::move(wait);
            }
            // Checked again after the wait: PerformRewardsWithoutAnimation may have applied the
            // reward, or UpdateReward replaced it, in the meantime.
            if (!IsPending(reward)) continue;
            ApplyPending(reward);
        }
        // Rewards added during the run stay pending for the next one, and saved.
        SavePendingRewards();
    } catch (...) {
        // Otherwise the menu would stay blocked and no later run could start.
        EndRun();
        throw;
    }
    EndRun();
    // Called after EndRun, so the callback may start the next run. It is not reached when the run
    // ends with an exception.
    if (onRewardAdded) onRewardAdded();
}

// Undoes both steps at the start of RunRewards, and is called on the normal and on the failing
// path.
void RewardService::EndRun() {
    _signalBus->Fire(Signals::MainMenuBlockSignal(false));
    _rewardPerformed = false;
}

// Applies everything at once, without blocking the menu or raising the event. It may be called
// while an animated run is waiting; that run then finds its rewards no longer pending and skips
// them.
void RewardService::PerformRewardsWithoutAnimation() {
    const RewardList run = _rewards;
    for (const auto& reward : run)
        if (IsPending(reward)) ApplyPending(reward);
    SavePendingRewards();
}

// Appends to the list, so rewards added before initialization stay in front. The saved copy is
// left as it is.
void RewardService::InitUnclaimedRewards() {
    const auto profile = Profile();
    if (!profile) {
        DebugManager::WriteError("There is no user profile; no saved rewards are restored", LOG_HEADER);
        return;
    }
    const auto saved = profile->Rewards();
    if (!saved || saved->empty()) return;
    // An entry of unknown type gives null and is dropped from the pending list, so the next save
    // no longer contains it.
    for (const auto& entry : *saved)
        if (auto reward = ConvertRewardSaveDataToReward(entry)) _rewards.push_back(std::move(reward));
}

void RewardService::OnApplicationSuspendServices() { SaveUnClaimedRewards(); }

void RewardService::SaveUnClaimedRewards() {
    // With nothing pending, the profile's copy is not touched.
    if (_rewards.empty()) return;
    // Tested here because SavePendingRewards returns silently when there is no profile.
    if (!Profile()) {
        DebugManager::WriteError("There is no user profile; pending rewards are not saved", LOG_HEADER);
        return;
    }
    SavePendingRewards();
}

// The registry creates rewards without their extra services, so these are set here by class,
// matching what RewardFabric does for configured rewards. A new class that needs a service has to
// be handled in both places.
IRewardService::RewardPtr RewardService::ConvertRewardSaveDataToReward(const RewardSaveData& saved) const {
    auto reward = RewardRegistry::Create(saved.RewardType, saved.Id, saved.Amount, _dataService);
    if (!reward) {
        DebugManager::WriteError("Saved reward type \"" + saved.RewardType + "\" is unknown; the reward is skipped",
                                 LOG_HEADER);
        return nullptr;
    }
    if (const auto stars = std::dynamic_pointer_cast<StarsReward>(reward)) {
        stars->SetLevelService(_levelService);
    } else if (const auto slot = std::dynamic_pointer_cast<BoosterSlotReward>(reward)) {
        slot->SetBoosterService(_boosterService);
    } else if (const auto booster = std::dynamic_pointer_cast<BoosterReward>(reward)) {
        booster->SetBoosterService(_boosterService);
    }
    return reward;
}

// The inverse of ConvertRewardSaveDataToReward. Only class name, booster id and amount are kept;
// services are set again on restore.
std::optional<RewardSaveData> RewardService::ConvertRewardToSavedData(const IReward& reward) const {
    auto name = RewardRegistry::FullNameOf(reward);
    if (!name) {
        DebugManager::WriteError("A pending reward of an unregistered class cannot be saved", LOG_HEADER);
        return std::nullopt;
    }
    const auto* booster = dynamic_cast<const BoosterReward*>(&reward);
    return RewardSaveData{std::move(*name), booster ? booster->BoosterId() : 0, reward.Amount()};
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards
