/*
 * Stores one column of a level's field as nine separate integers, which GetArray gathers for
 * callers that index by row. No member says which column it is, so records are told apart by Level
 * and otherwise by their place in the list.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <array>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One column of nine cells of a level's field.
class LiveConfigBattleFieldLayout final : public FeatureConfigurationRecord<LiveConfigBattleFieldLayout> {
public:
    static constexpr std::string_view KEY = "BattleFieldLayout";
    static constexpr std::uint16_t VERSION = 2;

    int Level = 0;
    // RowN lands at index N - 1 of GetArray, so Row3 is element 2. A change to these fields has to
    // be made there and in VisitMembers too.
    int Row1 = 0;
    int Row2 = 0;
    int Row3 = 0;
    int Row4 = 0;
    int Row5 = 0;
    int Row6 = 0;
    int Row7 = 0;
    int Row8 = 0;
    int Row9 = 0;

    int Compare(const FeatureConfigurationData* other) const override {
        // Columns of the same level tie here, so a sort must be stable if their list order
        // matters.
        return CompareByLevel(other, &LiveConfigBattleFieldLayout::Level);
    }

    // The nine cells, row 1 first.
    std::array<int, 9> GetArray() const { return {Row1, Row2, Row3, Row4, Row5, Row6, Row7, Row8, Row9}; }

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("level", record.Level);
        visit("row1", record.Row1);
        visit("row2", record.Row2);
        visit("row3", record.Row3);
        visit("row4", record.Row4);
        visit("row5", record.Row5);
        visit("row6", record.Row6);
        visit("row7", record.Row7);
        visit("row8", record.Row8);
        visit("row9", record.Row9);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
