/*
 * Gives the bot tests a way to apply a shot straight to a field, and think time configurations to
 * build bots with. Shoot changes the field's tiles in place and returns the tile, which tests hand
 * back to the bot as its last shot result. The EvaluationConfig overloads fill a fake config for
 * the three strengths and both move kinds.
 */
#pragma once

#include <memory>

#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "tests/game/Fixtures/FakeConfigs.h"

namespace RamfoldTests {

namespace GameData = QuorvexGames::Ramfold::GamePlay::Data;

// A plain shot as the game flow applies it: hit, then reveal and fence a completed formation.
inline GameData::TileDataPtr Shoot(GameData::FieldData& field, GameData::Vector2 at) {
    using namespace QuorvexGames::Ramfold::GamePlay::Extensions;
    // Coordinates without a tile give null and leave the field as it was.
    const GameData::TileDataPtr tile = MatchServiceUtility::GetTileData(field, at.x, at.y);
    if (!tile) return nullptr;
    TileDataExtension::Hit(tile);
    const GameData::TileList formation = FieldDataExtension::GetFormationTiles(field, tile->FormationGroupIndex);
    const GameData::TileList fence = FieldDataExtension::GetFenceTiles(field, formation);
    // This check comes after the hit, so the shot that strikes the last sheep reveals its
    // formation. An empty formation must not count as a revealed one.
    if (!formation.empty() && FieldDataExtension::IsFormationRevealed(formation)) {
        for (const auto& sheep : formation) sheep->TileType = GameData::NewTileType<GameData::TileRevealedType>();
        for (const auto& fenceTile : fence) TileDataExtension::SetFence(fenceTile);
    }
    return tile;
}

// Every strength, every move kind: the same three ranges.
inline std::shared_ptr<FakeBotEvaluationConfig> EvaluationConfig(std::array<Configs::TimeRangeWeight, 3> regular,
                                                                  std::array<Configs::TimeRangeWeight, 3> boosted) {
    FakeBotEvaluationConfig::Map map;
    for (auto complexity : {Configs::Complexity::Easy, Configs::Complexity::Medium, Configs::Complexity::Hard}) {
        map[{complexity, Configs::MoveType::regular}] = regular;
        map[{complexity, Configs::MoveType::boosted}] = boosted;
    }
    return std::make_shared<FakeBotEvaluationConfig>(map);
}

inline std::shared_ptr<FakeBotEvaluationConfig> EvaluationConfig() {
    // Each entry is first second, last second and weight. Regular weights add to 50 + 35 + 15 =
    // 100, so the first range is chosen about half the time.
    return EvaluationConfig({{{1, 2, 50}, {2, 3, 35}, {3, 4, 15}}}, {{{2, 3, 50}, {3, 4, 35}, {4, 5, 15}}});
}

}  // namespace RamfoldTests
