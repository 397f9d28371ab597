/*
 * Times the basic field operations of a match on one fixed board: converting the grid into tiles,
 * shooting the whole field, and looking tiles up by coordinates. MatchSizedGrid draws the board
 * from text, and ConvertAll turns it into the tile list that the other two benchmarks work on.
 * Shooting changes the tiles and therefore gets a new list for each pass, while the lookups share
 * one.
 */
#include <benchmark/benchmark.h>

#include "game/GamePlay/Data/Tile.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::GamePlay::Extensions::FieldDataExtension;
using QuorvexGames::Ramfold::GamePlay::Extensions::MatchServiceUtility;
using QuorvexGames::Ramfold::GamePlay::Extensions::TileDataExtension;
using QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions::GameFlowUtility;

// An 8 x 7 field with obstacles and four formations (4, 3, 2, 1 sheep), as a match has.
TileGrid MatchSizedGrid() {
    // Eight strings of exactly seven characters, matching the grid's size, because the loops below
    // index them without a length check.
    const char* rows[] = {
        "-SSSS.-", "#.....#", "~S.#..~", "~S#~#.~", "~S.#.S~", "~....S~", "#.S...#", "-.....-",
    };
    TileGrid grid(8, 7);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 7; ++column) {
            Tile& tile = grid(row, column);
            switch (rows[row][column]) {
                case 'S': tile = {NewTileType<TileSheepType>(), TileDrawerType::Invisible}; break;
                case '#': tile = {NewTileType<TileBlockedType>(), TileDrawerType::RockBlocked}; break;
                case '~': tile = {NewTileType<TileBlockedType>(), TileDrawerType::WaterBlocked}; break;
                case '-': tile = {NewTileType<TileInvisibleType>(), TileDrawerType::Invisible}; break;
                // Takes every character not listed above; in this picture that is only the dot, an
                // empty tile.
                default: tile = {NewTileType<TileEmptyType>(), TileDrawerType::Hidden}; break;
            }
        }
    }
    return grid;
}

void BM_ConvertAll(benchmark::State& state) {
    const TileGrid grid = MatchSizedGrid();
    for (auto _ : state) benchmark::DoNotOptimize(GameFlowUtility::ConvertAll(grid));
}
BENCHMARK(BM_ConvertAll);

// Every playable tile shot once in field order, each shot as a game flow applies it.
void BM_ShootWholeField(benchmark::State& state) {
    const TileGrid grid = MatchSizedGrid();
    for (auto _ : state) {
        state.PauseTiming();
        // Shots change the tiles, so each pass converts the untouched grid again, with the clock
        // stopped.
        FieldData field{"bot", nullptr, GameFlowUtility::ConvertAll(grid)};
        state.ResumeTiming();
        for (const TileDataPtr& tile : field.Tiles) {
            // The type is read when the tile's turn comes, so changes made by earlier shots, such
            // as a fence, count here.
            if (!Is<TileEmptyType>(tile->TileType) && !Is<TileSheepType>(tile->TileType)) continue;
            TileDataExtension::Hit(tile);
            const TileList formation = FieldDataExtension::GetFormationTiles(field, tile->FormationGroupIndex);
            const TileList fence = FieldDataExtension::GetFenceTiles(field, formation);
            // A shot with no formation skips the reveal. For a group of three sheep, the step is
            // taken once IsFormationRevealed accepts the group, not on each hit.
            if (!formation.empty() && FieldDataExtension::IsFormationRevealed(formation)) {
                for (const TileDataPtr& sheep : formation) sheep->TileType = NewTileType<TileRevealedType>();
                for (const TileDataPtr& fenceTile : fence) TileDataExtension::SetFence(fenceTile);
            }
            // The end-of-game check belongs to the cost of every shot. Passing on its result keeps
            // the compiler from dropping the call.
            benchmark::DoNotOptimize(FieldDataExtension::IsNoSheepTilesLeft(field));
        }
    }
}
BENCHMARK(BM_ShootWholeField);

// Every cell of the field looked up by its coordinates, as the rules and the bots do.
void BM_LookUpEveryTile(benchmark::State& state) {
    // Built once, since lookups leave the field as it is. One pass makes 8 * 7 = 56 lookups, with
    // the row as the first coordinate.
    const FieldData field{"bot", nullptr, GameFlowUtility::ConvertAll(MatchSizedGrid())};
    for (auto _ : state) {
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 7; ++column) {
                benchmark::DoNotOptimize(
                    MatchServiceUtility::GetTileData(field, static_cast<float>(row), static_cast<float>(column)));
            }
        }
    }
}
BENCHMARK(BM_LookUpEveryTile);

}  // namespace
