/*
 * Splits the board record's sheep into straight lines, each a small matrix of ones and zeros.
 * PrepareFormations holds the record's numbers to the field, then deals the sheep out: at most one
 * line of the maximum size, lines of one while singles last, and even shares after that.
 * CreateFormation builds each line and draws its direction from the caller's generator. Nothing is
 * kept between calls, so an equal record, field size and generator state give an equal list.
 */
#include "game/Services/Shuffle/FormationsBuilder.h"

#include <algorithm>
#include <string>

#include "engine/Log/Log.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Shuffle {

namespace {

// Only the upper end is held. A negative value passes through, and for the amounts of formations
// and sheep it simply yields an empty list.
int HeldToField(const char* name, int value, int playableTiles) {
    if (value <= playableTiles) return value;
    DebugManager::WriteError("[FormationsBuilder] " + std::string(name) + " " + std::to_string(value) +
                             " is more than the field's " + std::to_string(playableTiles) + " playable tiles, using " +
                             std::to_string(playableTiles) + ".");
    return playableTiles;
}

}  // namespace

FormationList FormationsBuilder::PrepareFormations(const Configs::IBoardConfig& boardConfig,
                                                   Engine::RandomGenerator& random, int playableTiles) const {
    playableTiles = std::max(playableTiles, 0);
    const int formationsAmount = HeldToField("FormationsAmount", boardConfig.FormationsAmount(), playableTiles);
    int sheepLeft = HeldToField("SheepAmount", boardConfig.SheepAmount(), playableTiles);
    int maxPerFormation = HeldToField("MaxSheepPerFormation", boardConfig.MaxSheepPerFormation(), playableTiles);
    int singlesLeft = boardConfig.MaxSingleSheep();
    // A negative maximum would make a negative formation and hand its sheep back to the pool.
    if (maxPerFormation < 0) {
        DebugManager::WriteError("[FormationsBuilder] MaxSheepPerFormation " + std::to_string(maxPerFormation) +
                                 " is negative, using 0.");
        maxPerFormation = 0;
    }

    FormationList formations;
    bool bigFormationMade = false;
    for (int i = 0; i < formationsAmount; ++i) {
        const int stillToMake = formationsAmount - i;
        // Once the sheep run out the remaining turns add nothing, so the list can be shorter than
        // formationsAmount.
        if (sheepLeft <= 0) continue;
        // Sets one sheep aside for each later formation before comparing with the maximum. For 10
        // sheep, 4 formations, a maximum of 5 and 1 single: 10 - 3 = 7 is over 5, so the lines are
        // 5, 1, 2 and 2.
        if (!bigFormationMade && sheepLeft - (stillToMake - 1) > maxPerFormation) {
            formations.push_back(CreateFormation(maxPerFormation, random));
            sheepLeft -= maxPerFormation;
            bigFormationMade = true;
        } else if (singlesLeft <= 0) {
            // The division rounds down and the last turn divides by 1, so it takes the remainder:
            // 5 sheep over 2 turns give 2, then 3.
            const int share = sheepLeft / stillToMake;
            formations.push_back(CreateFormation(share, random));
            sheepLeft -= share;
        } else {
            formations.push_back(CreateFormation(1, random));
            sheepLeft -= 1;
            singlesLeft -= 1;
        }
    }
    return formations;
}

FormationMatrix FormationsBuilder::CreateFormation(int sheepCount, Engine::RandomGenerator& random) {
    // Drawn before the empty check, so a formation of 0 sheep advances the generator as much as
    // any other.
    const bool vertical = random.Range(0, 2) == 1;
    if (sheepCount <= 0) return FormationMatrix();
    if (vertical) {
        FormationMatrix matrix(sheepCount, 2, 0);
        for (int row = 0; row < sheepCount; ++row) matrix(row, 0) = 1;
        return matrix;
    }
    FormationMatrix matrix(2, sheepCount, 0);
    for (int column = 0; column < sheepCount; ++column) matrix(0, column) = 1;
    return matrix;
}

FormationMatrix FormationsBuilder::Rotate90Degrees(const FormationMatrix& matrix) {
    const int rows = matrix.Rows();
    FormationMatrix rotated(matrix.Columns(), rows, 0);
    for (int i = 0; i < rows; ++i) {
        // The first row becomes the last column: in a matrix of 2 rows by 3 columns, cell (0, 0)
        // moves to (0, 1) of a 3 by 2 result.
        for (int j = 0; j < matrix.Columns(); ++j) rotated(j, rows - 1 - i) = matrix(i, j);
    }
    return rotated;
}

void FormationsBuilder::DebugFormations(const FormationList& formations) {
    DebugManager::WriteLog("FormationsBuilder formations amount = " + std::to_string(formations.size()));
    for (const FormationMatrix& formation : formations) {
        Engine::Log::Info("---");
        for (int row = 0; row < formation.Rows(); ++row) {
            std::string line;
            for (int column = 0; column < formation.Columns(); ++column) {
                line += std::to_string(formation(row, column)) + " , ";
            }
            DebugManager::WriteLog(line);
        }
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Shuffle
