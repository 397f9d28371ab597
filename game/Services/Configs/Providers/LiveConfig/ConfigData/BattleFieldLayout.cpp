/*
 * Builds the field of one level from records that each hold one column of nine rows. Columns with
 * a level below 1 are dropped, the run of records for the wanted level is found, and the rectangle
 * around its filled cells is copied into the grid with the longer side as x. The layout is
 * replaced only at the very end, so each early return leaves the safe meadow in place and says in
 * MissingData what was lacking.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BattleFieldLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBattleFieldLayout.h"

namespace QuorvexGames::Ramfold::Services::Configs {

void BattleFieldLayout::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    using Record = Providers::LiveConfig::LiveConfigBattleFieldLayout;
    using Providers::LiveConfig::LiveConfigText;
    const auto all = service.GetConfigurationCollection<Record>();
    // A column of no level (0 or below) belongs to no field the game asks for; taken as
    // the last level's, it would make every level one field of every column.
    std::vector<std::shared_ptr<const Record>> kept;
    int refused = 0;
    int firstRefused = 0;
    int firstLevel = 0;
    int number = 0;
    if (all) {
        kept.reserve(all->size());
        for (const auto& record : *all) {
            ++number;
            if (record->Level >= 1) {
                // Only the first refused column is remembered; the report after the loop names it
                // and gives the total, so many bad columns make one message.
                kept.push_back(record);
            } else if (refused++ == 0) {
                firstRefused = number;
                firstLevel = record->Level;
            }
        }
    }
    if (refused > 0) {
        LiveConfigText::ReportRecordField(LiveConfigText::RecordNumber(Record::KEY, firstRefused), "level",
                                          std::to_string(firstLevel) + " is below 1; " + std::to_string(refused) +
                                              " such column(s) left out");
    }
    const auto* records = &kept;
    if (records->empty()) {
        _missingData = LiveConfigText::NoRecords(Record::KEY);
        return;
    }

    int lastLevel = (*records)[0]->Level;
    for (const auto& record : *records) lastLevel = std::max(lastLevel, record->Level);
    // With a table ending at level 40, level 55 plays level 40. Levels below the last one are not
    // replaced.
    const int wanted = level > lastLevel ? lastLevel : level;

    // The run of the level: consecutive records, after those of lower levels.
    std::size_t start = 0;
    std::size_t count = 0;
    for (const auto& record : *records) {
        if (record->Level == wanted) {
            ++count;
        } else if (record->Level < wanted) {
            // Relies on records in ascending level order: for levels 1, 1, 2, 2, 2, 3 and wanted
            // 2, start becomes 2 and count 3, and the 3 ends the loop.
            ++start;
        } else {
            break;
        }
    }
    // Reached when the level is below the last one but has no columns of its own.
    if (count == 0) {
        _missingData = LiveConfigText::NoRecordFor(Record::KEY, level);
        return;
    }
    if (count > static_cast<std::size_t>(MAX_COLUMNS)) {
        _missingData = LiveConfigText::RecordAt(Record::KEY, wanted) + ", level: " + std::to_string(count) +
                       " columns, more than " + std::to_string(MAX_COLUMNS);
        return;
    }

    // grid[r][c]: row r + 1 of the c-th record of the run.
    std::vector<std::array<int, 9>> columns;
    columns.reserve(count);
    for (std::size_t c = 0; c < count; ++c) columns.push_back((*records)[start + c]->GetArray());

    // The bounds start inverted so that the first filled cell sets all four; bottom still at -1
    // afterwards means no cell was filled.
    int top = 9;
    int bottom = -1;
    int left = static_cast<int>(count);
    int right = -1;
    for (int c = 0; c < static_cast<int>(count); ++c) {
        for (int r = 0; r < 9; ++r) {
            if (columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] <= 0) continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
        }
    }
    if (bottom < 0) {
        // Left to the safe meadow; the configuration service reports it once.
        _missingData = LiveConfigText::RecordAt(Record::KEY, wanted) + ", row1..row9: no tile";
        return;
    }
    const int height = bottom - top + 1;
    const int width = right - left + 1;
    const auto cell = [&columns](int row, int column) {
        return columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    };
    // Filled rows 2 to 6 and columns 1 to 7 give height 5 and width 7, so the grid is 7 by 5 with
    // columns along x.
    if (width > height) {
        GamePlay::Data::Grid2D<int> layout(width, height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) layout(x, y) = cell(top + y, left + x);
        }
        _layout = std::move(layout);
    } else {
        // A tall or square field is transposed: height 7 and width 5 also give a 7 by 5 grid, now
        // with rows along x.
        GamePlay::Data::Grid2D<int> layout(height, width);
        for (int x = 0; x < height; ++x) {
            for (int y = 0; y < width; ++y) layout(x, y) = cell(top + x, left + y);
        }
        _layout = std::move(layout);
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
