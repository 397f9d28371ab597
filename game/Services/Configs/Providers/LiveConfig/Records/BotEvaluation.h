/*
 * Describes one downloaded bot-timing record and the JSON names of its members. KEY is the "$type"
 * text that selects this class when a record is read, and VisitMembers pairs each name with its
 * field for whichever visitor is passed in.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Think-time ranges of one bot strength and move kind.
class BotEvaluation final : public FeatureConfigurationRecord<BotEvaluation> {
public:
    static constexpr std::string_view KEY = "BotEvaluationConfig";
    static constexpr std::uint16_t VERSION = 1;

    std::string DifficultyId;
    std::string MoveType;
    // Three groups of minimum, maximum and weight follow; nothing here checks that a minimum stays
    // below its maximum.
    int MinTime1 = 0;
    int MaxTime1 = 0;
    int Weight1 = 0;
    int MinTime2 = 0;
    int MaxTime2 = 0;
    int Weight2 = 0;
    int MinTime3 = 0;
    int MaxTime3 = 0;
    int Weight3 = 0;

    // TRecord is deduced, so one list serves both a const record being read from and a mutable one
    // being filled. A new field must be added here as well, or visitors will not see it.
    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("difficultyId", record.DifficultyId);
        visit("moveType", record.MoveType);
        visit("minTime1", record.MinTime1);
        visit("maxTime1", record.MaxTime1);
        visit("weight1", record.Weight1);
        visit("minTime2", record.MinTime2);
        visit("maxTime2", record.MaxTime2);
        visit("weight2", record.Weight2);
        visit("minTime3", record.MinTime3);
        visit("maxTime3", record.MaxTime3);
        visit("weight3", record.Weight3);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
