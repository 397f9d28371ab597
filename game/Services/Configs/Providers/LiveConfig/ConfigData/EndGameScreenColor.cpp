#include "game/Services/Configs/Providers/LiveConfig/ConfigData/EndGameScreenColor.h"

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigEndGameScreenColor.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {
void ReadColor(const std::string& text, ButtonColor& color) {
    ButtonColor parsed{};
    if (Providers::LiveConfig::LiveConfigText::TryParseStrict(text, parsed)) color = parsed;
}
}  // namespace

void EndGameScreenColor::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigEndGameScreenColor;
    const auto record = service.GetConfiguration<Record>(level);
    if (!record) {
        _missingData = Providers::LiveConfig::LiveConfigText::NoRecordFor(Record::KEY, level);
        return;
    }
    ReadColor(record->CollectColor, _collectColor);
    ReadColor(record->OkColor, _okColor);
    ReadColor(record->LoseAdSheepColor, _loseAdSheepColor);
    ReadColor(record->WinAdCoinColor, _winAdCoinColor);
    ReadColor(record->WinAdSheepColor, _winAdSheepColor);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
