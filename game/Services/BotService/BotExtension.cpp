/*
 * Finds the tiles a bot may shoot at and builds the candidate lists for its tactics: following up
 * hits, working along the border and walking diagonals towards the centre. Nearly all lists pass
 * through IsEligibleForHit, with GetTile turning coordinates into tiles. The geometry relies on
 * Tiles being in row-major order from (0, 0), so that the last tile carries the largest x and y.
 * Nothing here changes the field, and empty fields give empty lists.
 */
#include "game/Services/BotService/BotExtension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/Services/BotService/CoordinatesText.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using namespace GamePlay::Data;
using GamePlay::Extensions::FieldDataExtension;
using GamePlay::Extensions::MatchServiceUtility;
using GamePlay::Extensions::TileDataExtension;

namespace {

// A missing tile fails the eligibility check, so callers can probe a position without testing the
// lookup first.
void AddIfEligible(const FieldData& fieldData, float x, float y, TileList& result) {
    TileDataPtr tile = BotExtension::GetTile(fieldData, x, y);
    if (BotExtension::IsEligibleForHit(tile)) result.push_back(std::move(tile));
}

// Reduces a distance between whole coordinates to a step of one tile: 3 becomes 1, 0 stays 0 and
// -2 becomes -1.
float Clamp(float value) { return std::clamp(value, -1.0F, 1.0F); }

}  // namespace

bool BotExtension::IsEligibleForHit(const TileDataPtr& tileData) {
    return tileData && (Is<TileEmptyType>(tileData->TileType) || Is<TileSheepType>(tileData->TileType));
}

TileList BotExtension::GetAvailableToShotTiles(const FieldData& fieldData) {
    TileList eligible;
    for (const TileDataPtr& tile : fieldData.Tiles) {
        if (IsEligibleForHit(tile)) eligible.push_back(tile);
    }
    return eligible;
}

// Works in two passes: first the distinct formation indices of the hit tiles, in the order the
// field shows them, then the candidates of each formation. Collecting the indices first keeps a
// formation with several hits from adding its candidates once per hit.
TileList BotExtension::GetWorkAroundTiles(const FieldData& fieldData) {
    std::vector<int> formations;
    for (const TileDataPtr& tile : fieldData.Tiles) {
        if (!tile || !Is<TileHitType>(tile->TileType)) continue;
        if (std::find(formations.begin(), formations.end(), tile->FormationGroupIndex) == formations.end()) {
            formations.push_back(tile->FormationGroupIndex);
        }
    }
    TileList result;
    for (int formation : formations) {
        const TileList hits = GetFormationByIndex(fieldData, formation);
        // Two hits reveal the direction of the formation, so only the tiles beyond its ends are
        // worth trying. A single hit gives no direction, so its eligible contact tiles are all
        // taken.
        if (hits.size() >= 2) {
            const TileList sides = GetSideTiles(fieldData, hits);
            result.insert(result.end(), sides.begin(), sides.end());
        } else if (hits.size() == 1) {
            for (const TileDataPtr& contact : TileDataExtension::GetContactTiles(fieldData.Tiles, hits.front())) {
                if (IsEligibleForHit(contact)) result.push_back(contact);
            }
        }
    }
    return result;
}

// Filters the formation down to tiles already hit, so its sheep that were not found yet stay
// hidden from the caller.
TileList BotExtension::GetFormationByIndex(const FieldData& fieldData, int index) {
    return TileDataExtension::SelectBy<TileHitType>(FieldDataExtension::GetFormationTiles(fieldData, index));
}

// Expects non-null tiles in one straight row or column. Hits at (2, 3), (2, 4) and (2, 5) give the
// step (0, 1) and the candidates (2, 2) and (2, 6). A single hit gives a zero step, so both
// candidates are the hit itself and the result is empty.
TileList BotExtension::GetSideTiles(const FieldData& fieldData, const TileList& hitTiles) {
    TileList sides;
    if (hitTiles.empty()) return sides;
    // Sorted as a copy because callers may pass hits in any order, while the two ends must be
    // first and last.
    TileList sorted = hitTiles;
    std::sort(sorted.begin(), sorted.end(), [](const TileDataPtr& a, const TileDataPtr& b) {
        if (a->Coordinates.x != b->Coordinates.x) return a->Coordinates.x < b->Coordinates.x;
        return a->Coordinates.y < b->Coordinates.y;
    });
    const Vector2 first = sorted.front()->Coordinates;
    const Vector2 last = sorted.back()->Coordinates;
    const Vector2 step{Clamp(last.x - first.x), Clamp(last.y - first.y)};
    const std::array<Vector2, 2> candidates{{{first.x - step.x, first.y - step.y}, {last.x + step.x, last.y + step.y}}};
    for (const Vector2& candidate : candidates) {
        // A line touching the edge has a candidate outside the field, such as x = -1, which is
        // dropped before the lookup.
        if (FieldDataExtension::IsInFieldBounds(fieldData, candidate.x, candidate.y)) {
            AddIfEligible(fieldData, candidate.x, candidate.y, sides);
        }
    }
    return sides;
}

TileList BotExtension::GetCornerAndBorderTiles(const FieldData& fieldData) {
    TileList tiles;
    if (fieldData.Tiles.empty() || !fieldData.Tiles.back()) return tiles;
    const Vector2 max = fieldData.Tiles.back()->Coordinates;
    AddIfEligible(fieldData, 0, 0, tiles);
    AddIfEligible(fieldData, max.x, 0, tiles);
    AddIfEligible(fieldData, 0, max.y, tiles);
    AddIfEligible(fieldData, max.x, max.y, tiles);
    // The border loops visit every corner twice, once by row and once by column. Together with the
    // entries above, a corner weighs three times as much as another border tile in a uniform pick
    // from a field larger than one row or column.
    const TileList border = GetBorderTiles(fieldData);
    tiles.insert(tiles.end(), border.begin(), border.end());
    return tiles;
}

// Walks opposite edges in pairs, so entries alternate between the two sides. On an untouched 10 by
// 10 field this gives 40 entries for 36 tiles, the four corners being listed twice.
TileList BotExtension::GetBorderTiles(const FieldData& fieldData) {
    TileList tiles;
    if (fieldData.Tiles.empty() || !fieldData.Tiles.front() || !fieldData.Tiles.back()) return tiles;
    const Vector2 min = fieldData.Tiles.front()->Coordinates;
    const Vector2 max = fieldData.Tiles.back()->Coordinates;
    for (float row = min.x; row <= max.x; row += 1.0F) {
        AddIfEligible(fieldData, row, min.y, tiles);
        AddIfEligible(fieldData, row, max.y, tiles);
    }
    for (float column = min.y; column <= max.y; column += 1.0F) {
        AddIfEligible(fieldData, min.x, column, tiles);
        AddIfEligible(fieldData, max.x, column, tiles);
    }
    return tiles;
}

// With maxima of 9, the start (0, 0) is 4.5 from the centre on both axes, which gives 4 steps and
// the tiles (1, 1) to (4, 4). From (2, 7) the steps are (1, -1), giving (3, 6) and (4, 5). A start
// less than one tile from the centre on both axes has no steps and ends at the border tiles.
TileList BotExtension::GetNextCornerTileGroup(const FieldData& fieldData, float x, float y) {
    TileList tiles;
    if (fieldData.Tiles.empty() || !fieldData.Tiles.back()) return tiles;
    const float maxX = fieldData.Tiles.back()->Coordinates.x;
    const float maxY = fieldData.Tiles.back()->Coordinates.y;
    const float toCentreX = maxX / 2.0F - x;
    const float toCentreY = maxY / 2.0F - y;
    const float stepX = toCentreX > 0 ? 1.0F : -1.0F;
    const float stepY = toCentreY > 0 ? 1.0F : -1.0F;
    const float farthest = std::max(std::fabs(toCentreX), std::fabs(toCentreY));
    // Converting an infinite or oversized float to int is undefined, so such a distance counts as
    // 0 steps.
    const int steps = std::isfinite(farthest) && farthest < 1e6F ? static_cast<int>(farthest) : 0;

    for (int i = 1; i <= steps; ++i) {
        const float row = x + static_cast<float>(i) * stepX;
        const float column = y + static_cast<float>(i) * stepY;
        // The longer axis sets the number of steps, so on a field that is not square the shorter
        // one can run past the edge. With maxima of 3 and 9, the fourth step from (0, 0) reaches
        // row 4 and is skipped.
        if (row >= 0 && row <= maxX && column >= 0 && column <= maxY) AddIfEligible(fieldData, row, column, tiles);
    }
    if (!tiles.empty()) return tiles;
    if (GetAllDiagonalTile(fieldData, x, y, stepX, stepY, steps, maxX, maxY, tiles)) return tiles;
    return GetBorderTiles(fieldData);
}

bool BotExtension::GetAllDiagonalTile(const FieldData& fieldData, float x, float y, float stepX, float stepY,
                                      int steps, float maxX, float maxY, TileList& result) {
    // The given direction comes first, then its mirror images and finally its opposite.
    // GetNextCornerTileGroup calls this after the first direction came up empty, so there the
    // other three decide.
    const std::array<std::pair<float, float>, 4> directions{
        {{stepX, stepY}, {-stepX, stepY}, {stepX, -stepY}, {-stepX, -stepY}}};
    for (const auto& [directionX, directionY] : directions) {
        for (int i = 1; i <= steps; ++i) {
            const float row = x + static_cast<float>(i) * directionX;
            const float column = y + static_cast<float>(i) * directionY;
            if (row < 0 || row > maxX || column < 0 || column > maxY) continue;
            TileDataPtr tile = GetTile(fieldData, row, column);
            if (IsEligibleForHit(tile)) {
                result.push_back(std::move(tile));
                return true;
            }
        }
    }
    return false;
}

// Compares eligible tiles, not list sizes, and returns the chosen list unfiltered. Counts of 2, 3
// and 3 leave the last two lists to the draw. If no list has an eligible tile, all of them tie at
// 0 and one is still returned.
TileList BotExtension::GetLongestRandom(const std::vector<TileList>& tileLists) {
    if (tileLists.empty()) return {};
    auto eligibleCount = [](const TileList& tiles) {
        return std::count_if(tiles.begin(), tiles.end(), [](const TileDataPtr& tile) { return IsEligibleForHit(tile); });
    };
    long longest = 0;
    for (const TileList& tiles : tileLists) longest = std::max(longest, static_cast<long>(eligibleCount(tiles)));
    std::vector<TileList> candidates;
    for (const TileList& tiles : tileLists) {
        if (eligibleCount(tiles) == longest) candidates.push_back(tiles);
    }
    return CoreUtilities::ListUtils::GetRandom(candidates);
}

// Tiles cover the rectangle in row-major order, so the index is tried before a scan.
TileDataPtr BotExtension::GetTile(const FieldData& fieldData, float x, float y) {
    // Non-finite values are refused here because lround has no defined result for them.
    if (fieldData.Tiles.empty() || !fieldData.Tiles.back() || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
    const Vector2 last = fieldData.Tiles.back()->Coordinates;
    if (x >= 0 && y >= 0 && x <= last.x && y <= last.y) {
        // The largest y plus one is the row length: with a last y of 9, (2, 3) maps to 2 * 10 + 3
        // = 23.
        const auto columns = static_cast<std::size_t>(std::lround(last.y)) + 1;
        const std::size_t index = static_cast<std::size_t>(std::lround(x)) * columns + static_cast<std::size_t>(std::lround(y));
        if (index < fieldData.Tiles.size()) {
            const TileDataPtr& tile = fieldData.Tiles[index];
            // The computed index is only a shortcut. A tile found there must carry the requested
            // coordinates, otherwise the general lookup below decides.
            if (tile && tile->Coordinates == Vector2{x, y}) return tile;
        }
    }
    return MatchServiceUtility::GetTileData(fieldData, x, y);
}

Vector2 BotExtension::GetShootableCoordinates(const FieldData& fieldData, Vector2 coordinates, std::string_view botTag) {
    if (IsEligibleForHit(GetTile(fieldData, coordinates.x, coordinates.y))) return coordinates;
    const TileList eligible = GetAvailableToShotTiles(fieldData);
    const std::string tag(botTag);
    // Must precede the random pick, which needs at least one tile to dereference.
    if (eligible.empty()) {
        DebugManager::WriteError(tag + " : no shootable tile left for " + CoordinatesText(coordinates));
        return coordinates;
    }
    DebugManager::WriteError(tag + " : " + CoordinatesText(coordinates) +
                             " is not a shootable tile, shooting a random one instead.");
    return CoreUtilities::ListUtils::GetRandom(eligible)->Coordinates;
}

}  // namespace QuorvexGames::Ramfold::Services::BotService
