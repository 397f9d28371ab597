#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "game/GamePlay/Data/FieldData.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// The result of a match, read by the game-over popup. The tile counts are
// always taken on the user's own field.
struct GameOverData {
    bool IsWinner = false;
    bool IsLeave = false;
    // Tiles never shot (TileEmptyType).
    int NonSheepTilesLeft = 0;
    // All tiles minus sheep, hit, invisible and blocked ones.
    int NonSheepTilesTotal = 0;
    // Sheep never found (TileSheepType).
    int SheepSurvivedAmount = 0;
    // TileSheepType plus TileHitType.
    int SheepTotalAmount = 0;
    // Class name of the bot's behaviour, such as "EasyBot".
    std::string BotDifficulty;
    // Set by the match-states facade, not by the flow provider.
    bool WasStartCalloutShown = false;
    // A booster use counts as one shot.
    int PlayerShots = 0;
    int PlayerHits = 0;
    // Game clock time the game started; none until a flow sets it.
    std::optional<std::chrono::system_clock::time_point> MatchStartedTime;
    // Moves of the user begun, extra moves included.
    int UserTurns = 0;

    // The winner flag and the tile counts of the user's field. An empty winner id
    // gives the all-default record. The flow fills the remaining fields itself.
    static GameOverData FromUserField(const std::string& winnerId, const FieldData& userField);
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
