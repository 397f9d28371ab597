/*
 * Fills three bot settings from live records: strength limits by level, think times by strength
 * and move kind, and the easy bot's opening misses by range. In all three the first record for a
 * key wins, and a later one is reported and skipped. Each AcquireData is meant to run once on a
 * fresh object, because a repeated run would find its own earlier entries and treat the records as
 * duplicates. Numbers in the reports count from 1 and include skipped records.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BotConfigs.h"

#include <string>
#include <string_view>


#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/BotEvaluation.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/EasyBotInitialPhase.h"

namespace QuorvexGames::Ramfold::Services::Configs {

using Providers::LiveConfig::LiveConfigText;

namespace {

// A record these adapters cannot use is left out; the others still count.
void SkipRecord(std::string_view key, int number, std::string_view field, const std::string& problem) {
    LiveConfigText::ReportRecordField(LiveConfigText::RecordNumber(key, number), field,
                                      problem + "; the record is skipped");
}

}  // namespace

void BotLevel::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigBotLevel;
    const auto records = service.GetConfigurationCollection<Record>();
    if (!records || records->empty()) {
        _missingData = LiveConfigText::NoRecords(Record::KEY);
        return;
    }
    // Stays true only while no record reaches the level. With records 1, 2 and 5, level 9 is
    // beyond the table and takes the last record, while level 3 is a gap and keeps the safe
    // limits.
    bool beyondTable = true;
    int number = 0;
    for (const auto& record : *records) {
        ++number;
        if (record->BarNumber == level) {
            // The loop goes on after a match instead of stopping, so that a second record for the
            // level is noticed and reported.
            if (_source) {
                LiveConfigText::ReportRecordField(
                    LiveConfigText::RecordAt(Record::KEY, level) + " (record " + std::to_string(number) + ")",
                    "BarNumber", "a second record for the level; the record is skipped");
                continue;
            }
            // Shared ownership keeps the record alive for the getters after the local collection
            // is gone.
            _source = record;
            continue;
        }
        if (record->BarNumber >= level) beyondTable = false;
    }
    if (_source) return;
    if (beyondTable) {
        // The last record in list order, which is the highest level only if the table is sorted.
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
            // Covers all six pairs of strength and move kind, so a lookup of any of them finds an
            // entry even without records.
            for (const auto moveType : {MoveType::regular, MoveType::boosted}) {
                _botEvaluations[{complexity, moveType}] = {TimeRangeWeight{1, 2, 1}, TimeRangeWeight{2, 3, 1},
                                                           TimeRangeWeight{3, 4, 1}};
            }
        }
        return;
    }
    // The records are not by level: the record's place in the list names it.
    int number = 0;
    for (const auto& record : *records) {
        ++number;
        Complexity complexity{};
        MoveType moveType{};
        // Both texts must name a known value before they can form the map key; an unknown one
        // drops the whole record.
        if (!LiveConfigText::TryParseStrict(record->DifficultyId, complexity)) {
            SkipRecord(Record::KEY, number, "difficultyId", "\"" + record->DifficultyId + "\" names no bot strength");
            continue;
        }
        if (!LiveConfigText::TryParseStrict(record->MoveType, moveType)) {
            SkipRecord(Record::KEY, number, "moveType", "\"" + record->MoveType + "\" names no move kind");
            continue;
        }
        // Tested before the numbers are checked, so those of a duplicate are never looked at.
        if (_botEvaluations.contains({complexity, moveType})) {
            SkipRecord(Record::KEY, number, "difficultyId",
                       "(" + record->DifficultyId + ", " + record->MoveType + ") is already given");
            continue;
        }
        const std::string where = LiveConfigText::RecordNumber(Record::KEY, number);
        // One helper serves the three ranges of a record, so the field names come in as arguments
        // and each check can tell which number it was given.
        const auto range = [&](int min, int max, int weight, const char* minName, const char* maxName,
                               const char* weightName) {
            return TimeRangeWeight{LiveConfigText::Checked(where, minName, min, 0, MAX_THINK_SECONDS),
                                   LiveConfigText::Checked(where, maxName, max, 0, MAX_THINK_SECONDS),
                                   LiveConfigText::Checked(where, weightName, weight, 0, MAX_WEIGHT)};
        };
        _botEvaluations.emplace(
            std::make_pair(complexity, moveType),
            std::array<TimeRangeWeight, 3>{
                range(record->MinTime1, record->MaxTime1, record->Weight1, "minTime1", "maxTime1", "weight1"),
                range(record->MinTime2, record->MaxTime2, record->Weight2, "minTime2", "maxTime2", "weight2"),
                range(record->MinTime3, record->MaxTime3, record->Weight3, "minTime3", "maxTime3", "weight3")});
    }
}

void EasyBotInitialPhaseConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    using Record = Providers::LiveConfig::EasyBotInitialPhase;
    const auto records = service.GetConfigurationCollection<Record>();
    // No records leaves the list empty, and MissingData stays empty too, so this is not marked as
    // a gap.
    if (!records) return;
    int number = 0;
    for (const auto& record : *records) {
        ++number;
        const std::pair<int, int> range{record->MinRange, record->MaxRange};
        bool given = false;
        // The list keeps record order, so duplicates are found by a scan. Only an equal pair
        // counts: (1, 10) and (5, 10) overlap but both stay.
        for (const auto& entry : _missWeights) given = given || entry.first == range;
        if (given) {
            SkipRecord(Record::KEY, number, "minRange",
                       "(" + std::to_string(range.first) + ", " + std::to_string(range.second) + ") is already given");
            continue;
        }
        const std::string where = LiveConfigText::RecordNumber(Record::KEY, number);
        const auto weight = [&](int value, const char* name) {
            return LiveConfigText::Checked(where, name, value, 0, MAX_WEIGHT);
        };
        // The position in the vector stands for the number of misses less 2, so the weight for 4
        // misses is at index 2. The order of these five must not change.
        _missWeights.emplace_back(range, std::vector<int>{weight(record->Misses2, "misses2"),
                                                          weight(record->Misses3, "misses3"),
                                                          weight(record->Misses4, "misses4"),
                                                          weight(record->Misses5, "misses5"),
                                                          weight(record->Misses6, "misses6")});
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
