/*
 * Builds a user's field: layout codes become tiles, and sheep formations are then placed on them.
 * DoShuffle_Old drops formations at random start cells on a working status list and hands over to
 * DoShuffle when its attempts run out. DoShuffle works on the tile grid itself, taking for each
 * formation one of the lowest-scoring places that ShufflePlus finds. The placing helpers share
 * _tilerGridList and its row and column counts, which CreateTilesList must fill first.
 * PrepareFormations advances _orientationRandom, so successive calls can turn the same lines
 * differently.
 */
#include "game/Services/Shuffle/Shuffle.h"

#include <chrono>
#include <cmath>
#include <random>
#include <string_view>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/GamePlay/Data/TileTypes.h"
#include "game/Services/Shuffle/ShufflePlus.h"

#ifndef RAMFOLD_DEFAULT_ENV
// A build that sets no environment counts as Prod, which keeps the cheat layout off.
#define RAMFOLD_DEFAULT_ENV "Prod"
#endif

namespace QuorvexGames::Ramfold::Services::Shuffle {

using namespace GamePlay::Data;
using InternalShuffleData::GridPosition;
using InternalShuffleData::TileInternal;
using InternalShuffleData::TileStatusEnum;

namespace {

// Both limits make the random search end on a crowded field: one formation gets at most 20 * 15 =
// 300 start cells before DoShuffle takes over.
constexpr int MAX_ATTEMPTS = 20;
constexpr int MAX_TRIES_PER_FORMATION = 15;
constexpr bool IS_DEV_BUILD = std::string_view(RAMFOLD_DEFAULT_ENV) == "Dev";

// Two 32-bit draws fill the upper and lower half of the seed. The clock is mixed in because the
// standard lets random_device be deterministic on some platforms.
std::uint64_t FreshSeed() {
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32U) ^ static_cast<std::uint64_t>(device()) ^ ticks;
}

}  // namespace

Shuffle::Shuffle(std::shared_ptr<const Configs::IBoardConfig> boardConfig,
                 std::shared_ptr<const Configs::IBattleFieldLayoutConfig> battlefieldLayout)
    : Shuffle(std::move(boardConfig), std::move(battlefieldLayout), FreshSeed()) {}

// A fixed seed repeats the formation directions only; the start cells in TryPlaceFormation come
// from Engine::Random, not from this generator.
Shuffle::Shuffle(std::shared_ptr<const Configs::IBoardConfig> boardConfig,
                 std::shared_ptr<const Configs::IBattleFieldLayoutConfig> battlefieldLayout, std::uint64_t orientationSeed)
    : _boardConfig(std::move(boardConfig)),
      _battlefieldLayout(std::move(battlefieldLayout)),
      _orientationRandom(orientationSeed) {}

void Shuffle::SetCheatMode(bool enabled) {
    if (enabled && !IS_DEV_BUILD) {
        DebugManager::WriteError("[Shuffle] Cheat mode is available in Dev builds only; it stays off.");
        isCheatMode = false;
        return;
    }
    isCheatMode = enabled;
}

std::shared_ptr<UserFieldData> Shuffle::DoShuffle_Old(const std::string& userID) {
    const Grid2D<int> layout = CurrentLayout();
    TileGrid grid = GetTilesFromArray(layout);
    FormationList formations = PrepareFormations();

    std::size_t placed = 0;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        // A failed attempt leaves Taked and Border cells behind, so each attempt starts from a
        // fresh list.
        CreateTilesList(layout);
        placed = 0;
        bool complete = true;
        for (const FormationMatrix& formation : formations) {
            bool fitted = false;
            for (int attemptTry = 0; attemptTry < MAX_TRIES_PER_FORMATION && !fitted; ++attemptTry) {
                fitted = TryPlaceFormation(formation);
            }
            // One formation that does not fit spoils the whole attempt; a partly filled field is
            // not kept.
            if (!fitted) {
                complete = false;
                placed = 0;
                break;
            }
            ++placed;
        }
        // Gives the next attempt new directions. It also runs after a success, but the list's
        // length depends on the record and the layout, not on the draws, so the comparison with
        // placed below still holds.
        formations = PrepareFormations();
        if (complete) break;
    }

    // Border cells would otherwise turn into fence tiles in the conversion below.
    CleanBorders();
    for (const TileInternal& cell : _tilerGridList) {
        // Only the type changes; the drawer chosen from the layout code stays. The grid and the
        // status list have equal sizes because both fall back to the same default layout when
        // there is none.
        grid(cell.Position.x, cell.Position.y).TileType = GetTileTypeByEnum(cell.TileStatusEnum);
    }

    if (placed == formations.size()) return std::make_shared<UserFieldData>(userID, std::move(grid));
    return DoShuffle(userID);
}

// Uses only the length of each formation, not its drawn direction. Sheep already placed are in the
// grid when the next formation is scored, and a formation with no valid place is skipped, so the
// field can hold fewer sheep than the record asks for.
std::shared_ptr<UserFieldData> Shuffle::DoShuffle(const std::string& userID) {
    TileGrid grid = GetTilesFromArray(CurrentLayout());
    const FormationList formations = PrepareFormations();

    for (const FormationMatrix& formation : formations) {
        const int length = ShufflePlus::GetSheepAmountInFormation(formation);
        if (length <= 0) continue;
        const std::vector<PositionList> candidates = ShufflePlus::GetValidFormationPlaced(grid, length);
        if (candidates.empty()) continue;

        int lowest = 0;
        std::vector<PositionList> best;
        for (const PositionList& candidate : candidates) {
            const int score = ShufflePlus::GetOccupiedTiles(grid, candidate);
            // The empty test lets the first candidate set the lowest score, whatever it is. Scores
            // of 3, 2, 2 and 5 leave the two candidates with 2 in best, and one of them is picked
            // below.
            if (best.empty() || score < lowest) {
                lowest = score;
                best.clear();
            }
            if (score == lowest) best.push_back(candidate);
        }
        for (const GridPosition& cell : CoreUtilities::ListUtils::GetRandom(best)) {
            grid(cell.x, cell.y) = Tile{NewTileType<TileSheepType>(), TileDrawerType::Invisible};
        }
    }
    return std::make_shared<UserFieldData>(userID, std::move(grid));
}

TileGrid Shuffle::GetTilesFromArray(const Grid2D<int>& layout) const {
    const Grid2D<int>* source = &layout;
    // Declared outside the if because source may point to it for the rest of the method.
    Grid2D<int> fallback;
    if (layout.Empty()) {
        DebugManager::WriteError("Field array from kinoa is null, get default");
        fallback = _pregameDataDebug.BattleFields().DefaultArray_2x2();
        source = &fallback;
    }
    TileGrid grid(source->Rows(), source->Columns());
    for (int row = 0; row < source->Rows(); ++row) {
        for (int column = 0; column < source->Columns(); ++column) {
            const int code = (*source)(row, column);
            grid(row, column) = Tile{GetTileTypeByInt(code), GetTileDrawer(code)};
        }
    }
    return grid;
}

std::shared_ptr<UserFieldData> Shuffle::GetEmptyField(const std::string& userID) const {
    return std::make_shared<UserFieldData>(userID, GetTilesFromArray(CurrentLayout()));
}

// Codes outside the listed ones, 1 included, give a playable tile. GetTileDrawer and
// GetStyleStatus group the codes the same way; a new code must be added to all three, or a cell's
// type, picture and placement status will disagree.
TileTypePtr Shuffle::GetTileTypeByInt(int code) {
    switch (code) {
        case -1:
        case 0: return NewTileType<TileInvisibleType>();
        case 2:
        case 3: return NewTileType<TileBlockedType>();
        default: return NewTileType<TileEmptyType>();
    }
}

TileTypePtr Shuffle::GetTileTypeByEnum(TileStatusEnum status) {
    switch (status) {
        case TileStatusEnum::Invisible: return NewTileType<TileInvisibleType>();
        case TileStatusEnum::Free: return NewTileType<TileEmptyType>();
        case TileStatusEnum::Taked: return NewTileType<TileSheepType>();
        case TileStatusEnum::Blocked: return NewTileType<TileBlockedType>();
        case TileStatusEnum::Border: return NewTileType<TileFenceType>();
    }
    // Reached only by a number cast to the enum that matches none of its names.
    throw std::out_of_range("TileStatusEnum " + std::to_string(static_cast<int>(status)));
}

TileDrawerType Shuffle::GetTileDrawer(int code) {
    switch (code) {
        case -1:
        case 0: return TileDrawerType::Invisible;
        case 2: return TileDrawerType::WaterBlocked;
        case 3: return TileDrawerType::RockBlocked;
        default: return TileDrawerType::Hidden;
    }
}

TileStatusEnum Shuffle::GetStyleStatus(int code) {
    switch (code) {
        case -1:
        case 0: return TileStatusEnum::Invisible;
        case 2:
        case 3: return TileStatusEnum::Blocked;
        default: return TileStatusEnum::Free;
    }
}

// Empty when the record has no grid; the grid build logs that and falls back.
Grid2D<int> Shuffle::CurrentLayout() const {
    // The build is tested here as well as in SetCheatMode, so the flag alone cannot swap the
    // layout.
    if (isCheatMode && IS_DEV_BUILD) return _pregameDataDebug.BattleFields().DefaultArray_7x8_All_Types();
    if (!_battlefieldLayout) return {};
    return _battlefieldLayout->Layout();
}

FormationList Shuffle::PrepareFormations() {
    if (!_boardConfig) {
        DebugManager::WriteError("[Shuffle] Board config is not set, no formations.");
        return {};
    }
    const Grid2D<int> layout = CurrentLayout();
    // The same fallback as in the grid build, so the sheep are capped by the field that is really
    // used.
    const Grid2D<int> source = layout.Empty() ? _pregameDataDebug.BattleFields().DefaultArray_2x2() : layout;
    int playable = 0;
    for (int row = 0; row < source.Rows(); ++row) {
        for (int column = 0; column < source.Columns(); ++column) {
            // Counts only cells that can take a sheep; blocked and invisible ones do not raise the
            // cap.
            if (GetStyleStatus(source(row, column)) == TileStatusEnum::Free) ++playable;
        }
    }
    return _formationsBuilder.PrepareFormations(*_boardConfig, _orientationRandom, playable);
}

void Shuffle::CreateTilesList(const Grid2D<int>& layout) {
    const Grid2D<int> source = layout.Empty() ? _pregameDataDebug.BattleFields().DefaultArray_2x2() : layout;
    _tilerRows = source.Rows();
    _tilerColumns = source.Columns();
    _tilerGridList.clear();
    _tilerGridList.reserve(static_cast<std::size_t>(_tilerRows) * static_cast<std::size_t>(_tilerColumns));
    for (int row = 0; row < _tilerRows; ++row) {
        for (int column = 0; column < _tilerColumns; ++column) {
            // IndexOf relies on this row-by-row order and on the two sizes stored above.
            _tilerGridList.push_back(TileInternal{{row, column}, GetStyleStatus(source(row, column))});
        }
    }
}

bool Shuffle::TryPlaceFormation(const FormationMatrix& formation) {
    const int sheep = GetSheepAmountInFormation(formation);
    // A share of 0 sheep occupies nothing, so it always fits.
    if (sheep == 0) return true;
    const std::vector<int> freeCells = GetListEmptyTiles();
    // Asks for more free cells than sheep, not just as many: 4 sheep need at least 5 free cells.
    if (freeCells.empty() || sheep >= static_cast<int>(freeCells.size())) return false;
    const int start = freeCells[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(freeCells.size())))];
    return FindNearestTilesToFormation(formation, _tilerGridList[static_cast<std::size_t>(start)].Position);
}

// Lays the matrix with its cell (0, 0) on start, so a vertical line of 3 from (2, 3) covers (2,
// 3), (3, 3) and (4, 3). No cell becomes Taked or Border until every sheep of the formation has
// passed the checks.
bool Shuffle::FindNearestTilesToFormation(const FormationMatrix& formation, GridPosition start) {
    std::vector<int> targets;
    std::vector<int> nearest;
    for (int row = 0; row < formation.Rows(); ++row) {
        for (int column = 0; column < formation.Columns(); ++column) {
            if (formation(row, column) != 1) continue;
            const int target = IndexOf({start.x + row, start.y + column});
            if (target < 0) return false;
            if (_tilerGridList[static_cast<std::size_t>(target)].TileStatusEnum != TileStatusEnum::Free) {
                for (int index : nearest) {
                    TileInternal& cell = _tilerGridList[static_cast<std::size_t>(index)];
                    if (cell.TileStatusEnum == TileStatusEnum::Border) cell.TileStatusEnum = TileStatusEnum::Free;
                }
                return false;
            }
            // Marks where this sheep's neighbours begin, since those of the earlier sheep have
            // already been checked.
            const std::size_t from = nearest.size();
            FindNearestTilesToTile(_tilerGridList[static_cast<std::size_t>(target)].Position, nearest);
            // A Taked neighbour belongs to another formation, because this one's own cells are
            // still Free here. Refusing it keeps formations from touching.
            if (CheckNearestTiles(nearest, from)) return false;
            targets.push_back(target);
        }
    }
    // Cells of one line can be neighbours of each other, so some may become Border here before the
    // next loop makes them Taked. Blocked and invisible neighbours keep their status.
    for (int index : nearest) {
        TileInternal& cell = _tilerGridList[static_cast<std::size_t>(index)];
        if (cell.TileStatusEnum == TileStatusEnum::Free) cell.TileStatusEnum = TileStatusEnum::Border;
    }
    for (int index : targets) _tilerGridList[static_cast<std::size_t>(index)].TileStatusEnum = TileStatusEnum::Taked;
    return true;
}

// Appends the cells within _allowedDistance, leaving out the cell itself and those off the field.
// A distance of 1 gives the four side neighbours; 1.5 also takes in the diagonals, which are about
// 1.41 away. An index can appear more than once when several sheep share a neighbour.
void Shuffle::FindNearestTilesToTile(GridPosition cell, std::vector<int>& nearest) const {
    const int reach = static_cast<int>(std::floor(_allowedDistance));
    for (int dRow = -reach; dRow <= reach; ++dRow) {
        for (int dColumn = -reach; dColumn <= reach; ++dColumn) {
            const float distance = std::sqrt(static_cast<float>(dRow * dRow + dColumn * dColumn));
            if (distance <= 0.0F || distance > _allowedDistance) continue;
            const int index = IndexOf({cell.x + dRow, cell.y + dColumn});
            if (index >= 0) nearest.push_back(index);
        }
    }
}

bool Shuffle::CheckNearestTiles(const std::vector<int>& nearest, std::size_t from) const {
    for (std::size_t i = from; i < nearest.size(); ++i) {
        if (_tilerGridList[static_cast<std::size_t>(nearest[i])].TileStatusEnum == TileStatusEnum::Taked) return true;
    }
    return false;
}

void Shuffle::CleanBorders() {
    for (TileInternal& cell : _tilerGridList) {
        if (cell.TileStatusEnum == TileStatusEnum::Border) cell.TileStatusEnum = TileStatusEnum::Free;
    }
}

// Returns indexes into the status list, not positions. Border cells are left out, so a start cell
// is never next to a placed sheep.
std::vector<int> Shuffle::GetListEmptyTiles() const {
    std::vector<int> freeCells;
    for (std::size_t i = 0; i < _tilerGridList.size(); ++i) {
        if (_tilerGridList[i].TileStatusEnum == TileStatusEnum::Free) freeCells.push_back(static_cast<int>(i));
    }
    return freeCells;
}

int Shuffle::GetSheepAmountInFormation(const FormationMatrix& formation) {
    return ShufflePlus::GetSheepAmountInFormation(formation);
}

// The status list covers the layout in row-major order, so a cell's index is computed, not searched.
int Shuffle::IndexOf(GridPosition cell) const {
    // Columns need their own test: with 5 columns, (1, -1) would compute to 4, the last cell of
    // the row above, while (2, 3) correctly gives 13.
    if (cell.x < 0 || cell.x >= _tilerRows || cell.y < 0 || cell.y >= _tilerColumns) return -1;
    return cell.x * _tilerColumns + cell.y;
}

}  // namespace QuorvexGames::Ramfold::Services::Shuffle
