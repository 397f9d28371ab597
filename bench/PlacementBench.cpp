#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Random/Random.h"
#include "game/GamePlay/Data/DebugBattleFields.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "tests/game/Fixtures/FakeConfigs.h"

namespace {

using QuorvexGames::Ramfold::GamePlay::Data::DebugBattleFields;

// A late-level board: 10 sheep in 4 formations on the 8 x 7 debug layout.
std::shared_ptr<RamfoldTests::FakeBoardConfig> Board() {
    return std::make_shared<RamfoldTests::FakeBoardConfig>(4, 10, 4, 1);
}
std::shared_ptr<RamfoldTests::FakeLayoutConfig> LayoutRecord() {
    return std::make_shared<RamfoldTests::FakeLayoutConfig>(DebugBattleFields().DefaultArray_7x8_All_Types());
}

// One placement of a late-level board (10 sheep in 4 formations) on the 8 x 7 debug layout.
void BM_DoShuffleOld(benchmark::State& state) {
    Engine::Random::InitState(1);
    QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(Board(), LayoutRecord(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(shuffle.DoShuffle_Old("bot"));
}
BENCHMARK(BM_DoShuffleOld)->Unit(benchmark::kMicrosecond);

}  // namespace
