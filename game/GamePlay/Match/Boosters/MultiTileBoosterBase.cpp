/*
 * Carries out previews and shots for the booster shapes. The base passes whatever tiles the
 * shape's GetTileCoordinates returns to the match service, without checking them against the
 * field.
 */
#include "game/GamePlay/Match/Boosters/MultiTileBoosterBase.h"

#include <utility>

#include "game/GamePlay/MatchService.h"

namespace QuorvexGames::Ramfold::GamePlay {

using Data::Vector2;

MultiTileBoosterBase::MultiTileBoosterBase(std::shared_ptr<MatchService> matchService, int boosterId)
    : _matchService(std::move(matchService)), _boosterId(boosterId) {}

void MultiTileBoosterBase::Apply(Vector2 tile) {
    // A refused shot becomes a cancel. The preview is cleared after either outcome, so no
    // highlighted tiles stay on the field.
    if (!_matchService->HitTiles(GetTileCoordinates(tile), true)) _matchService->CancelBooster();
    _matchService->SetBoosterSelectedTiles({});
}

void MultiTileBoosterBase::MoveSelection(Vector2 tile) {
    // Pointer moves within one tile are dropped here, so the preview is only set again when the
    // tile changes.
    if (tile == _lastTileSelected) return;
    _matchService->SetBoosterSelectedTiles(GetTileCoordinates(tile));
    _lastTileSelected = tile;
}

std::vector<Vector2> MultiTileBoosterBase::GetTileCoordinates(Vector2) const { return {}; }

std::vector<Vector2> TwoInRowBooster::GetTileCoordinates(Vector2 tile) const {
    return {{tile.x, tile.y}, {tile.x, tile.y + 1}};
}

std::vector<Vector2> QuadSquareBooster::GetTileCoordinates(Vector2 tile) const {
    return {{tile.x, tile.y}, {tile.x, tile.y + 1}, {tile.x - 1, tile.y}, {tile.x - 1, tile.y + 1}};
}

std::vector<Vector2> VerticalLineBooster::GetTileCoordinates(Vector2 tile) const {
    // Only the column of the given tile matters. With 10 rows and tile (4, 7) the result runs from
    // (0, 7) to (9, 7).
    std::vector<Vector2> tiles;
    const int rows = static_cast<int>(_matchService->BoardSize().y);
    for (int i = 0; i < rows; ++i) tiles.push_back({static_cast<float>(i), tile.y});
    return tiles;
}

}  // namespace QuorvexGames::Ramfold::GamePlay
