#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LevelUpRewards.h"

#include "game/CoreUtilities/EnumUtils.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLevelUpRewards.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {
bool IsRewardName(const std::string& text) { return !text.empty() && text != "-"; }
}  // namespace

void LevelUpRewards::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigLevelUpRewards;
    using CoreUtilities::EnumUtils;
    const auto record = service.GetConfiguration<Record>(level);
    if (!record) {
        _missingData = Providers::LiveConfig::LiveConfigText::NoRecordFor(Record::KEY, level);
        return;
    }
    std::vector<std::shared_ptr<const IReward>> rewards;
    if (IsRewardName(record->Reward1Type)) {
        rewards.push_back(std::make_shared<const Reward>(EnumUtils::ParseEnum<Configs::UnlockContentType>(record->GiftType),
                                                         EnumUtils::ParseEnum<RewardTypeId>(record->Reward1Type),
                                                         record->Amount1));
    }
    if (IsRewardName(record->Reward2Type)) {
        rewards.push_back(std::make_shared<const Reward>(EnumUtils::ParseEnum<Configs::UnlockContentType>(record->GiftType),
                                                         EnumUtils::ParseEnum<RewardTypeId>(record->Reward2Type),
                                                         record->Amount2));
    }
    _unlockContentType = EnumUtils::ParseEnum<Configs::UnlockContentType>(record->GiftType);
    _rewards = std::move(rewards);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
