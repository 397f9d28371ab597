/*
 * Builds the reward list of a level from its record, which has one gift kind and two name and
 * amount pairs. The gift kind is settled first because each reward is constructed with it. Both
 * pairs then go through the same lambda into a local list, and the members are replaced only at
 * the end.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LevelUpRewards.h"


#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLevelUpRewards.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {
// An empty name or a dash marks an unused slot, which is passed over without an error line.
bool IsRewardName(const std::string& text) { return !text.empty() && text != "-"; }
}  // namespace

// A gift kind or reward name that names nothing costs only itself: the
// other reward of the record is still granted, and the level-up goes on.
void LevelUpRewards::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigLevelUpRewards;
    using Providers::LiveConfig::LiveConfigText;
    const auto record = service.GetConfiguration<Record>(level);
    if (!record) {
        _missingData = LiveConfigText::NoRecordFor(Record::KEY, level);
        return;
    }
    const std::string where = LiveConfigText::RecordAt(Record::KEY, level);
    Configs::UnlockContentType giftType = Configs::UnlockContentType::Other;
    if (!LiveConfigText::TryParseLenient(record->GiftType, giftType)) {
        LiveConfigText::ReportRecordField(where, "Type",
                                          "\"" + record->GiftType + "\" names no gift kind, Other used");
        giftType = Configs::UnlockContentType::Other;
    }
    std::vector<std::shared_ptr<const IReward>> rewards;
    const auto add = [&](const std::string& name, int amount, const char* field, const char* amountField) {
        if (!IsRewardName(name)) return;
        RewardTypeId type{};
        // Names only, in any letter case: unlike the strict parse, the text of a number is not
        // accepted here.
        if (!LiveConfigText::TryParseLenient(name, type)) {
            LiveConfigText::ReportRecordField(where, field,
                                              "\"" + name + "\" names no reward, the reward is skipped");
            return;
        }
        // A bad amount does not drop the reward: -5 is reported and granted as 0, 2000000 as
        // 1000000.
        const int checked =
            LiveConfigText::Checked(where, amountField, amount, 0, LiveConfigText::AMOUNT_LIMIT);
        rewards.push_back(std::make_shared<const Reward>(giftType, type, checked));
    };
    add(record->Reward1Type, record->Amount1, "Id", "Amount");
    add(record->Reward2Type, record->Amount2, "Id2", "Amount2");
    _unlockContentType = giftType;
    // Moving the finished list in replaces the earlier one, so rewards do not pile up over
    // repeated calls.
    _rewards = std::move(rewards);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
