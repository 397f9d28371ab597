/*
 * Turns the colour texts of a level's record into the button colours of the end game screen.
 * AcquireData fetches the record once and passes each text through ReadColor, which writes a
 * member only when the text parses. One bad text therefore costs only its own button, and a
 * missing record fills _missingData and leaves all five colours as they were.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/EndGameScreenColor.h"

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigEndGameScreenColor.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {
using Providers::LiveConfig::LiveConfigText;

// The strict parse takes the exact member name, case included, or the number of a defined member;
// an empty text fails and is reported.
void ReadColor(const std::string& where, const char* field, const std::string& text, ButtonColor& color) {
    ButtonColor parsed{};
    if (LiveConfigText::TryParseStrict(text, parsed)) {
        color = parsed;
        return;
    }
    LiveConfigText::ReportRecordField(where, field, "\"" + text + "\" names no colour, orange used");
}
}  // namespace

void EndGameScreenColor::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigEndGameScreenColor;
    const auto record = service.GetConfiguration<Record>(level);
    if (!record) {
        _missingData = LiveConfigText::NoRecordFor(Record::KEY, level);
        return;
    }
    const std::string where = LiveConfigText::RecordAt(Record::KEY, level);
    ReadColor(where, "CollectColor", record->CollectColor, _collectColor);
    ReadColor(where, "OkColor", record->OkColor, _okColor);
    ReadColor(where, "LoseAdSheepColor", record->LoseAdSheepColor, _loseAdSheepColor);
    ReadColor(where, "WinAdCoinColor", record->WinAdCoinColor, _winAdCoinColor);
    ReadColor(where, "WinAdSheepColor", record->WinAdSheepColor, _winAdSheepColor);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
