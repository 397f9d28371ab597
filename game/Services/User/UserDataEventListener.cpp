/*
 * Derives how far a balance moved by comparing the profile's present amount with the one cached at
 * the last report, then raises a currency event with the difference. Start waits for the user
 * record, seeds the cache and only then subscribes to level-ups. Coin and flock changes must be
 * reported after they are applied to the profile, while booster changes bring their own amount and
 * leave the cache alone.
 */
#include "game/Services/User/UserDataEventListener.h"

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::User {

using Configs::RewardTypeId;

UserDataEventListener::UserDataEventListener(std::shared_ptr<IUserService> userService,
                                             std::shared_ptr<LevelStars::ILevelService> levelService,
                                             std::shared_ptr<const BoostersData> boostersData)
    : _userService(std::move(userService)),
      _levelService(std::move(levelService)),
      _boostersData(std::move(boostersData)) {}

// Start uses members of this object after its wait, so a wait still running is cancelled here.
// Dispose may have run already and has to tolerate the repeat.
UserDataEventListener::~UserDataEventListener() { Dispose(); }

void UserDataEventListener::Initialize() { Engine::Tasks::Forget(Start()); }

Engine::Tasks::Task<void> UserDataEventListener::Start() {
    // The condition holds its own reference to the user service, so polling it does not go through
    // this object.
    auto waitForRecord = Engine::Tasks::WaitUntil([users = _userService] { return users->GetData() != nullptr; },
                                                  _cancellationTokenSource.Token());
    co_await std::move(waitForRecord);

    if (const auto profile = Profile()) {
        _cachedUserData.UserId = profile->UserId().value_or("");
        // A wallet missing from the profile is cached as 0, so its first reported amount would
        // count wholly as added.
        _cachedUserData.Coins = profile->Coins() ? profile->Coins()->GetAmount() : 0;
        _cachedUserData.Energy = profile->Energy() ? profile->Energy()->GetAmount() : 0;
        _cachedUserData.Level = profile->Level();
    }
    _levelUpSubscription = _levelService->LevelUp().Subscribe([this] { LevelChange(); });
}

void UserDataEventListener::Dispose() {
    _levelUpSubscription.Dispose();
    _cancellationTokenSource.Cancel();
}

// Looked up afresh on each call and null while there is no record, so callers check the result
// before use.
std::shared_ptr<Data::IUserProfile> UserDataEventListener::Profile() const {
    const auto data = _userService->GetData();
    return data ? data->Profile() : nullptr;
}

void UserDataEventListener::BalanceChanged(RewardTypeId balanceType, BalanceChangeReason reason,
                                           const std::string& source) {
    const auto profile = Profile();
    if (!profile) {
        DebugManager::WriteError("Balance change reported before the user record exists; source " + source);
        return;
    }
    std::int64_t newAmount = 0;
    std::int64_t added = 0;
    // With 120 coins cached and 150 in the profile, added is 30 and the cache becomes 150; a later
    // spend down to 100 gives -50. Sheep works the same way on the Energy wallet.
    if (balanceType == RewardTypeId::Coins && profile->Coins()) {
        newAmount = profile->Coins()->GetAmount();
        added = newAmount - _cachedUserData.Coins;
        _cachedUserData.Coins = newAmount;
    } else if (balanceType == RewardTypeId::Sheep && profile->Energy()) {
        newAmount = profile->Energy()->GetAmount();
        added = newAmount - _cachedUserData.Energy;
        _cachedUserData.Energy = static_cast<std::int32_t>(newAmount);
    } else {
        DebugManager::WriteError("BalanceChanged takes Coins or Sheep only, got reward type " +
                                 std::to_string(static_cast<int>(balanceType)) + " from " + source);
        return;
    }
    // The cache is already updated by now, so a change nobody listened to is not counted again in
    // the next event's difference.
    if (_currencyChanged.Count() == 0) return;
    _currencyChanged.Raise(CurrencyData{balanceType, added, newAmount, reason, source});
}

void UserDataEventListener::BoosterBalanceChanged(int boosterID, BalanceChangeReason reason, int changeAmount,
                                                  const std::string& source) {
    const auto name = _boostersData ? _boostersData->GetBoosterNameByID(boosterID) : std::nullopt;
    if (!name) {
        // Reporting it under another booster's type would corrupt the balances analytics sees.
        DebugManager::WriteError("Booster balance change of unknown booster id " + std::to_string(boosterID) +
                                 " from " + source + " is not reported");
        return;
    }
    // A known booster with neither of the two names below is reported as this type, so a further
    // booster needs its own branch to be told apart.
    RewardTypeId type = RewardTypeId::BoosterBladeRunner;
    if (*name == "TrimmerStrike") {
        type = RewardTypeId::BoosterTrimmerStrike;
    } else if (*name == "MowMentum") {
        type = RewardTypeId::BoosterMowMentum;
    }

    // The stack's amount is the total after the change: a stack now at 5 after gaining 2 is
    // reported as added 2, total 5. Without a profile or a stack, the change itself stands in for
    // the total.
    std::int64_t newAmount = changeAmount;
    if (const auto profile = Profile(); profile && profile->BoosterItemData()) {
        if (const auto stack = profile->BoosterItemData()->Find(boosterID)) newAmount = stack->Amount();
    }
    if (_currencyChanged.Count() == 0) return;
    _currencyChanged.Raise(CurrencyData{type, changeAmount, newAmount, reason, source});
}

// The level-up event carries no level, so the value is read from the profile and is whatever the
// profile holds at that moment. The cache is set before raising, so a handler that calls UserData
// sees the same level it was passed.
void UserDataEventListener::LevelChange() {
    const auto profile = Profile();
    if (!profile) return;
    _cachedUserData.Level = profile->Level();
    _levelChanged.Raise(_cachedUserData.Level);
}

}  // namespace QuorvexGames::Ramfold::Services::User
