/*
 * Measures the three bot strengths in two ways: the time of a single move choice, and the play
 * from a fresh field until no sheep is left. Both place a field with a seeded shuffle, build a bot
 * on it, and then alternate between asking the bot for coordinates, applying the shot to the field
 * and telling the bot the result. The field is shared through one pointer, so the bot works on the
 * same tiles that the shots change. Fixed configurations stand in for the content, and fixed seeds
 * make runs comparable.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/Random/Random.h"
#include "game/GamePlay/Data/DebugBattleFields.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"
#include "game/Services/BotService/EasyBot.h"
#include "game/Services/BotService/HardBot.h"
#include "game/Services/BotService/MediumBot.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "tests/game/Fixtures/FakeConfigs.h"

namespace {

using namespace QuorvexGames::Ramfold::GamePlay::Data;
using namespace QuorvexGames::Ramfold::GamePlay::Extensions;
using QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions::GameFlowUtility;
using QuorvexGames::Ramfold::Services::BotService::EasyBot;
using QuorvexGames::Ramfold::Services::BotService::HardBot;
using QuorvexGames::Ramfold::Services::BotService::IBot;
using QuorvexGames::Ramfold::Services::BotService::MediumBot;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;

// A late-level board: 10 sheep in 4 formations on the 8 x 7 debug layout.
std::shared_ptr<RamfoldTests::FakeBoardConfig> Board() {
    return std::make_shared<RamfoldTests::FakeBoardConfig>(4, 10, 4, 1);
}
std::shared_ptr<RamfoldTests::FakeLayoutConfig> LayoutRecord() {
    return std::make_shared<RamfoldTests::FakeLayoutConfig>(DebugBattleFields().DefaultArray_7x8_All_Types());
}

// Gives the same three records to all six pairs of complexity and move type, so differences
// between the strengths do not come from this table. The last numbers add up to 100 (50 + 35 +
// 15).
struct Evaluations final : Configs::IBotEvaluationConfig {
    Evaluations() {
        for (auto complexity : {Configs::Complexity::Easy, Configs::Complexity::Medium, Configs::Complexity::Hard}) {
            for (auto move : {Configs::MoveType::regular, Configs::MoveType::boosted}) {
                map[{complexity, move}] = {{{1, 2, 50}, {2, 3, 35}, {3, 4, 15}}};
            }
        }
    }
    const std::map<std::pair<Configs::Complexity, Configs::MoveType>, std::array<Configs::TimeRangeWeight, 3>>&
    BotEvaluations() const override {
        return map;
    }
    std::map<std::pair<Configs::Complexity, Configs::MoveType>, std::array<Configs::TimeRangeWeight, 3>> map;
};

// The live content's first opening-miss record.
struct Misses final : Configs::IEasyBotInitialPhaseConfig {
    const Configs::MissWeightsMap& MissWeights() const override { return map; }
    Configs::MissWeightsMap map{{{0, 100}, {40, 35, 15, 10, 0}}};
};

// Builds a new layout and shuffle on each call, so a field depends on no earlier one, only on the
// seed and on whatever the shuffle draws from the global generator.
FieldDataPtr PlacedField(std::uint64_t seed) {
    QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(Board(), LayoutRecord(), seed);
    auto field = std::make_shared<FieldData>();
    field->UserId = "user";
    field->Tiles = GameFlowUtility::ConvertAll(shuffle.DoShuffle_Old("user")->GameplayGrid());
    return field;
}

// Strength 0 is easy, 1 is medium and any other number gives the hard bot. Only the easy bot takes
// the opening-miss weights.
std::unique_ptr<IBot> MakeBot(int strength, const FieldDataPtr& field, std::uint64_t seed) {
    const auto evaluations = std::make_shared<Evaluations>();
    if (strength == 0) return std::make_unique<EasyBot>(field, evaluations, std::make_shared<Misses>(), seed);
    if (strength == 1) return std::make_unique<MediumBot>(field, evaluations, seed);
    return std::make_unique<HardBot>(field, evaluations, seed);
}

// The game flow's plain shot: hit, then reveal and fence a completed formation.
TileDataPtr Shoot(FieldData& field, Vector2 at) {
    const TileDataPtr tile = MatchServiceUtility::GetTileData(field, at.x, at.y);
    // Coordinates without a tile leave the field unchanged, and the caller passes the null on to
    // the bot as the shot's result.
    if (!tile) return nullptr;
    TileDataExtension::Hit(tile);
    // The formation and its fence are both collected after the hit but before any tile changes
    // type, so the lookups see the field as the shot left it.
    const TileList formation = FieldDataExtension::GetFormationTiles(field, tile->FormationGroupIndex);
    const TileList fence = FieldDataExtension::GetFenceTiles(field, formation);
    // Without the check for an empty list, a shot that belongs to no formation would depend on
    // what IsFormationRevealed answers for no tiles.
    if (!formation.empty() && FieldDataExtension::IsFormationRevealed(formation)) {
        for (const auto& sheep : formation) sheep->TileType = NewTileType<TileRevealedType>();
        for (const auto& fenceTile : fence) TileDataExtension::SetFence(fenceTile);
    }
    return tile;
}

// One move choice after twelve shots of the bot's own, sheep still left; 0 easy, 1 medium, 2 hard.
void BM_MoveChoice(benchmark::State& state) {
    const int strength = static_cast<int>(state.range(0));
    // Seeds the global generator as well as the shuffle and the bot, which get their own seed as
    // an argument.
    Engine::Random::InitState(7);
    const FieldDataPtr field = PlacedField(7);
    const auto bot = MakeBot(strength, field, 7);
    for (int shot = 0; shot < 12 && !FieldDataExtension::IsNoSheepTilesLeft(*field); ++shot) {
        bot->SetLastShotResult(Shoot(*field, bot->GetShotCoordinates()));
    }
    // Shots are no longer applied here, so every timed choice is made on the same half-played
    // board.
    for (auto _ : state) benchmark::DoNotOptimize(bot->GetShotCoordinates());
}
BENCHMARK(BM_MoveChoice)->DenseRange(0, 2)->ArgName("strength")->Unit(benchmark::kMicrosecond);

// A bot against freshly placed fields until no sheep is left: shots per cleared field.
void BM_PlayToClear(benchmark::State& state) {
    const int strength = static_cast<int>(state.range(0));
    Engine::Random::InitState(11);
    double sum = 0;
    double sumOfSquares = 0;
    std::uint64_t fields = 0;
    for (auto _ : state) {
        // Seeds run 1, 2, 3 and so on, and the fixed 2000 iterations give each strength the same
        // series. Placing the field and building the bot are part of the measured time.
        const FieldDataPtr field = PlacedField(fields + 1);
        const auto bot = MakeBot(strength, field, fields + 1);
        int shots = 0;
        // The cap ends a game that a bot cannot finish; the board has 56 cells, so 200 leaves
        // ample room. A capped field still enters the mean, as 200 shots.
        while (!FieldDataExtension::IsNoSheepTilesLeft(*field) && shots < 200) {
            bot->SetLastShotResult(Shoot(*field, bot->GetShotCoordinates()));
            ++shots;
        }
        sum += shots;
        sumOfSquares += static_cast<double>(shots) * shots;
        ++fields;
    }
    const double mean = sum / static_cast<double>(fields);
    state.counters["shots_mean"] = mean;
    // Mean of the squares minus square of the mean. Fields of 20 and 30 shots give 1300 / 2 - 25 *
    // 25 = 25, so a deviation of 5. The max keeps a tiny negative rounding result away from the
    // square root, which would return NaN.
    state.counters["shots_stddev"] = std::sqrt(std::max(0.0, sumOfSquares / static_cast<double>(fields) - mean * mean));
}
BENCHMARK(BM_PlayToClear)->DenseRange(0, 2)->ArgName("strength")->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
