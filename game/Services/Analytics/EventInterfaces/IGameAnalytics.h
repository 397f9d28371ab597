/*
 * One event sums up a finished match in a single call, so a receiver needs no state gathered
 * during play.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    // Many neighbouring parameters are plain ints, so two swapped arguments still compile and
    // simply report wrong figures. Each booster has three values in the order used, available,
    // cap.
    virtual void GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart,
                           int sheepLost, int survivingSheep, int moves, int hittingMoves, std::string_view opponentId,
                           int battleDuration, int formations, int coinsGained, int starsAwarded,
                           std::string_view matchId, bool didPlayerStart, bool wasStartCalloutShown,
                           int trimmerStrikeBoosterUsed, int trimmerStrikeBoosterAvailable,
                           int trimmerStrikeBoosterCap, int bladeRunnerBoosterUsed, int bladeRunnerBoosterAvailable,
                           int bladeRunnerBoosterCap, int mowMentumBoosterUsed, int mowMentumBoosterAvailable,
                           int mowMentumBoosterCap, bool enrichWithDefaults) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
