#pragma once

#include <vector>

#include "engine/Random/Random.h"
#include "game/GamePlay/Data/Grid2D.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"

namespace QuorvexGames::Ramfold::Services::Shuffle {

// 1 is a sheep, 0 nothing.
using FormationMatrix = GamePlay::Data::Grid2D<int>;
using FormationList = std::vector<FormationMatrix>;

// Straight lines of sheep sized from the board record.
class FormationsBuilder {
public:
    // In creation order; a share of 0 sheep gives an empty matrix. Sheep,
    // formations and the largest formation are held to playableTiles (each
    // cut logged), so a hostile board never sizes more than the field holds.
    FormationList PrepareFormations(const Configs::IBoardConfig& boardConfig, Engine::RandomGenerator& random,
                                    int playableTiles = NO_FIELD_LIMIT) const;

    static constexpr int NO_FIELD_LIMIT = 1'000'000;

    // k rows by 2 columns (vertical) or 2 rows by k columns (horizontal), one draw from random.
    static FormationMatrix CreateFormation(int sheepCount, Engine::RandomGenerator& random);
    // A quarter turn clockwise.
    static FormationMatrix Rotate90Degrees(const FormationMatrix& matrix);
    static void DebugFormations(const FormationList& formations);
};

}  // namespace QuorvexGames::Ramfold::Services::Shuffle
