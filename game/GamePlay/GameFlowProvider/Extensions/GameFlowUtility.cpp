/*
 * Turns pre-game grids into the fields a match is played on, and works out what a booster does to
 * one of them. Tiles are made first and formations numbered afterwards, because the flood fill
 * looks for neighbours in the finished list. A booster shot later uses those numbers to find the
 * formations it touched and to reveal the completed ones. No state is kept here: tiles are changed
 * through shared pointers, so the caller's field shows the result.
 */
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions {

using namespace Data;
using GamePlay::Extensions::FieldDataExtension;
using GamePlay::Extensions::MatchServiceUtility;
using GamePlay::Extensions::TileDataExtension;

FieldList GameFlowUtility::Convert(const PreGameData& gamePlayData) {
    FieldList fields;
    for (const auto& userFieldData : gamePlayData.UserFieldDatas()) {
        auto field = std::make_shared<FieldData>();
        field->UserId = userFieldData->UserId();
        field->Tiles = ConvertAll(userFieldData->GameplayGrid());
        field->DrawFieldMode = std::make_shared<const DrawOwnFieldMode>();
        fields.push_back(std::move(field));
    }
    return fields;
}

TileList GameFlowUtility::ConvertAll(const TileGrid& grid) {
    TileList tiles;
    tiles.reserve(static_cast<std::size_t>(grid.Rows()) * static_cast<std::size_t>(grid.Columns()));
    for (int row = 0; row < grid.GetLength(0); ++row) {
        for (int column = 0; column < grid.GetLength(1); ++column) {
            const Tile& cell = grid(row, column);
            auto tile = std::make_shared<TileData>();
            tile->Coordinates = {static_cast<float>(row), static_cast<float>(column)};
            tile->TileType = cell.TileType;
            tile->DrawerIndex = GetDrawerIndex(cell.TileDrawerType);
            // -1 means not yet numbered. ApplyFormations skips tiles with an index of 0 or more,
            // so the marker has to be negative; tiles without a sheep keep it.
            tile->FormationGroupIndex = -1;
            tile->IsBoosted = false;
            tiles.push_back(std::move(tile));
        }
    }
    ApplyFormations(tiles);
    return tiles;
}

TileList& GameFlowUtility::ApplyFormations(TileList& tiles) {
    int formationIndex = 0;
    for (const TileDataPtr& tile : tiles) {
        // A formation is numbered whole from its first tile, so its later tiles are skipped here.
        // Sheep at (0,0), (0,1) and (2,2) get 0, 0 and 1.
        if (!tile || tile->FormationGroupIndex >= 0 || !Is<TileSheepType>(tile->TileType)) continue;
        for (const TileDataPtr& member : GetFormation(tiles, tile)) member->FormationGroupIndex = formationIndex;
        ++formationIndex;
    }
    return tiles;
}

TileList GameFlowUtility::GetFormation(const TileList& tiles, const TileDataPtr& startTile) {
    TileList formation;
    if (!startTile) return formation;
    // The result doubles as the visited set: a tile enters it before it goes on the stack, so two
    // neighbours cannot keep adding each other.
    formation.push_back(startTile);
    std::vector<TileDataPtr> stack{startTile};
    while (!stack.empty()) {
        const TileDataPtr current = stack.back();
        stack.pop_back();
        for (const TileDataPtr& contact : TileDataExtension::GetContactTiles(tiles, current)) {
            if (!Is<TileSheepType>(contact->TileType)) continue;
            if (std::find(formation.begin(), formation.end(), contact) != formation.end()) continue;
            formation.push_back(contact);
            stack.push_back(contact);
        }
    }
    return formation;
}

int GameFlowUtility::GetDrawerIndex(TileDrawerType tileDrawerType) {
    return tileDrawerType == TileDrawerType::RockBlocked ? 1 : 0;
}

float GameFlowUtility::GetScaleMultiplier(int tileAmount) {
    // 16 tiles give 1.3 and 17 give 1.2; 25 and 39 still belong to the larger scale of their step.
    if (tileAmount < 17) return 1.3f;
    if (tileAmount <= 25) return 1.2f;
    if (tileAmount <= 39) return 1.1f;
    return 1.0f;
}

float GameFlowUtility::FitTileSize(float preferred, float width, float height, float columns, float rows) {
    // Counts below 1 are raised to 1, which avoids a division by zero. With preferred 100, an 800
    // x 600 area and 10 x 10 tiles the candidates are 100, 80 and 60, so the edge is 60.
    return std::min({preferred, width / std::max(columns, 1.0F), height / std::max(rows, 1.0F)});
}

TileList GameFlowUtility::WithHiddenSheeps(const TileList& tiles) {
    TileList hidden = TileDataExtension::GetCopy(tiles);
    for (const TileDataPtr& tile : hidden) {
        // The copies still point at the source's state objects, so the pointer is replaced and the
        // object left alone. Hit and revealed sheep stay visible.
        if (tile && Is<TileSheepType>(tile->TileType)) tile->TileType = NewTileType<TileEmptyType>();
    }
    return hidden;
}

GameFlowUtility::BoosterShot GameFlowUtility::ApplyBoosterShot(Data::FieldData& field,
                                                               const std::vector<Data::Vector2>& coordinates) {
    using Data::TileDataPtr;
    for (const TileDataPtr& tile : field.Tiles) tile->IsBoosted = false;
    BoosterShot shot;
    for (const Data::Vector2& at : coordinates) {
        const TileDataPtr tile = MatchServiceUtility::GetTileData(field, at.x, at.y);
        if (!Services::BotService::BotExtension::IsEligibleForHit(tile)) continue;
        shot.Changed.push_back(tile);
        TileDataExtension::Hit(tile);
        tile->IsBoosted = true;
    }
    // Must come after the hits and before the reveal, which replaces the hit state this filter
    // looks for.
    shot.Hits = TileDataExtension::SelectBy<Data::TileHitType>(shot.Changed);
    // Each formation is tested once however many of its sheep were hit: hits in formations 2, 2
    // and 0 leave 2 and 0.
    std::vector<int> formations;
    for (const TileDataPtr& tile : shot.Hits) {
        if (std::find(formations.begin(), formations.end(), tile->FormationGroupIndex) == formations.end()) {
            formations.push_back(tile->FormationGroupIndex);
        }
    }
    for (int index : formations) {
        const Data::TileList formation = FieldDataExtension::GetFormationTiles(field, index);
        if (formation.empty() || !FieldDataExtension::IsFormationRevealed(formation)) continue;
        for (const TileDataPtr& sheep : formation) {
            // A sheep hit by this booster is already in the list and is added again; both entries
            // are the same tile, so both show the revealed state.
            shot.Changed.push_back(sheep);
            sheep->TileType = Data::NewTileType<Data::TileRevealedType>();
        }
        for (const TileDataPtr& fence : FieldDataExtension::GetFenceTiles(field, formation)) {
            TileDataExtension::SetFence(fence);
            shot.Changed.push_back(fence);
        }
    }
    return shot;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions
