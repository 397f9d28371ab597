/*
 * Splits a booster into common behaviour and shape: the base holds the match service, the booster
 * id and the last previewed tile, and each final class supplies its usage type and its tiles.
 * Apply and MoveSelection reach the shape through the virtual GetTileCoordinates, so a new shape
 * needs no code of its own for shooting or previewing.
 */
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "game/GamePlay/Match/Boosters/IGameplayBooster.h"

namespace QuorvexGames::Ramfold::GamePlay {

class MatchService;

// Previews and shoots the shape of GetTileCoordinates through the match
// service; the shapes only say which tiles they cover.
class MultiTileBoosterBase : public IGameplayBooster {
public:
    MultiTileBoosterBase(std::shared_ptr<MatchService> matchService, int boosterId);

    int BoosterId() const override { return _boosterId; }
    void Apply(Data::Vector2 tile) override;
    void MoveSelection(Data::Vector2 tile) override;
    Services::Configs::BoosterUsageType UsageType() const override { return _usageType; }
    // Returns no tiles in the base; a shape that fails to override it would preview and shoot an
    // empty list.
    std::vector<Data::Vector2> GetTileCoordinates(Data::Vector2 tile) const override;

protected:
    std::shared_ptr<MatchService> _matchService;

private:
    int _boosterId;
    Services::Configs::BoosterUsageType _usageType{};
    // Minus infinity equals no real tile, so the first MoveSelection always sets a preview, even
    // at (0, 0).
    Data::Vector2 _lastTileSelected{-std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
};

// (x, y), (x, y + 1).
class TwoInRowBooster final : public MultiTileBoosterBase {
public:
    using MultiTileBoosterBase::MultiTileBoosterBase;
    Services::Configs::BoosterUsageType UsageType() const override {
        return Services::Configs::BoosterUsageType::TwoInRow;
    }
    std::vector<Data::Vector2> GetTileCoordinates(Data::Vector2 tile) const override;
};

// (x, y), (x, y + 1), (x - 1, y), (x - 1, y + 1).
class QuadSquareBooster final : public MultiTileBoosterBase {
public:
    using MultiTileBoosterBase::MultiTileBoosterBase;
    Services::Configs::BoosterUsageType UsageType() const override {
        return Services::Configs::BoosterUsageType::QuadSquare;
    }
    // Tile (5, 3) gives (5, 3), (5, 4), (4, 3) and (4, 4). At x = 0 the second pair has x = -1,
    // outside the field.
    std::vector<Data::Vector2> GetTileCoordinates(Data::Vector2 tile) const override;
};

// Every row of the tile's column.
class VerticalLineBooster final : public MultiTileBoosterBase {
public:
    using MultiTileBoosterBase::MultiTileBoosterBase;
    Services::Configs::BoosterUsageType UsageType() const override {
        return Services::Configs::BoosterUsageType::VerticalLine;
    }
    // Reads the board size on each call, so the line follows the size the match service reports at
    // that moment.
    std::vector<Data::Vector2> GetTileCoordinates(Data::Vector2 tile) const override;
};

}  // namespace QuorvexGames::Ramfold::GamePlay
