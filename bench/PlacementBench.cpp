#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Random/Random.h"
#include "game/GamePlay/Data/DebugBattleFields.h"
#include "game/Services/Shuffle/Shuffle.h"

namespace {

using QuorvexGames::Ramfold::GamePlay::Data::DebugBattleFields;
using QuorvexGames::Ramfold::GamePlay::Data::Grid2D;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;

struct Board final : Configs::IBoardConfig {
    int SheepAmount() const override { return 10; }
    int FormationsAmount() const override { return 4; }
    int MaxSheepPerFormation() const override { return 4; }
    int MaxSingleSheep() const override { return 1; }
};

struct LayoutRecord final : Configs::IBattleFieldLayoutConfig {
    const Grid2D<int>& Layout() const override { return grid; }
    Grid2D<int> grid = DebugBattleFields().DefaultArray_7x8_All_Types();
};

// One placement of a late-level board (10 sheep in 4 formations) on the 8 x 7 debug layout.
void BM_DoShuffleOld(benchmark::State& state) {
    Engine::Random::InitState(1);
    QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(std::make_shared<Board>(), std::make_shared<LayoutRecord>(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(shuffle.DoShuffle_Old("bot"));
}
BENCHMARK(BM_DoShuffleOld)->Unit(benchmark::kMicrosecond);

}  // namespace
