#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/GameOverData.h"
#include "game/GamePlay/Data/TileTypes.h"
#include "game/GamePlay/Data/Vector2.h"
#include "game/GamePlay/GameFlowProvider/IGameEvent.h"

// The flow events. Each raise creates a fresh object; they carry data only.
namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

struct StartSearch final : IGameEvent {};

struct SearchCancelled final : IGameEvent {};

// The user's own field, or the opponent's field as the user may see it.
struct PlayerJoined final : IGameEvent {
    explicit PlayerJoined(Data::FieldDataPtr fieldData) : FieldData(std::move(fieldData)) {}
    Data::FieldDataPtr FieldData;
};

struct MatchStart final : IGameEvent {};

// The player who moves first.
struct SetPlayer final : IGameEvent {
    explicit SetPlayer(std::string playerId) : PlayerId(std::move(playerId)) {}
    std::string PlayerId;
};

// The pre-game countdown starts; TimeLeft is the match's move time in seconds.
struct PrepareStart final : IGameEvent {
    explicit PrepareStart(int timeLeft) : TimeLeft(timeLeft) {}
    int TimeLeft = 0;
};

struct PrepareGame final : IGameEvent {};

// Only the tutorial match raises it.
struct PrepareStartFinished final : IGameEvent {};

// A move of TimeLeft seconds begins; the same id twice in a row is an extra move.
struct PlayerMove final : IGameEvent {
    PlayerMove(std::string playerId, int timeLeft) : PlayerId(std::move(playerId)), TimeLeft(timeLeft) {}
    std::string PlayerId;
    int TimeLeft = 0;
};

// A scripted extra move of the tutorial match.
struct StartMoveTutorial final : IGameEvent {
    StartMoveTutorial(std::string playerId, int timeLeft) : PlayerId(std::move(playerId)), TimeLeft(timeLeft) {}
    std::string PlayerId;
    int TimeLeft = 0;
};

// One changed tile of a shot result.
struct ShotResultTile {
    // (row, column).
    Data::Vector2 Coordinates;
    // The very state object the provider's field now holds.
    Data::TileTypePtr NewTileType;
    bool IsBoosted = false;
};

// Tiles of the field owned by PlayerId (the field shot at, not the shooter's).
// Receivers apply the entries in order: a tile may repeat, and a state may be unchanged.
struct ShotResult final : IGameEvent {
    ShotResult(std::string playerId, std::vector<ShotResultTile> tiles)
        : PlayerId(std::move(playerId)), Tiles(std::move(tiles)) {}
    std::string PlayerId;
    std::vector<ShotResultTile> Tiles;
};

// Only the tutorial match raises it.
struct MatchPaused final : IGameEvent {};

struct MatchEnded final : IGameEvent {
    explicit MatchEnded(Data::GameOverData gameOverData) : GameOverData(std::move(gameOverData)) {}
    Data::GameOverData GameOverData;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
