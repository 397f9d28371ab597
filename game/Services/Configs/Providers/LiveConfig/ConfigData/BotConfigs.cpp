#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BotConfigs.h"

#include <stdexcept>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/BotEvaluation.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/EasyBotInitialPhase.h"

namespace QuorvexGames::Ramfold::Services::Configs {

using Providers::LiveConfig::LiveConfigText;

void BotLevel::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigBotLevel;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records || records->empty()) {
        _missingData = LiveConfigText::NoRecords(Record::KEY);
        return;
    }
    bool beyondTable = true;
    for (const auto& record : *records) {
        if (record->BarNumber == level) {
            _source = record;
            return;
        }
        if (record->BarNumber >= level) beyondTable = false;
    }
    if (beyondTable) {
        _source = records->back();
        return;
    }
    _missingData = LiveConfigText::NoRecordFor(Record::KEY, level);
}

void BotEvaluationConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    using Record = Providers::LiveConfig::BotEvaluation;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records || records->empty()) {
        _missingData = LiveConfigText::NoRecords(Record::KEY);
        // Short, even think times for every bot.
        for (const auto complexity : {Complexity::Easy, Complexity::Medium, Complexity::Hard}) {
            for (const auto moveType : {MoveType::regular, MoveType::boosted}) {
                _botEvaluations[{complexity, moveType}] = {TimeRangeWeight{1, 2, 1}, TimeRangeWeight{2, 3, 1},
                                                           TimeRangeWeight{3, 4, 1}};
            }
        }
        return;
    }
    for (const auto& record : *records) {
        Complexity complexity{};
        MoveType moveType{};
        if (!LiveConfigText::TryParseStrict(record->DifficultyId, complexity) ||
            !LiveConfigText::TryParseStrict(record->MoveType, moveType)) {
            continue;
        }
        const std::array<TimeRangeWeight, 3> ranges{TimeRangeWeight{record->MinTime1, record->MaxTime1, record->Weight1},
                                                    TimeRangeWeight{record->MinTime2, record->MaxTime2, record->Weight2},
                                                    TimeRangeWeight{record->MinTime3, record->MaxTime3, record->Weight3}};
        if (!_botEvaluations.emplace(std::make_pair(complexity, moveType), ranges).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: (" +
                                        record->DifficultyId + ", " + record->MoveType + ")");
        }
    }
}

void EasyBotInitialPhaseConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    using Record = Providers::LiveConfig::EasyBotInitialPhase;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records) return;
    for (const auto& record : *records) {
        const std::pair<int, int> range{record->MinRange, record->MaxRange};
        for (const auto& [existing, weights] : _missWeights) {
            if (existing == range) {
                throw std::invalid_argument("An item with the same key has already been added. Key: (" +
                                            std::to_string(range.first) + ", " + std::to_string(range.second) + ")");
            }
        }
        _missWeights.emplace_back(range, std::vector<int>{record->Misses2, record->Misses3, record->Misses4,
                                                          record->Misses5, record->Misses6});
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
