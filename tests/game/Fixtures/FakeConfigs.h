/*
 * Supplies board, layout and bot settings as hand-filled structs, so game code can run without
 * content files. Getters read public fields, so a value changed after construction is seen at the
 * next call. The layout, evaluation and miss weight getters return references into the object,
 * which must therefore outlive their users.
 */
#pragma once

// Small configuration objects for tests: plain values behind the configuration interfaces.

#include <utility>

#include "game/GamePlay/Data/Grid2D.h"
#include "game/Services/Configs/Interfaces/IBattleFieldLayoutConfig.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Configs/Interfaces/IBotEvaluationConfig.h"
#include "game/Services/Configs/Interfaces/IEasyBotInitialPhaseConfig.h"

namespace RamfoldTests {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;

struct FakeBoardConfig final : Configs::IBoardConfig {
    // Formations come before sheep here, while the getters start with sheep. All four are plain
    // ints, so a swapped pair still compiles.
    FakeBoardConfig(int formations, int sheep, int maxPerFormation, int maxSingle)
        : formationsAmount(formations), sheepAmount(sheep), maxSheepPerFormation(maxPerFormation),
          maxSingleSheep(maxSingle) {}
    int SheepAmount() const override { return sheepAmount; }
    int FormationsAmount() const override { return formationsAmount; }
    int MaxSheepPerFormation() const override { return maxSheepPerFormation; }
    int MaxSingleSheep() const override { return maxSingleSheep; }
    int formationsAmount;
    int sheepAmount;
    int maxSheepPerFormation;
    int maxSingleSheep;
};

struct FakeLayoutConfig final : Configs::IBattleFieldLayoutConfig {
    // Taken by value and moved into place, so a temporary grid is not copied.
    explicit FakeLayoutConfig(QuorvexGames::Ramfold::GamePlay::Data::Grid2D<int> grid) : layout(std::move(grid)) {}
    const QuorvexGames::Ramfold::GamePlay::Data::Grid2D<int>& Layout() const override { return layout; }
    QuorvexGames::Ramfold::GamePlay::Data::Grid2D<int> layout;
};

struct FakeBotEvaluationConfig final : Configs::IBotEvaluationConfig {
    using Map = std::map<std::pair<Configs::Complexity, Configs::MoveType>, std::array<Configs::TimeRangeWeight, 3>>;
    // Each pair of complexity and move type holds exactly three weighted time ranges; a pair left
    // out stays absent.
    explicit FakeBotEvaluationConfig(Map map) : evaluations(std::move(map)) {}
    const Map& BotEvaluations() const override { return evaluations; }
    Map evaluations;
};

struct FakeEasyBotInitialPhaseConfig final : Configs::IEasyBotInitialPhaseConfig {
    // Entries keep the order in which they are given.
    explicit FakeEasyBotInitialPhaseConfig(Configs::MissWeightsMap map) : missWeights(std::move(map)) {}
    const Configs::MissWeightsMap& MissWeights() const override { return missWeights; }
    Configs::MissWeightsMap missWeights;
};

}  // namespace RamfoldTests
