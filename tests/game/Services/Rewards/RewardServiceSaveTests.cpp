/*
 * Boots a reward service over the real user service and device store, drops them all, and boots
 * again, twice over. The 70 won coins must come back from disk as pending, be granted once, and be
 * gone at the third start. Each round is Boot, a change, one second of loop time for the
 * auto-save, then Kill; without that second the change would be lost with the objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/DI/SignalBus.h"
#include "game/Services/Rewards/RewardService.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "tests/game/Services/User/UserServiceTestSupport.h"

namespace {

using namespace UserServiceTesting;
using QuorvexGames::Ramfold::Services::Rewards::RewardService;
using QuorvexGames::Ramfold::Services::Rewards::RewardTypes::CoinsReward;
using QuorvexGames::Ramfold::Services::User::BalanceChangeReason;

// The real user service and device store under the reward service; a kill is dropping them all
// without a pause, a quit or a flush.
struct RewardsAcrossAKill : UserServiceFixture {
    std::shared_ptr<User::UserService> users;
    std::shared_ptr<RewardService> rewards;

    void Boot() {
        users = Start();
        rewards = std::make_shared<RewardService>(nullptr, users, nullptr, std::make_shared<Engine::DI::SignalBus>(),
                                                  nullptr, nullptr);
        // The loop is not stepped before the check, so start-up has to finish inside this call.
        auto start = rewards->InitializeAsync();
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    void Kill() {
        rewards->Dispose();
        rewards.reset();
        users.reset();
        _store.reset();
    }
};

TEST_F(RewardsAcrossAKill, AWonMatchsCoinsArePendingAgainAfterAKillAndAreGrantedOnce) {
    StoreRecord(DeviceRecord());
    Boot();
    rewards->AddReward({std::make_shared<CoinsReward>(70, users)}, "End_Game", BalanceChangeReason::GameWon);
    _loop.AdvanceTime(1000);  // the auto-save
    Kill();

    Boot();
    ASSERT_EQ(rewards->GetRewards().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<CoinsReward>(rewards->GetRewards()[0]), nullptr);
    EXPECT_EQ(rewards->GetRewards()[0]->Amount(), 70);

    rewards->PerformRewardsWithoutAnimation();
    _loop.AdvanceTime(1000);
    Kill();

    Boot();
    EXPECT_TRUE(rewards->GetRewards().empty());
    // 847 holds the 70 coins once; a second grant would show 917.
    EXPECT_EQ(Profile(*users)->Coins()->GetAmount(), 847);
    EXPECT_TRUE(OnDisk()["_profile"]["Rewards"].empty());
}

}  // namespace
